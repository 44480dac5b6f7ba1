#include "masters/screens/accounting_period_screen.h"
#include "masters/screens/chart_of_accounts_screen.h"
#include "masters/screens/interest_rate_screen.h"
#include "masters/screens/loan_product_screen.h"
#include "masters/screens/lookup_screens.h"
#include "masters/screens/promoted_by_screen.h"
#include "support/screen_test.h"

namespace vittaram {

using testing::ElementsAre;

namespace {

class Masters : public ScreenTest
{
protected:
    void save(Screen& screen, const QString& message)
    {
        desktop.expectMessage(message);
        click(screen, "cmdSave");
    }

    /// No user can reach this button.
    static void pressHiddenDelete(Screen& screen) { Q_EMIT control<Button>(screen, "cmddelete").clicked(); }

    const QString deleteQuestion = "Are you sure you wish to delete this record??";
};

} // namespace

TEST_F(Masters, ALookupRowIsAddedOnceAndCanBeChanged)
{
    const std::tuple<Screen*, QString, QString, QString> lookups[] = {
        {&open<frmMasterSocialCat>(), "txtName", "tblLuSocCat WHERE ClientId = 2 AND ID", "This  Category…"},
        {&open<frmMasterFundingAgencyNm>(), "txtName", "tblLuFundAgency WHERE AgencyCode", "This  Agency…"},
        {&open<frmMasterFSource>(), "txtName", "tblLuSource WHERE SourceCode", "This  Agency…"},
        {&open<frmMasterLoanPurpose>(), "txtPurpose", "tblLuLoanPurpose WHERE ClientId = 2 AND pur_code",
         "This  Purpose…"},
    };
    for (const auto& [screen, nameBox, rowOfCode, duplicate] : lookups) {
        for (const QString& outcome : {QString("Record Successfully Saved.."), duplicate}) {
            click(*screen, "cmdAdd");
            save(*screen, "Please Enter …");
            EXPECT_EQ(focusName(*screen), "txtID");
            type(*screen, "txtID", "9876");
            type(*screen, nameBox, "Zari");
            press(*screen, Qt::Key_Tab);
            typeKeys(*screen, "ज़री");
            save(*screen, outcome);
        }
        desktop.expectMessage("You are closing this window.\nHave you saved the data?", Answer::No);
        click(*screen, "cmdExit");

        const auto* grid = screen->findChild<Grid*>();
        clickCell(*screen, grid->objectName(), grid->rowCount() - 1);
        tick(*screen, "chkactive", false);
        save(*screen, "Record Modified Saved..");
        EXPECT_THAT(db.column<QString>("SELECT status FROM " + rowOfCode + " = 987"), ElementsAre("I"));
        click(*screen, "cmdExit");
        EXPECT_TRUE(screen->isClosed());
    }
}

TEST_F(Masters, EachClientHasItsOwnSocialCategories)
{
    db.runScript("DELETE FROM tblLuSocCat; INSERT INTO tblLuSocCat VALUES (1, 'SC', '', 1, 'A')");
    auto& screen = open<frmMasterSocialCat>();
    click(screen, "cmdAdd");
    type(screen, "txtID", "1");
    type(screen, "txtName", "S T1");
    save(screen, "Record Successfully Saved..");
    clickCell(screen, "fgCategory", 1);
    type(screen, "txtName", "OBC");
    save(screen, "Record Modified Saved..");
    EXPECT_THAT(db.column<QString>("SELECT SocialCat FROM tblLuSocCat ORDER BY ClientId"), ElementsAre("SC", "OBC"));
}

TEST_F(Masters, APurposeThatLoansCarryStays)
{
    auto& screen = open<frmMasterLoanPurpose>();
    const QStringList codes = columnOf(screen, "fgLoanPurpose", 0);
    db.insert("dtMtgDetLoan", {{"Loan_Purpose", codes[0]}});
    desktop.expectMessage("This Purpose is in use");
    pressHiddenDelete(screen);

    clickCell(screen, "fgLoanPurpose", 1);
    desktop.expectMessage(deleteQuestion, Answer::Yes);
    pressHiddenDelete(screen);
    EXPECT_EQ(columnOf(screen, "fgLoanPurpose", 0), codes.first(1) + codes.sliced(2));
}

TEST_F(Masters, APairOfRatesIsChangedAndDeletedAlone)
{
    db.runScript("DELETE FROM ctlInterestRate; INSERT INTO ctlInterestRate VALUES (4, 5, 'A'), (4, 6, 'A')");
    auto& screen = open<frmMasterRateofInterest>();
    type(screen, "txtvrate", "6");
    save(screen, "This  Purpose Already Exists");
    type(screen, "txtvrate", "7");
    save(screen, "Record Modified Saved..");
    EXPECT_THAT(columnOf(screen, "fgInstRate", 1), ElementsAre("7", "6"));

    desktop.expectMessage(deleteQuestion, Answer::Yes);
    pressHiddenDelete(screen);
    EXPECT_THAT(columnOf(screen, "fgInstRate", 1), ElementsAre("6"));
}

TEST_F(Masters, SavingAProductAlwaysAddsOne)
{
    db.run("DELETE FROM tblLuLoanProduct");
    auto& screen = open<frmMasterLoanProduct>();
    const auto confirmSave = [&](const QString& outcome) {
        desktop.expectMessage("Are you sure you want to add new loan product record??", Answer::Yes);
        save(screen, outcome);
    };
    type(screen, "txtName", "Goat loan");
    confirmSave("Select Loan Type");
    for (const char* list : {"cmbloantype", "cmbsource"})
        pick(screen, list, entriesOf(screen, list).first());
    for (int term = 1; term <= 12; ++term) {
        confirmSave("Please Enter …");
        typeKeys(screen, QString::number(term));
    }
    confirmSave("Record Successfully Saved..");
    confirmSave("Record Successfully Saved..");
    EXPECT_THAT(db.column<int>("SELECT LoanAmt + ProcessingFee FROM tblLuLoanProduct"), ElementsAre(13, 13));
}

TEST_F(Masters, NumberBoxesAndProductListsTakeDigitsAlone)
{
    auto& rates = open<frmMasterRateofInterest>();
    click(rates, "cmdAdd");
    // "a" and "." are no digits, "4" is one too many, and Enter is refused.
    type(rates, "txtcrate", "1a.234");
    press(rates, Qt::Key_Return);
    EXPECT_EQ(textOf(rates, "txtcrate") + ' ' + focusName(rates), "123 txtcrate");
    EXPECT_EQ(desktop.beeps, 4);

    auto& products = open<frmMasterLoanProduct>();
    type(products, "txtLamt", QString(19, u'9'));
    EXPECT_EQ(textOf(products, "txtLamt"), QString(18, u'9'));
    for (const char* list : {"cmbloantype", "cmbsource"}) {
        const auto& box = control<QComboBox>(products, list);
        control(products, list).setFocus();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_A})
            press(products, key);
        EXPECT_FALSE(box.view()->isVisible()) << list;
    }
    EXPECT_EQ(desktop.beeps, 11);
}

