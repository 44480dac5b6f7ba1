#pragma once

#include "ui/interactive.h"

namespace vittaram {

/// Lets the user pick a folder. Empty when they cancel.
inline QString BrowseFolder(const Host& owner, const QString& title = {})
{
    return owner.desktop.askPath(owner.parent, {FileRequest::Kind::Folder, title}).value_or(QString());
}

} // namespace vittaram
