#include "support/screen_test.h"
#include "data/transaction.h"
#include "ui/system_desktop.h"
#include "ui/text_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace vittaram {

namespace {

class frmPayment : public Screen
{
public:
    explicit frmPayment(const Host& host)
        : Screen(host, "frmPayment", "Payment")
    {
        setBody(column(form({{"Amount", txtAmount}, {"&Note", txtNote}}), buttons(cmdSave, cmdClose)));
        setDefaultButton(cmdSave);
        markWriting({cmdSave});
        onLeave(txtAmount, &frmPayment::txtAmount_Validate);
        onClick(cmdSave, [this] { save(); });
    }

    std::function<void()> save = [this] { ++saves; };
    int saves = 0;
    int checks = 0;
    bool mayClose = true;

    // Made in another order than they stand in.
    Button* const cmdClose = addCloseButton("cmdClose", "Close");
    Button* const cmdSave = add<Button>("cmdSave", "&Save");
    TextBox* const txtNote = add<TextBox>("txtNote");
    AmountBox* const txtAmount = add<AmountBox>("txtAmount");

private:
    bool Form_Unload() override { return mayClose; }

    bool txtAmount_Validate()
    {
        ++checks;
        return passes({{txtAmount, txtAmount->amount() <= 100_rs, "Too much"}});
    }
};

/// A screen without buttons, closed as its window is.
class frmNotes : public Screen
{
public:
    frmNotes(const Host& host, bool closesOnEscape)
        : Screen(host, "frmNotes", "Notes")
    {
        setBody(form({{"&Note", txtNote}}));
        if (closesOnEscape)
            closeOnEscape();
    }

    bool mayClose = true;
    TextBox* const txtNote = add<TextBox>("txtNote");

private:
    bool Form_Unload() override { return mayClose; }
};

class frmBroken : public Screen
{
public:
    frmBroken(const Host& host, bool throws)
        : Screen(host, "frmBroken", "Broken")
        , m_throws(throws)
    {
    }

private:
    void Form_Load() override
    {
        if (m_throws)
            throw Error("No table");
        close();
    }

    bool m_throws;
};

} // namespace

TEST_F(ScreenTest, ARefusingCheckKeepsTheFocusHoweverTheBoxIsLeft)
{
    auto& screen = open<frmPayment>();
    type(screen, "txtAmount", "101");
    const std::function<void()> ways[] = {
        [&] { click(screen, "cmdSave"); },
        [&] { click(screen, "txtNote"); },
        [&] { press(screen, Qt::Key_Tab); },
        [&] { press(screen, Qt::Key_Return); },
        [&] { press(screen, Qt::Key_S, Qt::AltModifier); },
        [&] { press(screen, Qt::Key_N, Qt::AltModifier); },
    };
    for (const auto& leave : ways) {
        desktop.expectMessage("Too much");
        leave();
        EXPECT_EQ(focusName(screen), "txtAmount");
    }
    EXPECT_EQ(screen.checks, std::ssize(ways));
    EXPECT_EQ(screen.saves, 0);

    click(screen, "cmdClose");
    EXPECT_TRUE(screen.isClosed());
}

TEST_F(ScreenTest, APassingCheckRunsOnceAndAMoveByCodeRunsNone)
{
    auto& screen = open<frmPayment>();
    type(screen, "txtAmount", "100");
    click(screen, "cmdSave");
    click(screen, "cmdSave");
    EXPECT_EQ(screen.checks, 1);
    EXPECT_EQ(screen.saves, 2);

    type(screen, "txtAmount", "500");
    focusOn(screen.txtNote);
    click(screen, "cmdSave");
    EXPECT_EQ(screen.checks, 1);
}

TEST_F(ScreenTest, TabFollowsTheLayout)
{
    auto& screen = open<frmPayment>();
    for (const char* name : {"txtAmount", "txtNote", "cmdSave", "cmdClose"}) {
        EXPECT_EQ(focusName(screen), name);
        press(screen, Qt::Key_Tab);
    }
}

TEST_F(ScreenTest, AFailingHandlerRollsBackAndLeavesTheScreenUsable)
{
    auto& screen = open<frmPayment>();
    screen.save = [this] {
        const Transaction transaction(db);
        db.run("DELETE FROM mstClient");
        throw Error("The disk is full.");
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        desktop.expectMessage("The disk is full.");
        click(screen, "cmdSave");
    }
    EXPECT_TRUE(db.exists("SELECT 1 FROM mstClient"));
}

