#include "support/screen_test.h"
#include "ui/date_picker.h"
#include "ui/guarded_application.h"

#include <gtest/gtest-spi.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>

namespace vittaram {

using testing::ElementsAre;

namespace {

class frmControls : public Screen
{
public:
    explicit frmControls(const Host& host)
        : Screen(host, "frmControls", "Controls")
    {
        setBody(column(txtAmount, txtMonths, txtSaving, txtName, txtDate, dtpDate,
                       add<ListStepper>("", cmbBank, "cmdPrev", "cmdNext"), grdBanks));
        grdBanks->setColumns({{"Code", 0, &Choice::code}, {"Name", 100, &Choice::name}});
        txtMonths->setDecimals(0);
        onChange(cmbBank, [this] { events += "changed " + cmbBank->code(); });
        on(cmbBank, &PickList::picked, [this] { events += "picked"; });
        on(grdBanks, &Grid::rowChosen, [this](int row) { events += QString("chosen %1").arg(row); });
        on(grdBanks, &Grid::cellActivated, [this](int row, int) { events += QString("activated %1").arg(row); });
        on(grdBanks, &Grid::menuRequested, [this] { events += QString("menu on %1").arg(grdBanks->currentRow()); });
    }

    QStringList events;
    AmountBox* const txtAmount = add<AmountBox>("txtAmount");
    AmountBox* const txtMonths = add<AmountBox>("txtMonths");
    AmountBox* const txtSaving = add<AmountBox>("txtSaving", KeyFilter::digits());
    TextBox* const txtName = add<TextBox>("txtName");
    DateBox* const txtDate = add<DateBox>("txtDate");
    DatePicker* const dtpDate = add<DatePicker>("dtpDate", "dd-MMM-yyyy");
    PickList* const cmbBank = add<PickList>("cmbBank");
    RecordGrid<Choice>* const grdBanks = add<RecordGrid<Choice>>("grdBanks");
};

/// A grid wider than the display, with a total below each of its amount columns.
class frmTotals : public Screen
{
public:
    static constexpr int amounts = 20;

    explicit frmTotals(const Host& host)
        : Screen(host, "frmTotals", "Totals")
    {
        std::vector<GridColumn> shapes{{"Name", 166}};
        for (int number = 1; number <= amounts; ++number)
            shapes.push_back({QString::number(number), 70, alignAmount});
        grdTotals->setColumns(std::move(shapes));
        grdTotals->setCellText([](int, int number) { return QString::number(number); });
        grdTotals->reload(3);
        for (int number = 1; number <= amounts; ++number) {
            auto* total = add<QLabel>(QString("lblTotal%1").arg(number), "0");
            total->setAlignment(alignAmount | Qt::AlignVCenter);
            grdTotals->footer()->setCell(number, total);
        }
        setBody(column(grow(grdTotals), grdTotals->footer()));
    }

    Grid* const grdTotals = add<Grid>("grdTotals");
};

class Controls : public ScreenTest
{
protected:
    void paste(const QString& text) { bringIn(screen, Entry::Paste, text); }

