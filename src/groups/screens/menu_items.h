#pragma once

#include "ui/interactive.h"

#include <QMenu>

namespace vittaram {

struct PopUpItem {
    enum Flag { Plain = 0, Hidden = 1, Writing = 2 };

    QString name;
    QString caption;
    int flags = Plain;
    std::function<void()> command;
};

inline QAction* addPopUpItem(Interactive& owner, QMenu* menu, const PopUpItem& item)
{
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(item.name);
    if (item.flags & PopUpItem::Writing)
        owner.markWriting(action);
    action->setVisible(!(item.flags & PopUpItem::Hidden));
    if (item.command)
        owner.onClick(action, item.command);
    else
        action->setEnabled(false);
    return action;
}

} // namespace vittaram