TEST_F(ScreenTest, ClosingCanBeRefusedAndAScreenThatDoesNotLoadIsNotShown)
{
    auto& screen = open<frmPayment>();
    screen.mayClose = false;
    screen.close();
    press(screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());

    EXPECT_TRUE(screen.showModal<frmBroken>(false)->isClosed());
    desktop.expectMessage("No table");
    EXPECT_TRUE(screen.showModal<frmBroken>(true)->isClosed());
}

TEST_F(ScreenTest, EscapeClosesAScreenWithoutACancelButtonOnlyWhereItSaysSo)
{
    auto& kept = open<frmNotes>(false);
    type(kept, "txtNote", "Met at the school");
    press(kept, Qt::Key_Escape);
    EXPECT_TRUE(kept.isVisible());
    EXPECT_EQ(textOf(kept, "txtNote"), "Met at the school");

    auto& closing = open<frmNotes>(true);
    closing.mayClose = false;
    press(closing, Qt::Key_Escape);
    EXPECT_TRUE(closing.isVisible());
    closing.mayClose = true;
    type(closing, "txtNote", "Met at the school");
    press(closing, Qt::Key_Escape);
    EXPECT_TRUE(closing.isClosed());
}

TEST_F(ScreenTest, AWritingControlStaysDisabledForAViewOnlyUser)
{
    context.gViewOnly = true;
    auto& screen = open<frmPayment>();
    screen.cmdSave->setEnabled(true);
    press(screen, Qt::Key_Return);
    EXPECT_FALSE(screen.cmdSave->isEnabled());
    EXPECT_EQ(screen.saves, 0);
}

TEST(SystemDesktop, KeepsEachReportUnderANameOfItsOwnForADay)
{
    const QTemporaryDir cache;
    const SystemDesktop desktop(cache.filePath("reports"));
    const QString first = desktop.saveReport(Workbook(), "../Cash Book");
    const QString second = desktop.saveReport(Workbook(), "../Cash Book");
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).path(), cache.filePath("reports"));

    desktop.removeOldReports(QDateTime::currentDateTime());
    EXPECT_TRUE(QFile::exists(first));
    desktop.removeOldReports(QDateTime::currentDateTime().addDays(2));
    EXPECT_FALSE(QFile::exists(first));
}

TEST(SystemDesktop, AShortMessageIsWideEnoughToShowItsTitle)
{
    SystemDesktop desktop(QString{});
    for (const QString& title : {QString("Financial Transactions"), QString("Message"), QString()}) {
        int shownWidth = 0;
        QString shownTitle;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownWidth = box->width();
            shownTitle = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        desktop.showMessage(nullptr, {.text = "Invalid Date", .title = title, .icon = Icon::Information});
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        EXPECT_GT(shownWidth, QFontMetrics(titleFont).horizontalAdvance(shownTitle) + 100) << qPrintable(title);
    }
}

TEST(SystemDesktop, AMessageShowsTheWholeOfALongName)
{
    SystemDesktop desktop(QString{});
    const QString name = QString(251, u'b') + ".vrd";
    int widest = 0;
    int shown = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains(u'b')) {
                widest = label->minimumSizeHint().width();
                shown = label->width();
            }
        }
        box->button(QMessageBox::Ok)->click();
    });
    desktop.showMessage(nullptr, {.text = "A workarea cannot be named " + name + ": it is too long.", .title = "VR"});
    EXPECT_GT(shown, 0);
    EXPECT_LE(widest, shown);
}

TEST(SystemDesktop, ALongPathBreaksBetweenItsFolders)
{
    SystemDesktop desktop(QString{});
    const QString path = "/home/bookkeeper/Documents/VRDDATA/Reports/Member Loan Outstanding.xlsx";
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains("spreadsheet"))
                shown = label->text();
        }
        box->button(QMessageBox::Ok)->click();
    });
    desktop.showMessage(
        nullptr, {.text = "No spreadsheet program could open the report. It is saved as\n" + path, .title = "VR"});
    ASSERT_TRUE(shown.contains(QChar(0x200B))) << qPrintable(shown);
    for (qsizetype at = shown.indexOf(QChar(0x200B)); at != -1; at = shown.indexOf(QChar(0x200B), at + 1))
        EXPECT_EQ(shown[at - 1], u'/') << qPrintable(shown.left(at));
    EXPECT_EQ(QString(shown).remove(QChar(0x200B)),
              "No spreadsheet program could open the report. It is saved as\n" + path);
}

} // namespace vittaram