    const Choices banks{{"05", "Gramin"}, {"5", "Gramin"}, {"7", "Zila"}};
    frmControls& screen = open<frmControls>();
};

} // namespace

TEST_F(Controls, AKeyFilterHoldsForTypedAndPastedTextButNotForStoredText)
{
    screen.txtName->setFilter(KeyFilter::amount());
    desktop.expectMessage("Multiple decimal points are not allowed.");
    type(screen, "txtName", "1a2.5.");
    desktop.expectMessage("\"x\" cannot be entered here.");
    paste("x");
    desktop.expectMessage("Multiple decimal points are not allowed.");
    paste(".1");
    paste("0");
    EXPECT_EQ(screen.txtName->text(), "12.50");

    screen.txtName->setLimit(3);
    screen.txtName->setText("NULL!");
    press(screen, Qt::Key_Backspace);
    typeKeys(screen, "1");
    EXPECT_EQ(screen.txtName->text(), "NULL");
}

TEST_F(Controls, ANumberBoxTakesNothingButANumberBelowTheLimit)
{
    const QString tooLarge = "The amount is too large. It must be less than 1000000000.";
    const QString notANumber = "Only digits and one decimal point can be entered here, not \"";
    struct Case {
        const char* box;
        QString typed;
        QString pasted;
        QString shown;
        QString message;
        int beeps;
    };
    const Case cases[] = {
        {"txtAmount", "1,000", {}, "1000", {}, 1},
        {"txtAmount", "12abc", {}, "12", {}, 3},
        {"txtAmount", "1e15", {}, "115", {}, 1},
        {"txtAmount", "1.23456", {}, "1.2345", {}, 1},
        {"txtAmount", "1234567890", {}, "123456789", tooLarge, 0},
        {"txtAmount", "5", "1,000", "5", notANumber + ",\".", 0},
        {"txtAmount", "5", "e15", "5", notANumber + "e\".", 0},
        {"txtAmount", "1.", ".5", "1.", "Multiple decimal points are not allowed.", 0},
        {"txtAmount", "", "1.5", "1.5", {}, 0},
        {"txtAmount", "", "0999999999.9999", "0999999999.9999", {}, 0},
        {"txtAmount", "", "1000000000", "", tooLarge, 0},
        {"txtMonths", "1.5", {}, "15", {}, 1},
        {"txtMonths", "", "1.5", "", "Only a whole number can be entered here.", 0},
        {"txtSaving", "1.5", {}, "15", {}, 1},
        {"txtSaving", "", "12.5", "", "Only a whole number can be entered here.", 0},
        {"txtSaving", "", "12abc", "", "Only digits can be entered here, not \"a\".", 0},
    };
    for (const Case& step : cases) {
        desktop.beeps = 0;
        if (!step.message.isEmpty())
            desktop.expectMessage(step.message);
        type(screen, step.box, step.typed);
        if (!step.pasted.isEmpty())
            paste(step.pasted);
        EXPECT_EQ(textOf(screen, step.box), step.shown) << step.typed << step.pasted;
        EXPECT_EQ(desktop.beeps, step.beeps) << step.typed << step.pasted;
    }

    // As the context menu pastes.
    QGuiApplication::clipboard()->setText("1,000");
    screen.txtAmount->paste();
    desktop.expectMessage(notANumber + ",\".");
    QCoreApplication::processEvents();
}

TEST_F(Controls, ANumberTooLongToHoldIsRefusedHoweverItComesIn)
{
    for (const Entry entry : everyEntry) {
        for (const QString& number : numbersTooLongToHold) {
            type(screen, "txtAmount", "0");
            desktop.expectMessage("The amount is too large. It must be less than 1000000000.");
            bringIn(screen, entry, number);
            QCoreApplication::processEvents();
            EXPECT_EQ(screen.txtAmount->text(), "0") << number << static_cast<int>(entry);
        }
    }
}

TEST_F(Controls, ACopiedCellComesInWithoutTheBlanksAroundItAndWhatIsNoNumberIsSaidSo)
{
    const std::pair<QString, QString> pasted[] = {{"12\n", "12"},  {"1000\t", "1000"}, {"1000\r\n", "1000"},
                                                  {" 500", "500"}, {"500 ", "500"},    {" 7.25\n", "7.25"}};
    for (const Entry entry : everyEntry) {
        for (const auto& [text, kept] : pasted) {
            type(screen, "txtAmount", "");
            bringIn(screen, entry, text);
            EXPECT_EQ(screen.txtAmount->amount(), Money::fromText(kept)) << text;
            EXPECT_EQ(screen.txtAmount->text(), kept) << text << static_cast<int>(entry);
        }
    }
    const std::pair<QString, QString> noNumbers[] = {
        {"1,000", "not \",\"."}, {"-5", "not \"-\"."}, {"12abc", "not \"a\"."}, {"1 000", "not a blank."}};
    for (const auto& [text, said] : noNumbers) {
        type(screen, "txtAmount", "3");
        desktop.expectMessage("Only digits and one decimal point can be entered here, " + said);
        paste(text);
        EXPECT_EQ(screen.txtAmount->text(), "3") << text;
    }
}

TEST_F(Controls, APasteThatANameBoxRefusesIsSaid)
{
    screen.txtName->setFilter(
        {[](QChar key) { return key.unicode() < 128 && (key.isLetter() || key == u' ' || key == u'-'); }});
    type(screen, "txtName", "Sita");
    desktop.expectMessage("\"1\", \"2\", \"3\" and \"Ñ\" cannot be entered here.");
    paste(" Ram 123 Ñ-Devi");
    EXPECT_EQ(screen.txtName->text(), "Sita");
    // The line break that ends a copied cell is no part of the name.
    paste(" Devi\r\n");
    EXPECT_EQ(screen.txtName->text(), "Sita Devi");
    screen.txtName->setLimit(10);
    desktop.expectMessage("At most 10 characters can be entered here.");
    paste(" Rao");
    typeKeys(screen, "R");
    EXPECT_EQ(screen.txtName->text(), "Sita DeviR");
    typeKeys(screen, "a");
    EXPECT_EQ(desktop.beeps, 0);
}

namespace {

QStringList logged;

void keepLogged(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg)
        logged += message;
}

/// The program's application with the test's desktop, and what it logs.
class Guarded : public Controls
{
protected:
    Guarded()
    {
        application.setDesktop(&desktop);
        logged.clear();
        earlier = qInstallMessageHandler(keepLogged);
    }
    ~Guarded() override
    {
        application.setDesktop(nullptr);
        qInstallMessageHandler(earlier);
    }

