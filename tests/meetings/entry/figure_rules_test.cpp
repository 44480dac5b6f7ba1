#include "meeting_test.h"

#include "core/numbers.h"
#include "data/figure_limits.h"
#include "meetings/entry/screens/group_loan_dialog.h"
#include "meetings/entry/screens/group_repayment_dialog.h"
#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/entry/screens/member_columns.h"
#include "meetings/entry/screens/member_loan_dialog.h"
#include "meetings/entry/screens/member_repayment_dialog.h"

namespace vittaram {
namespace {

using namespace memberColumn;

/// A box or cell of the meeting and the column of the books that it types.
struct TypedFigure {
    QString box;
    QString table;
    QString column;
};

/// What a box keeps of "-1.5" typed into it, by the rule of its column: no minus, and no point where it is whole.
QString keptOfTyped(const FigureRule& rule)
{
    EXPECT_FALSE(rule.negative);
    return rule.whole ? "15" : "1.5";
}

class MeetingFigureRulesTest : public MeetingTest
{
protected:
    /// Each box takes of a typed figure what the rule of its column takes.
    static void expectBoxesKeepTheirRules(Screen& dialog, const std::vector<TypedFigure>& boxes)
    {
        for (const auto& [box, table, column] : boxes) {
            type(dialog, box, "-1.5");
            EXPECT_EQ(textOf(dialog, box), keptOfTyped(figureRule(table, column))) << qPrintable(box);
            type(dialog, box, "");
        }
    }
};

TEST_F(MeetingFigureRulesTest, EveryCellThatTheMemberGridTypesAndTheCashBoxesTakeWhatTheirColumnsRulesTake)
{
    // The opening meeting types the meetings attended as well as the amounts.
    const std::pair<int, QString> typed[] = {{Attendance, "ZeroMtgAttn"},
                                             {Compulsory, "Sav_Comp"},
                                             {Voluntary, "Sav_Vol"},
                                             {Penalty, "Penalty"},
                                             {Withdrawal, "Withdrawal"}};
    auto& opening = open<frmGpMeeting>();
    for (const auto& [column, stored] : typed) {
        const FigureRule rule = figureRule("dtMtgDet", stored);
        EXPECT_EQ(typedRuleOf(column), rule) << qPrintable(stored);

        clickCell(opening, "grdMem", Asha - 1, column);
        typeKeys(opening, "-1.5");
        EXPECT_EQ(textOf(opening, "txtDataEntry"), keptOfTyped(rule)) << qPrintable(stored);
        press(opening, Qt::Key_Escape);

        // A point typed on the cell itself begins a figure only where the column takes a fraction.
        ASSERT_EQ(focusName(opening), "grdMem");
        typeKeys(opening, ".");
        EXPECT_EQ(isShown(&control(opening, "txtDataEntry")), !rule.whole) << qPrintable(stored);
        if (!rule.whole) {
            EXPECT_EQ(textOf(opening, "txtDataEntry"), ".");
            press(opening, Qt::Key_Escape);
        }
    }
    EXPECT_EQ(columnOf(opening, "grdMem", Attendance).front(), "");

    expectBoxesKeepTheirRules(opening, {{"rct03", "Financial_Transactions", "WithdrawnCash"},
                                        {"pmt_03", "Financial_Transactions", "DepositedCash"},
                                        {"btUserClose", "Financial_Transactions", "UserClosingBalance"}});
}

TEST_F(MeetingFigureRulesTest, TheLoanBoxesTakeWhatTheirColumnsRulesTakeAndLetStandOnlyTheirRange)
{
    MeetingBook book = regularBook();
    auto& memberLoan = open<frmPopLoanDisbursGrdMem>(book, Bina);
    expectBoxesKeepTheirRules(memberLoan, {{"txtAmt1", "dtMtgDetLoan", "Amount"},
                                           {"txtPeriod1", "dtMtgDetLoan", "Period"},
                                           {"txtInrstRate1", "dtMtgDetLoan", "InterestRate"}});

    // The bounds that the import holds a member's loan to are those that its boxes let stand.
    const FigureRule rate = figureRule("dtMtgDetLoan", "InterestRate");
    const FigureRule months = figureRule("dtMtgDetLoan", "Period");
    ASSERT_TRUE(rate.least && rate.most && months.least && months.most);
    const struct {
        QString box;
        QString typed;
        QString refusal;
    } bounds[] = {{"txtInrstRate1", numberText(*rate.least), {}},
                  {"txtInrstRate1", numberText(*rate.most), {}},
                  {"txtInrstRate1", numberText(*rate.least - 0.01), "Monthly Interest cannot be less than 1%"},
                  {"txtInrstRate1", numberText(*rate.most + 0.01), "Monthly Interest cannot be more than 6%"},
                  {"txtPeriod1", numberText(*months.least), {}},
                  {"txtPeriod1", numberText(*months.most), {}},
                  {"txtPeriod1", numberText(*months.least - 1), "Period cannot be less than 1%"}};
    for (const auto& [box, typed, refusal] : bounds) {
        type(memberLoan, box, typed);
        if (!refusal.isEmpty())
            desktop.expectMessage(refusal);
        press(memberLoan, Qt::Key_Tab);
        EXPECT_EQ(textOf(memberLoan, box), refusal.isEmpty() ? typed : "") << qPrintable(typed);
    }
    // Its box holds the longest period in as many digits as the most has.
    type(memberLoan, "txtPeriod1", numberText(*months.most) + "9");
    EXPECT_EQ(textOf(memberLoan, "txtPeriod1"), numberText(*months.most));
    memberLoan.close();

    auto& groupLoan = open<frmPopUpNewLoan>(book, std::nullopt);
    expectBoxesKeepTheirRules(groupLoan, {{"txtAmtApp", "dtLoanGp", "Amount_Approved"},
                                          {"txtDrawingLimit", "dtLoanGp", "DrawingLimit"},
                                          {"txtAmt", "dtLoanGp", "Amount"},
                                          {"txtPeriod", "dtLoanGp", "LoanPeriod"},
                                          {"txtInrstRate", "dtLoanGp", "InterestRate"}});
    const FigureRule yearly = figureRule("dtLoanGp", "InterestRate");
    const FigureRule term = figureRule("dtLoanGp", "LoanPeriod");
    ASSERT_TRUE(yearly.most && term.least);
    type(groupLoan, "txtPeriod", "12");
    type(groupLoan, "txtInrstRate", numberText(*yearly.most));
    press(groupLoan, Qt::Key_Tab);
    EXPECT_EQ(textOf(groupLoan, "txtInrstRate"), numberText(*yearly.most));
    type(groupLoan, "txtInrstRate", numberText(*yearly.most + 0.001));
    desktop.expectMessage("Interest rate cannot be greator than 99.99%");
    press(groupLoan, Qt::Key_Tab);
    EXPECT_EQ(textOf(groupLoan, "txtInrstRate"), "");
    type(groupLoan, "txtPeriod", numberText(*term.least - 1));
    desktop.expectMessage("Period cannot be less than 1%");
    press(groupLoan, Qt::Key_Tab);
    EXPECT_EQ(textOf(groupLoan, "txtPeriod"), "");
    groupLoan.close();
}

TEST_F(MeetingFigureRulesTest, TheRepaymentBoxesTakeWhatTheirColumnsRulesTake)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(500_rs));
    book.post();
    MeetingBook next = nextBook();
    auto& repayment = open<frmPopUpGroupMem>(next, Asha);
    expectBoxesKeepTheirRules(repayment, {{"txtAmt1", "dtMtgDet", "Loan1_Repaid"},
                                          {"txtint1", "dtMtgDet", "Interest1_Repaid"},
                                          {"txtPrindemand", "dtMtgDet", "PrinDemand"},
                                          {"txtIntDemand", "dtMtgDet", "IntDemand"}});
}

