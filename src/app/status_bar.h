#pragma once

#include "context/context.h"

#include <QLabel>
#include <QStatusBar>

namespace vittaram {

/// The ten panels at the foot of the main window, named Panel1 to Panel10.
class MainStatusBar : public QStatusBar
{
public:
    explicit MainStatusBar(QWidget* parent);

    /// The fourth level is called a panchayat or a cluster, as the selection was made.
    void showSelection(const QString& groupName, const AreaPath& names, const QString& fourthLevel);
    void clearSelection();
    /// The year, the user and the machine.
    void showRun(const Context& context);

private:
    enum Panel { Group, Village, Panchayat, Block, District, Year, User, Machine, NumLock, CapsLock, PanelCount };

    std::array<QLabel*, PanelCount> m_panels{};
};

} // namespace vittaram