    /// A widget whose own events fail with what `fail` throws. Where it is given a number of times, each failure asks
    /// for the event again until it has failed so often, as a paint of the window behind a box does.
    QWidget& failing(std::function<void()> fail, int times = 1)
    {
        class Failing : public QWidget
        {
        public:
            Failing(QWidget* parent, std::function<void()> fail, int times)
                : QWidget(parent)
                , m_fail(std::move(fail))
                , m_left(times)
            {
            }

        protected:
            bool event(QEvent* event) override
            {
                if (event->type() != QEvent::User)
                    return QWidget::event(event);
                if (--m_left > 0)
                    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
                m_fail();
                return true;
            }

        private:
            std::function<void()> m_fail;
            int m_left;
        };
        auto* widget = new Failing(&screen, std::move(fail), times);
        widget->setObjectName("failing");
        return *widget;
    }

    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    GuardedApplication& application = static_cast<GuardedApplication&>(*QCoreApplication::instance());
    QtMessageHandler earlier = nullptr;
};

const auto tooLarge = [] { throw Error("The amount is too large."); };

} // namespace

TEST_F(Guarded, AFailureThatWouldLeaveAnEventHandlerIsLoggedAndShownOnceAfterTheEvent)
{
    QWidget& widget = failing(tooLarge);
    // As a paint that fails does, again and again.
    for (int time = 0; time < 100; ++time) {
        QEvent sent(QEvent::User);
        QCoreApplication::sendEvent(&widget, &sent);
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    }
    EXPECT_EQ(desktop.messagesShown(), 0);
    desktop.expectMessage("The amount is too large.");
    settle();
    EXPECT_EQ(desktop.messagesShown(), 1);
    EXPECT_EQ(desktop.lastMessage().icon, Icon::Critical);
    EXPECT_TRUE(screen.isVisible());
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_EQ(logged.front(), "A User event of QWidget \"failing\" failed: The amount is too large.");
    EXPECT_TRUE(logged.join('|').contains("came 100 times")) << qPrintable(logged.join('|'));

    // Failing again at once, as a paint behind the closed box does, it is only logged; after a quiet spell, as a
    // second click on the same button brings it, it is shown again.
    desktop.setQuietSpell(std::chrono::milliseconds(200));
    const QScopeGuard usualSpell([&] { desktop.setQuietSpell(std::chrono::seconds(2)); });
    const auto failAgain = [&] {
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        settle();
    };
    failAgain();
    EXPECT_EQ(desktop.messagesShown(), 1);
    QThread::msleep(300);
    desktop.expectMessage("The amount is too large.");
    failAgain();
    EXPECT_EQ(desktop.messagesShown(), 2);
}

TEST_F(Guarded, WhatFailsWhileAFailureIsShownIsCountedAndShownOnlyOnceThatBoxHasClosed)
{
    // The box runs an event loop of its own, in which the window behind it fails to paint again and again; another
    // failure, of no kind the program knows, comes in the midst of them.
    desktop.boxLoop = std::chrono::milliseconds(300);
    QCoreApplication::postEvent(&failing([] { throw Error("The figure cannot be read."); }, 40),
                                new QEvent(QEvent::User));
    QTimer::singleShot(20, &screen,
                       [&] { QCoreApplication::postEvent(&failing([] { throw 42; }), new QEvent(QEvent::User)); });
    desktop.expectMessage("The figure cannot be read.");
    desktop.expectMessage("The program met a failure of an unknown kind.");
    settle();
    QThread::msleep(50);
    settle();
    EXPECT_EQ(desktop.messagesShown(), 2);
    EXPECT_TRUE(screen.isVisible());
    // Twice before its box came, and then while it was open.
    EXPECT_THAT(logged, testing::IsSupersetOf({"The failure came 2 times: The figure cannot be read.",
                                               "The failure came 38 times while its box was open: The figure cannot "
                                               "be read."}));
}

