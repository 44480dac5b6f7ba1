#include "app/main_window.h"
#include "program/books_digest.h"
#include "sample/sample.h"
#include "sample/unattended_desktop.h"
#include "support/driver.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <QMenu>
#include <QPointer>
#include <QRegularExpression>

namespace vittaram {

using testing::IsEmpty;

namespace {

/// A user who opens everything, tries every row, button and menu item once, and answers Yes to every question.
class CuriousDesktop : public UnattendedDesktop
{
public:
    CuriousDesktop()
    {
        onScreen = [this](QDialog& screen) {
            if (!opened.contains(screen.objectName())) {
                opened += screen.objectName();
                explore(dynamic_cast<Screen&>(screen));
            }
        };
    }

    QStringList opened;

private:
    QAction* chosen(QMenu& menu, QPoint) override
    {
        Q_EMIT menu.aboutToShow();
        Q_EMIT menu.aboutToHide();
        for (QAction* item : menu.actions()) {
            if (item->isVisible() && item->isEnabled() && !m_chosen.contains(item->text())) {
                m_chosen += item->text();
                item->trigger();
                return item;
            }
        }
        return nullptr;
    }

    template <typename Control, typename Action>
    static void tryEach(Screen& screen, Action action)
    {
        QList<QPointer<Control>> controls;
        for (Control* control : screen.findChildren<Control*>())
            controls += control;
        for (const QPointer<Control>& control : controls) {
            if (control && !screen.isClosed() && control->window() == &screen && control->isEnabled()
                && isShown(control))
                action(*control);
        }
    }

    void explore(Screen& screen)
    {
        present(screen);
        tryEach<Grid>(screen, [&](Grid& grid) {
            for (int column = 0; column < grid.columnCount() && grid.rowCount() > 0 && !screen.isClosed(); ++column) {
                if (grid.isColumnHidden(column))
                    continue;
                grid.setCurrentCell(0, column);
                Q_EMIT grid.rowChosen(0);
                Q_EMIT grid.cellClicked(0, column);
            }
            Q_EMIT grid.cellActivated(grid.currentRow(), grid.currentColumn());
            for (qsizetype chosen = -1; std::exchange(chosen, m_chosen.size()) != m_chosen.size();)
                Q_EMIT grid.menuRequested({});
        });
        for (const bool closing : {false, true}) {
            tryEach<QAbstractButton>(screen, [closing](QAbstractButton& button) {
                static const QRegularExpression closes("close|exit|cancel", QRegularExpression::CaseInsensitiveOption);
                if (button.text().remove(u'&').contains(closes) == closing)
                    button.click();
            });
        }
    }

    QStringList m_chosen;
};

struct Setting {
    int client;
    bool filled;
    bool viewOnly;
};

void PrintTo(const Setting& setting, std::ostream* stream)
{
    *stream << "Client" << setting.client << (setting.filled ? "Filled" : "Empty")
            << (setting.viewOnly ? "ViewOnly" : "");
}

class EveryScreen : public testing::TestWithParam<Setting>
{
};

} // namespace

TEST_P(EveryScreen, OpensAndWorksWithoutAFailure)
{
    TestInstallation installation(GetParam().client);
    Context& context = installation.context();
    if (GetParam().filled) {
        fillSample(context, {2, 4, 10});
        context.gConn.run("UPDATE dtMtg SET Flag_Open = 'O' WHERE GroupCode = 1 AND MtgDate > '2024-06-01'");
    }
    context.gViewOnly = GetParam().viewOnly;
    const BooksDigest before = digestOf(context.gConn);

    CuriousDesktop desktop;
    frmMain window({context, desktop});
    window.showOpenWorkarea();
    // Hidden items too, but not those that end the run or leave these books for others.
    static const QStringList leftOut{"mnuQuit", "Button7", "Button12"};
    for (QAction* item : window.findChildren<QAction*>()) {
        if (!leftOut.contains(item->objectName()))
            Q_EMIT item->triggered();
    }
    for (const auto command :
         {&frmMain::OpenLatestMeeting, &frmMain::OpenMeetingGeneration, &frmMain::OpenFieldSettings,
          &frmMain::OpenAccountingPeriods, &frmMain::OpenSocialCategories, &frmMain::OpenLoanSources,
          &frmMain::OpenInchargeMaster, &frmMain::OpenGroupSelection})
        (window.*command)();

    EXPECT_THAT(desktop.failures, IsEmpty());
    EXPECT_THAT(desktop.opened, testing::IsSupersetOf({"frmMasterGroup", "frmReports", "frmAccountingReports"}));
    if (context.gViewOnly) {
        // A default selection and the colours are the user's own.
        EXPECT_THAT(changedTables(before, digestOf(context.gConn)),
                    testing::IsSubsetOf({"tblControl", "tblUserColor"}));
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryScreen,
                         testing::Values(Setting{1, false}, Setting{2, false}, Setting{3, false}, Setting{1, true},
                                         Setting{2, true}, Setting{3, true}, Setting{1, true, true},
                                         Setting{2, true, true}, Setting{3, true, true}),
                         testing::PrintToStringParamName());

} // namespace vittaram
