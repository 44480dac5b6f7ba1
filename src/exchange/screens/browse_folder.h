#pragma once

#include "ui/interactive.h"

namespace vittaram {

/// Lets the user pick a folder, starting in the one given. Empty when they cancel.
inline QString BrowseFolder(const Host& owner, const QString& title = {}, const QString& start = {})
{
    return owner.desktop.askPath(owner.parent, {FileRequest::Kind::Folder, title, start}).value_or(QString());
}

} // namespace vittaram