TEST_F(Guarded, AnActionsFailureAndAnEventsShareTheOneBoxAtATime)
{
    desktop.boxLoop = std::chrono::milliseconds(100);
    const auto failAction = [&] { screen.guarded([] { throw Error("The member cannot be found."); }); };

    // An event fails while the box of a failed action is open.
    QTimer::singleShot(20, &screen, [&] {
        QCoreApplication::postEvent(&failing([] { throw Error("The group cannot be found."); }),
                                    new QEvent(QEvent::User));
    });
    desktop.expectMessage("The member cannot be found.");
    desktop.expectMessage("The group cannot be found.");
    failAction();
    settle();
    EXPECT_EQ(desktop.messagesShown(), 2);

    // An action fails three times, and the same twice, while the box of a failed event is open: the one is shown
    // once it has closed, telling how often it came; the other is counted as the box's own.
    for (const int after : {20, 40, 60})
        QTimer::singleShot(after, &screen, failAction);
    QWidget& failingAgain = failing([] { throw Error("The loan cannot be found."); });
    for (const int after : {80, 90})
        QTimer::singleShot(after, &screen, [&] { screen.guarded([] { throw Error("The loan cannot be found."); }); });
    QCoreApplication::postEvent(&failingAgain, new QEvent(QEvent::User));
    desktop.expectMessage("The loan cannot be found.");
    desktop.expectMessage("The member cannot be found.\n\nThis failure came 3 times.");
    settle();
    EXPECT_EQ(desktop.messagesShown(), 4);
    EXPECT_EQ(desktop.mostBoxesOpen, 1);
    EXPECT_THAT(logged,
                testing::Contains("The failure came 2 times while its box was open: The loan cannot be found."));
}

