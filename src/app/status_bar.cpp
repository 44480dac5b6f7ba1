#include "app/status_bar.h"

#include "app/lock_key_panel.h"
#include "ui/style.h"

namespace vittaram {

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int panel = 0; panel < PanelCount; ++panel) {
        QLabel* label = panel < NumLock ? new QLabel(this)
                                        : new LockKeyPanel(panel == NumLock ? Qt::Key_NumLock : Qt::Key_CapsLock, this);
        label->setObjectName(QString("Panel%1").arg(panel + 1));
        label->setTextFormat(Qt::PlainText);
        setLook(label, Look::Value);
        // A long name must not widen the window.
        if (panel <= District)
            label->setMinimumWidth(1);
        addPermanentWidget(label, panel == Group ? 3 : panel <= District ? 2 : 0);
        m_panels.at(panel) = label;
    }
}

void MainStatusBar::showSelection(const QString& groupName, const AreaPath& names, const QString& fourthLevel)
{
    m_panels[Group]->setText("Group: " + groupName);
    m_panels[Village]->setText("Village: " + names.village);
    m_panels[Panchayat]->setText(fourthLevel + ": " + names.panchayat);
    m_panels[Block]->setText("Block: " + names.block);
    m_panels[District]->setText("District: " + names.district);
}

void MainStatusBar::clearSelection()
{
    for (const Panel panel : {Group, Village, Panchayat, Block, District})
        m_panels[panel]->clear();
}

void MainStatusBar::showRun(const Context& context)
{
    m_panels[Year]->setText("AccYear: " + context.shortDate(context.clock.today()).right(4));
    m_panels[User]->setText("User: " + context.gUserName);
    m_panels[Machine]->setText("MachineId:" + context.gMachineID);
}

} // namespace vittaram