TEST_F(MeetingFigureRulesTest, ALoansRateThatItsBoxWasNeverLeftWithIsHeldToItsRangeByTheTransfer)
{
    MeetingBook book = regularBook();
    /// Transfer refuses the rate in its box, empties it and stores nothing; a rate within the range is then stored.
    const auto expectRateRefused = [this](Screen& dialog, const QString& box, const QString& refusal,
                                          const QString& stored) {
        const QString table = stored.section(' ', -1);
        desktop.expectMessage(refusal);
        click(dialog, "cmdSave");
        EXPECT_EQ(textOf(dialog, box) + "|" + focusName(dialog), "|" + box);
        EXPECT_EQ(rows("SELECT count(*) FROM " + table), "0");
        type(dialog, box, "2");
        click(dialog, "cmdSave");
        EXPECT_EQ(rows("SELECT " + stored), "2,12");
    };

    // A rate typed before the period is let stand when its box is left.
    auto& groupLoan = open<frmPopUpNewLoan>(book, std::nullopt);
    for (const auto& [box, typed] : {std::pair{"txtAmtApp", "10000"},
                                     {"txtDrawingLimit", "8000"},
                                     {"txtInrstRate", "150"},
                                     {"txtAmt", "6000"},
                                     {"txtPeriod", "12"}})
        type(groupLoan, box, typed);
    pick(groupLoan, "cmbLT", "Flat");
    expectRateRefused(groupLoan, "txtInrstRate", "Interest rate cannot be greator than 99.99%",
                      "InterestRate, LoanPeriod FROM dtLoanGp");

    // The group's usual rate, which its register takes up to 5 characters long, fills the member's loan for the first
    // client.
    context.gClientID = 1;
    db.run("UPDATE tblMstGp SET InterestRate = 12");
    auto& memberLoan = open<frmPopLoanDisbursGrdMem>(book, Bina);
    ASSERT_EQ(textOf(memberLoan, "txtInrstRate1"), "12");
    pick(memberLoan, "cmbPurpose1", loanPurposeChoices(db, context.gClientID).front().name);
    type(memberLoan, "txtAmt1", "100");
    type(memberLoan, "txtPeriod1", "12");
    expectRateRefused(memberLoan, "txtInrstRate1", "Monthly Interest cannot be more than 6%",
                      "InterestRate, Period FROM dtMtgDetLoan");
}

} // namespace
} // namespace vittaram