TEST_F(Guarded, TwoWindowsThatFailToPaintWithoutAPauseAreEachShownOnceNotInTurnOnAndOn)
{
    // Two windows behind the boxes fail at every paint, each with its own text, as long as the boxes come and go.
    desktop.boxLoop = std::chrono::milliseconds(50);
    QWidget& group = failing([] { throw Error("The group's village cannot be found."); });
    QWidget& loan = failing([] { throw Error("The loan's purpose cannot be found."); });
    QTimer painting;
    QObject::connect(&painting, &QTimer::timeout, &screen, [&] {
        QCoreApplication::postEvent(&group, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&loan, new QEvent(QEvent::User));
    });
    painting.start(5);
    desktop.expectMessage("The group's village cannot be found.");
    desktop.expectMessage("The loan's purpose cannot be found.…");
    // The paints stop after a second, also when boxes stand open then.
    QTimer::singleShot(1000, &screen, [&] { painting.stop(); });
    QElapsedTimer spell;
    spell.start();
    while (spell.elapsed() < 1200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
    // Within one quiet spell each failure is shown once; the rest is counted in the log.
    EXPECT_EQ(desktop.messagesShown(), 2);
}

TEST_F(Guarded, AnEventsFailureWaitsForAQuestionThatIsOpen)
{
    desktop.boxLoop = std::chrono::milliseconds(100);
    QTimer::singleShot(20, &screen, [&] {
        QCoreApplication::postEvent(&failing([] { throw Error("The village cannot be read."); }),
                                    new QEvent(QEvent::User));
    });
    desktop.expectMessage("Are you sure to close the meeting?", Answer::Yes);
    desktop.expectMessage("The village cannot be read.");
    EXPECT_TRUE(screen.confirm("Are you sure to close the meeting?", "Close Meeting"));
    settle();
    QThread::msleep(150);
    settle();
    EXPECT_EQ(desktop.messagesShown(), 2);
    // The failure's box comes once the question has been answered, not over it.
    EXPECT_EQ(desktop.mostBoxesOpen, 1);
}

TEST_F(Guarded, AnEventsFailureWaitsForATextOrAPathThatIsAskedForAndCountsWhatCameMeanwhile)
{
    desktop.boxLoop = std::chrono::milliseconds(100);
    const struct {
        const char* failure;
        std::function<void()> ask;
    } prompts[] = {
        {"The village cannot be read.",
         [&] {
             desktop.expectInput("Rampur");
             EXPECT_EQ(desktop.askText(&screen, {"Enter the village's name"}, {}), "Rampur");
         }},
        {"The block cannot be read.",
         [&] {
             desktop.expectPath("VR_Dev.vrd");
             EXPECT_EQ(desktop.askPath(&screen, {.title = "Open Workarea"}), "VR_Dev.vrd");
         }},
    };
    for (const auto& [failure, ask] : prompts) {
        SCOPED_TRACE(failure);
        desktop.mostBoxesOpen = 0;
        const int shown = desktop.messagesShown();
        // A window behind the prompt fails to paint three times while it is open.
        QTimer::singleShot(20, &screen, [&, failure] {
            QCoreApplication::postEvent(&failing([failure] { throw Error(failure); }, 3), new QEvent(QEvent::User));
        });
        ask();
        EXPECT_EQ(desktop.messagesShown(), shown);
        desktop.expectMessage(QString(failure) + "\n\nThis failure came 3 times.");
        settle();
        EXPECT_EQ(desktop.messagesShown(), shown + 1);
        EXPECT_EQ(desktop.mostBoxesOpen, 1);
    }
}

TEST_F(Guarded, AnEventsFailureWaitsForAMenuThatIsOpenButNotForTheWorkOfItsItem)
{
    // A pop-up menu runs an event loop of its own until an item is chosen, as a box does; it hides, and then the item
    // does its work before the menu returns.
    class MenuDesktop : public ScriptedDesktop
    {
    public:
        using ScriptedDesktop::ScriptedDesktop;

    private:
        QAction* chosen(QMenu& menu, QPoint) override
        {
            QEventLoop loop;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
            Q_EMIT menu.aboutToHide();
            if (menu.actions().isEmpty())
                return nullptr;
            menu.actions().constFirst()->trigger();
            return menu.actions().constFirst();
        }
    };
    MenuDesktop menus(db);
    application.setDesktop(&menus);
    const auto restored = qScopeGuard([&] { application.setDesktop(&desktop); });
    const auto failLater = [&] {
        QTimer::singleShot(20, &screen, [&] {
            QCoreApplication::postEvent(&failing([] { throw Error("The village cannot be read."); }),
                                        new QEvent(QEvent::User));
        });
    };
    failLater();
    menus.expectMessage("The village cannot be read.");
    QMenu menu;
    menus.showMenu(menu, {});
    EXPECT_EQ(menus.messagesShown(), 0);
    settle();
    EXPECT_EQ(menus.messagesShown(), 1);

    // The item's own failure is the user's to see while it works, as from a screen that it opens, before the event's
    // failure that waited for the menu.
    int shownByTheItem = 0;
    QObject::connect(menu.addAction("Close Meeting"), &QAction::triggered, [&] {
        menus.showFailure(&screen, {"The meeting cannot be closed."});
        shownByTheItem = menus.messagesShown();
    });
    menus.setQuietSpell(std::chrono::milliseconds(0));
    failLater();
    menus.expectMessage("The meeting cannot be closed.");
    menus.expectMessage("The village cannot be read.");
    menus.showMenu(menu, {});
    settle();
    EXPECT_GE(shownByTheItem, 2);
    EXPECT_EQ(menus.messagesShown(), 3);
}

TEST_F(Guarded, AFailureInAScreenShownModallyIsShownWhileTheScreenIsOpen)
{
    desktop.boxLoop = std::chrono::milliseconds(50);
    frmTotals totals(host());
    desktop.expectScreen("frmTotals", [&](Screen&) {
        desktop.expectMessage("The total cannot be read.");
        QCoreApplication::postEvent(&failing([] { throw Error("The total cannot be read."); }),
                                    new QEvent(QEvent::User));
        settle();
        // Where the user works, and not held back until it closes.
        EXPECT_EQ(desktop.messagesShown(), 1);

        // But not over a text that the screen asks for.
        QTimer::singleShot(20, &screen, [&] {
            QCoreApplication::postEvent(&failing([] { throw Error("The heading cannot be read."); }),
                                        new QEvent(QEvent::User));
        });
        desktop.expectInput("Totals");
        desktop.askText(&totals, {"Enter the heading"}, {});
        desktop.expectMessage("The heading cannot be read.");
        settle();
        EXPECT_EQ(desktop.messagesShown(), 2);
    });
    totals.runModal();
    EXPECT_EQ(desktop.mostBoxesOpen, 1);
}

TEST_F(Guarded, AFailureThatComesOnWhileItsBoxIsOpenIsLoggedOnceWithItsCount)
{
    desktop.boxLoop = std::chrono::milliseconds(300);
    QCoreApplication::postEvent(&failing([] { throw Error("The block cannot be read."); }, 40),
                                new QEvent(QEvent::User));
    desktop.expectMessage("The block cannot be read.");
    settle();
    QThread::msleep(50);
    settle();
    EXPECT_EQ(desktop.messagesShown(), 1);
    const QString failed = "A User event of QWidget \"failing\" failed: The block cannot be read.";
    EXPECT_EQ(logged.count(failed), 1) << qPrintable(logged.join('\n'));
}

TEST_F(Guarded, AnEventsFailureThatWaitsWhileAnActionFailsIsShownOnceAfterTheActionsRealModalBox)
{
    // Each box is a modal dialog that runs its own event loop until it is closed, as the system's message box does.
    class DialogDesktop : public ScriptedDesktop
    {
    public:
        using ScriptedDesktop::ScriptedDesktop;

        QStringList shown;
        int open = 0;
        int mostOpen = 0;

    private:
        Answer answer(QWidget* parent, const Message& message) override
        {
            shown += message.text;
            mostOpen = std::max(mostOpen, ++open);
            const QScopeGuard closed([this] { --open; });
            QDialog box(parent);
            box.setWindowTitle(message.title);
            QTimer::singleShot(100, &box, &QDialog::accept);
            box.exec();
            return Answer::Ok;
        }
    };
    DialogDesktop boxes(db);
    application.setDesktop(&boxes);
    const auto restored = qScopeGuard([&] { application.setDesktop(&desktop); });

    // The window fails twice, and before the first failure's box can come, the user's click fails.
    QCoreApplication::postEvent(&failing([] { throw Error("The village cannot be read."); }, 2),
                                new QEvent(QEvent::User));
    QMetaObject::invokeMethod(
        &screen, [&] { boxes.showFailure(&screen, {"The member cannot be found."}); }, Qt::QueuedConnection);
    settle();
    QThread::msleep(50);
    settle();
    EXPECT_THAT(boxes.shown, ElementsAre("The member cannot be found.",
                                         "The village cannot be read.\n\nThis failure came 2 times."));
    EXPECT_EQ(boxes.mostOpen, 1);
    EXPECT_EQ(logged.count("A User event of QWidget \"failing\" failed: The village cannot be read."), 1);
}

TEST_F(Controls, ABoxWhoseCheckFailsKeepsItsTextAndShowsTheFailure)
{
    class Failing : public AmountBox
    {
    public:
        using AmountBox::AmountBox;

    protected:
        std::optional<QString> refusalOf(const QString& edited, bool typed) const override
        {
            if (edited.contains(u'7'))
                throw Error("The amount cannot be read.");
            return AmountBox::refusalOf(edited, typed);
        }
    };
    auto* box = screen.add<Failing>("txtFailing");
    screen.layout()->addWidget(box);
    box->show();
    QStringList changes;
    QObject::connect(box, &QLineEdit::textChanged, [&](const QString& text) { changes += text; });
    type(screen, "txtFailing", "12");
    for (const Entry entry : everyEntry) {
        desktop.expectMessage("The amount cannot be read.");
        bringIn(screen, entry, "7");
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), "12") << static_cast<int>(entry);
        EXPECT_EQ(desktop.lastMessage().icon, Icon::Critical);
    }
    EXPECT_EQ(changes, QStringList({"1", "12"}));
}