TEST_F(Masters, ANewPromoterBelongsToTheActiveClient)
{
    auto& screen = open<frmMasterPromotedBy>();
    click(screen, "cmdAdd");
    type(screen, "txtID", "77");
    type(screen, "txtName", "Women's Trust");
    save(screen, "Please Select Type");
    pick(screen, "cmbType", "NGO");
    save(screen, "Record Saved Successfully");
    EXPECT_EQ(db.scalar<QString>("SELECT Type || ClientId FROM tblLuPromotedBy WHERE AgencyCode = '77'"), "N2");
}

TEST_F(Masters, APeriodIsRewrittenInPlace)
{
    auto& screen = open<frmMasterAccPeriod>();
    const auto confirmSave = [&](const QString& outcome) {
        desktop.expectMessage("Are you sure you  want to save new accounting period??", Answer::Yes);
        save(screen, outcome);
    };
    confirmSave("Please Check Yes/No");
    click(screen, "rbtYes");
    confirmSave("Record Successfully Saved..");
    type(screen, "dtpEDate", "14062024");
    confirmSave("Please StartDate Cannot be Greater Than EndDate");
    type(screen, "dtpEDate", "31032025");
    confirmSave("Record Modified Saved..");
    EXPECT_THAT(columnOf(screen, "fgAccPeriod", 2), ElementsAre("31/03/2025"));
}

TEST_F(Masters, OnlyAnUnusedSubHeadOfOnesOwnCanBeDeleted)
{
    auto& screen = open<frmMasterAccChart>();
    EXPECT_EQ(textOf(screen, "cmb_Head"), "Borrowings From Others");
    desktop.expectMessage("This sub-head cannot be deleted");
    click(screen, "cmddelete");

    click(screen, "cmdAdd");
    const QString code = textOf(screen, "txtAccCd");
    save(screen, "Please enter SubHead Description");
    type(screen, "txtAccName", "Temple trust");
    click(screen, "cmdSave");
    db.run("INSERT INTO Financial_Transactions_Oth (AUID) SELECT max(UID) FROM Ac_SubHead");
    clickCell(screen, "fgAccChart", columnOf(screen, "fgAccChart", 0).indexOf(code));
    desktop.expectMessage("This sub-head cannot be deleted");
    click(screen, "cmddelete");

    db.run("DELETE FROM Financial_Transactions_Oth");
    click(screen, "cmddelete");
    EXPECT_FALSE(columnOf(screen, "fgAccChart", 0).contains(code));
}

} // namespace vittaram