TEST_F(Controls, ATestThatReadsABoxThatNeverCameFailsAndTheOthersStillRun)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(desktop.lastMessage().text, QString()), "No box came");
}

TEST_F(Controls, AStoredNumberBeyondTheLimitCanBeCutDownButNotAddedTo)
{
    screen.txtAmount->setAmount(Money::rupees(900'000'000'000'000));
    focusOn(screen.txtAmount);
    press(screen, Qt::Key_End);
    press(screen, Qt::Key_Backspace);
    EXPECT_EQ(screen.txtAmount->amount(), Money::rupees(90'000'000'000'000));
    desktop.expectMessage("The amount is too large. It must be less than 1000000000.");
    typeKeys(screen, "0");
    type(screen, "txtAmount", "5");
    EXPECT_EQ(screen.txtAmount->amount(), 5_rs);
}

TEST_F(Controls, ANameTakesNoControlCharacters)
{
    type(screen, "txtName", "Asha");
    paste(QString("\tDevi\r\nRao") + QChar(0) + "\x1b");
    EXPECT_EQ(textOf(screen, "txtName"), "Asha Devi Rao");
}

TEST_F(Controls, DatesAreTypedWithOrWithoutSeparators)
{
    for (const char* keys : {"04032024", "04/03/2024"}) {
        type(screen, "txtDate", keys);
        type(screen, "dtpDate", keys);
        EXPECT_EQ(screen.txtDate->text(), "04/03/2024");
        EXPECT_EQ(screen.dtpDate->date(), QDate(2024, 3, 4));
    }
    type(screen, "dtpDate", "5/3/24");
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen.dtpDate->text(), "05-Mar-2024");
}

TEST_F(Controls, ADatePickerIsLeftOnlyWithADateOrWhereAllowedEmpty)
{
    screen.dtpDate->setDate(QDate(2024, 3, 4));
    for (const char* keys : {"30022024", ""}) {
        type(screen, "dtpDate", keys);
        desktop.expectMessage("Invalid Date");
        press(screen, Qt::Key_Tab);
        EXPECT_EQ(focusName(screen), "dtpDate");
    }
    screen.dtpDate->setCanBeEmpty();
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen.dtpDate->date(), QDate());
}

TEST_F(Controls, APickListTellsCodeFromUser)
{
    FillDataCombo(screen.cmbBank, banks);
    EXPECT_FALSE(screen.cmbBank->hasChoice());
    screen.cmbBank->setCode("5");
    screen.cmbBank->setCode("5");
    screen.cmbBank->setCode("9");
    pick(screen, "cmbBank", "Zila");
    EXPECT_THAT(screen.events, ElementsAre("changed 5", "changed ", "changed 7", "picked"));
}

TEST_F(Controls, AListAnswersAndChoosesBeforeItsDropDownIsMade)
{
    PickList& list = *screen.cmbBank;
    FillDataCombo(&list, banks);
    list.setOrAdd({"9", "Kisan"});
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.findText("Zila"), 2);
    EXPECT_EQ(list.code(), "9");
    list.setText("zila");
    EXPECT_EQ(list.code(), "7");
    EXPECT_EQ(list.text(), "Zila");
    list.setFont(QFont(list.font().family(), 17));
    focusOn(&list);
    press(screen, Qt::Key_Down);
    EXPECT_EQ(list.code(), "9");
    // Made only to be shown: each one made at once would cost a screen of many lists its quickness.
    EXPECT_EQ(list.findChild<QAbstractItemView*>(), nullptr);

    list.showPopup();
    QAbstractItemView& dropDown = *list.view();
    EXPECT_TRUE(dropDown.isVisible());
    EXPECT_EQ(dropDown.window()->font(), list.font());
    EXPECT_EQ(dropDown.currentIndex().row(), 3);
    QStringList shown;
    for (int row = 0; row < dropDown.model()->rowCount(); ++row)
        shown += dropDown.model()->index(row, 0).data().toString();
    EXPECT_THAT(shown, ElementsAre("Gramin", "Gramin", "Zila", "Kisan"));
    list.hidePopup();
}

TEST_F(Controls, AListIsAsWideAsItsLeastNumberOfCharactersWhateverItLists)
{
    for (const int characters : {0, 8, 22}) {
        PickList& list = *screen.add<PickList>("cmbNew");
        auto& usual = *screen.add<QComboBox>("cmbUsual");
        usual.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (QComboBox* box : std::initializer_list<QComboBox*>{&list, &usual}) {
            box->addItem("A name much longer than any of the widths that are asked for");
            box->setCurrentIndex(0);
        }
        list.setMinimumContentsLength(characters);
        usual.setMinimumContentsLength(characters);
        EXPECT_EQ(list.sizeHint(), usual.sizeHint()) << characters;
        EXPECT_EQ(list.minimumSizeHint(), usual.minimumSizeHint()) << characters;

        // A larger font, and the style that follows the list into its frame.
        auto* frame = new QGroupBox(&screen);
        for (QComboBox* box : std::initializer_list<QComboBox*>{&list, &usual}) {
            box->setFont(QFont(box->font().family(), 19));
            box->setParent(frame);
            box->ensurePolished();
        }
        EXPECT_EQ(list.sizeHint(), usual.sizeHint()) << characters;
        EXPECT_EQ(list.minimumSizeHint(), usual.minimumSizeHint()) << characters;
        EXPECT_EQ(list.findChild<QAbstractItemView*>(), nullptr);

        auto* line = new QHBoxLayout(frame);
        line->addWidget(&list);
        line->addWidget(&usual);
        frame->resize(900, 120);
        line->activate();
        EXPECT_EQ(list.geometry().translated(usual.x() - list.x(), 0), usual.geometry()) << characters;
    }
}

TEST_F(Controls, ADropDownIsLikeACommonOneInAPaneOfItsOwnStyle)
{
    // The meeting screen's panes are given a smaller font by the style sheet; the names may be Devanagari or run
    // from right to left.
    auto* pane = screen.add<QWidget>("paneMembers");
    auto& list = *new PickList(pane);
    auto& usual = *new QComboBox(pane);
    usual.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    usual.setMinimumContentsLength(8);
    usual.setMaxVisibleItems(16);
    auto* line = new QHBoxLayout(pane);
    for (QComboBox* box : std::initializer_list<QComboBox*>{&list, &usual}) {
        for (const char* name : {"Asha Devi", "लक्ष्मी स्वयं सहायता समूह", "مجموعة النساء"})
            box->addItem(QString::fromUtf8(name));
        line->addWidget(box);
    }
    screen.show();
    pane->show();
    for (QComboBox* box : std::initializer_list<QComboBox*>{&list, &usual}) {
        box->showPopup();
        box->hidePopup();
    }
    usual.view()->setMinimumWidth(list.view()->minimumWidth());
    for (QComboBox* box : std::initializer_list<QComboBox*>{&list, &usual})
        box->showPopup();
    EXPECT_EQ(list.font().pixelSize(), 12);
    EXPECT_EQ(list.geometry().size(), usual.geometry().size());
    EXPECT_EQ(list.font(), usual.font());
    EXPECT_EQ(list.view()->window()->font(), usual.view()->window()->font());
    EXPECT_EQ(list.view()->font(), usual.view()->font());
    EXPECT_EQ(list.view()->window()->size(), usual.view()->window()->size());
    EXPECT_EQ(typeid(*list.itemDelegate()), typeid(*usual.itemDelegate()));
    for (QComboBox* box : std::initializer_list<QComboBox*>{&list, &usual})
        box->hidePopup();
}

TEST_F(Controls, StepButtonsWrapAround)
{
    desktop.expectMessage("Sorry - No options available");
    click(screen, "cmdNext");

    FillDataCombo(screen.cmbBank, banks);
    screen.cmbBank->chooseFirst();
    click(screen, "cmdPrev");
    EXPECT_EQ(screen.cmbBank->code(), "7");
    click(screen, "cmdNext");
    EXPECT_EQ(screen.cmbBank->code(), "05");
}

TEST_F(Controls, AGridAnswersMouseAndKeysEvenWhenEmpty)
{
    doubleClickCell(screen, "grdBanks", -1);
    screen.grdBanks->setRecords(banks);
    EXPECT_EQ(screen.grdBanks->currentRecord(), std::nullopt);
    clickCell(screen, "grdBanks", 1);
    clickHeading(screen, "grdBanks", 1);
    press(screen, Qt::Key_Down);
    press(screen, Qt::Key_Return);
    EXPECT_THAT(screen.events, ElementsAre("activated -1", "chosen 1", "chosen 2", "activated 2"));
    EXPECT_THAT(rowOf(screen, "grdBanks", 2), ElementsAre("Zila"));
}

TEST_F(Controls, AGridsMenuIsOnTheRowRightClickedWhichIsChosenOnlyWhenItWasNotAndTheGridAskedForIt)
{
    screen.grdBanks->setRecords(banks);
    clickCell(screen, "grdBanks", 0);
    rightClickCell(screen, "grdBanks", 2);
    screen.grdBanks->setRightClickChoosesRow(true);
    rightClickCell(screen, "grdBanks", 2);
    rightClickCell(screen, "grdBanks", 2);
    rightClickCell(screen, "grdBanks", -1);
    pressMenuKey(screen, "grdBanks");
    EXPECT_THAT(screen.events,
                ElementsAre("chosen 0", "menu on 0", "chosen 2", "menu on 2", "menu on 2", "menu on 2", "menu on 2"));
}

TEST_F(Controls, AGridsTotalShowsItsWholeFigureBelowItsColumnWhereverTheColumnsScroll)
{
    auto& totals = open<frmTotals>();
    Grid& grid = *totals.grdTotals;
    // The most that fifteen members can save in sixty meetings.
    const QString largest = "899999999991.00";
    const int last = frmTotals::amounts;
    auto& lastTotal = control<QLabel>(totals, QString("lblTotal%1").arg(last));
    lastTotal.setText(largest);
    QCoreApplication::processEvents();

    for (const int scrolledTo : {0, last}) {
        grid.scrollTo(grid.model()->index(0, scrolledTo));
        QCoreApplication::processEvents();
        for (const int number : {1, last}) {
            const auto& total = control<QLabel>(totals, QString("lblTotal%1").arg(number));
            const QPoint columnStart = grid.viewport()->mapToGlobal(QPoint(grid.columnViewportPosition(number), 0));
            EXPECT_EQ(total.mapToGlobal(QPoint()).x(), columnStart.x()) << number << " scrolled to " << scrolledTo;
            EXPECT_EQ(total.width(), grid.columnWidth(number));
        }
    }
    EXPECT_GE(lastTotal.contentsRect().width(), lastTotal.fontMetrics().horizontalAdvance(largest));
    EXPECT_TRUE(lastTotal.parentWidget()->rect().contains(lastTotal.geometry()));
    EXPECT_EQ(grid.columnWidth(1), 70) << "a column with a short total keeps its width";
    EXPECT_LE(totals.width(), 1366);
}

TEST_F(Controls, AGridWithTotalsFitsItsWidestFigureWithoutMeasuringEveryCell)
{
    /// Counts how often the style is asked for a cell's size.
    class CountingDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            ++asked;
            return QStyledItemDelegate::sizeHint(option, index);
        }
        mutable int asked = 0;
    };

    auto& totals = open<frmTotals>();
    Grid& grid = *totals.grdTotals;
    auto* delegate = new CountingDelegate(&grid);
    grid.setItemDelegate(delegate);
    constexpr int rows = 200;
    const QString widest = "88888888888888.88";
    grid.setCellText([&](int row, int number) { return row == rows / 2 && number == 1 ? widest : QString("1"); });
    grid.reload(rows);
    delegate->asked = 0;
    grid.refresh();

    EXPECT_LE(delegate->asked, frmTotals::amounts) << "each amount column measures its widest figure alone";
    EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(widest) + 6);
    EXPECT_EQ(grid.columnWidth(2), 70);
}

} // namespace vittaram
