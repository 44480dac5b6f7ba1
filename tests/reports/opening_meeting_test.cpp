#include "meetings/entry/group_loans.h"
#include "meetings/entry/member_loans.h"
#include "meetings/generation.h"
#include "reports/loans/loan_reports.h"
#include "reports/report_test.h"
#include "reports/standard/standard_reports.h"

#include <functional>

namespace vittaram {

namespace {

using Builder = std::function<ReportOutcome(Database&, const ReportRequest&)>;

/// What a block of cells such as "H6:J6" shows, row after row, joined by "|".
QString shownCells(const Sheet& sheet, const QString& address)
{
    const CellBlock block = CellBlock::parse(address);
    QStringList cells;
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column)
            cells << sheet.text(row, column);
    }
    return cells.join('|');
}

} // namespace

/// A monthly group of three, kept through generation and posting, whose books begin with its opening meeting of
/// 5 January 2024. That meeting brings in 600 of saving from each member, a loan of 1,000 to Asha of which she had
/// repaid 400, and a bank loan of 20,000 of which the group had repaid 5,000. The reports cover January.
class BroughtIn : public ReportTest
{
protected:
    enum Member { Asha = 1, Bina, Chanda };

    BroughtIn()
    {
        for (const char* name : {"Asha", "Bina", "Chanda"})
            addMember(db, group, name);
        bringIn();
        request.period = Period::month(2024, 1);
        request.firstMonth = {1, 2024, "2024"};
        request.groupCode = group;
    }

    MeetingBook book(int number) { return {db, context.clock, group, number}; }

    /// A regular meeting, posted as generated.
    MeetingBook meet(int number, QDate day)
    {
        closeMeetings(db, group);
        GenerateMeeting(context, group, {number, day});
        MeetingBook meeting = book(number);
        meeting.post();
        return meeting;
    }

    MemberLoan loanOf(Money amount)
    {
        return {.amount = amount,
                .months = 10,
                .monthlyRate = 2,
                .purposeCode = loanPurposeChoices(db, context.gClientID).front().code.toInt()};
    }

    void bringIn()
    {
        GenerateMeeting(context, group, {0, QDate(2024, 1, 5), 12});
        MeetingBook opening = book(0);
        for (MeetingMember& member : opening.meeting().members) {
            member.compulsory = 600_rs;
            member.meetingsAttended = 12;
        }
        opening.post();
        bringInLoans(opening, Asha, {loanOf(1000_rs)});
        repayMemberLoans(opening, Asha, {{{{400_rs, 0_rs}}}});
        SaveNewGroupLoan(opening, {.loanNo = 1,
                                   .institution = lenderChoices(db, context.gClientID).front().code,
                                   .sanctioned = 20000_rs,
                                   .amount = 20000_rs,
                                   .months = 36,
                                   .yearlyRate = 12,
                                   .interest = groupLoanInterest(20000_rs, 12, 36),
                                   .mode = paymentMode::cash,
                                   .taken = QDate(2023, 7, 1)});
        repayGroupLoan(opening, 1, {5000_rs, 0_rs, paymentMode::cash, QDate(2024, 1, 5)});
    }

    /// Asha repays the 600 that she owes with 10 of interest, and the group the 15,000 that it owes with 150.
    void closeBroughtInLoans(MeetingBook& meeting)
    {
        repayMemberLoans(meeting, Asha, {{{{600_rs, 10_rs}}}});
        repayGroupLoan(meeting, 1, {15000_rs, 150_rs, paymentMode::cash, meeting.meeting().date});
    }

    Context& context = installation.context();
    const int group = addGroup(db, village, "Ujala");
};

/// On 20 January Asha and Bina save 50 each and Chanda stays away; Asha repays 100 with 10 of interest, Bina borrows
/// 500, and the group repays 1,000 of the bank loan with 150 of interest.
class OpeningMeeting : public BroughtIn
{
protected:
    OpeningMeeting()
    {
        closeMeetings(db, group);
        GenerateMeeting(context, group, {1, QDate(2024, 1, 20)});
        MeetingBook regular = book(1);
        MeetingMember& chanda = regular.meeting().member(Chanda);
        chanda.attendance = absentMark;
        chanda.compulsory = {};
        regular.post();
        repayMemberLoans(regular, Asha, {{{{100_rs, 10_rs}}}});
        lendToMember(regular, Bina, loanOf(500_rs));
        repayGroupLoan(regular, 1, {1000_rs, 150_rs, paymentMode::cash, QDate(2024, 1, 20)});
    }
};

TEST_F(OpeningMeeting, APeriodCountsWhatHappenedInItAndBalancesKeepWhatWasBroughtIn)
{
    const struct {
        const char* figures;
        Builder builder;
        const char* cells;
        QString shown;
    } cases[] = {
        {"members who saved", RptMemSavingMonthly, "E4:H4", "Ujala|3|2|67"},
        {"saving in the period, the opening meeting's included", RptCumSaving, "A4:F4", "1|Asha|650|0|650|325"},
        {"bank loans taken and new", RptLoanSummary, "F6:I6", "1|20000||"},
        {"bank loans repaid to date and in the period", RptLoanSummary, "J6:O6", "1|6000|150|1|6000|150"},
        {"bank loans outstanding", RptLoanSummary, "Q6:R6", "1|14000"},
        {"member loans taken and new", RptLoanSummary, "X6:AB6", "2|1500|3|1|500"},
        {"member loans repaid to date and in the period", RptLoanSummary, "AC6:AH6", "2|500|10|1|100|10"},
        {"member loans outstanding", RptLoanSummary, "AJ6:AK6", "2|1000"},
        {"an old loan and its repayment", RptMemCreditDist, "H4:P4", "1|1000|||1|1000|110|1|500"},
        {"a new loan", RptMemCreditDist, "H5:P5", "||1|500|1|500|0|1|500"},
        {"loans by purpose", RptGroupLoanPurpose, "F5:I5", "1|500|1|500"},
        {"bank loans taken in the period", RptGroupLoanOutstanding, "E4:F4", "|"},
        {"bank loans by lender", RptGpLoanSource, "E4:H4", "|||"},
        {"loans per member", RptTotLoansPerMem, "E4:G4", "Ujala|3|2"},
        {"saving and loans to date", RptAvgSavingMember, "F4:I4", "1|Asha|650|1000"},
        {"open bank loans", RptRatioFunds, "H4", "20000.00"},
    };
    for (const auto& [figures, builder, cells, shown] : cases)
        EXPECT_EQ(shownCells(build(builder), cells), shown) << figures << " in " << cells;
}

TEST_F(OpeningMeeting, APurposeOnlyOfLoansBroughtInHasNoColumns)
{
    const Choices purposes = loanPurposeChoices(db, context.gClientID);
    db.run("UPDATE dtMtgDetLoan SET Loan_Purpose = ? WHERE MtgNo = 0", purposes.back().code.toInt());
    EXPECT_EQ(shownCells(build(RptGroupLoanPurpose), "H3:J3"), purposes.front().name + "||");
}

/// The loan was taken on 1 July 2023, before the books began: it is outstanding from then, and it is overdue by the
/// months since then.
TEST_F(OpeningMeeting, ABankLoanBroughtInIsOutstandingFromTheDayItWasTaken)
{
    request.period = {{2023, 7, 1}, {2023, 7, 31}};
    const Sheet& sheet = build(RptGroupLoanOutstanding);
    EXPECT_EQ(shownCells(sheet, "E4:G4"), "Ujala|1|01/07/2023");
    EXPECT_EQ(shownCells(sheet, "I4:N4"), "20000|36|12|6000|150|14000");
    EXPECT_FALSE(sheet.style(4, 5).bold);

    db.run("UPDATE dtLoanGp SET LoanPeriod = 9");
    EXPECT_TRUE(build(RptGroupLoanOutstanding).style(4, 5).bold) << "nine months after 1 July 2023 have passed";
    request.period = Period::month(2024, 1);
    EXPECT_EQ(shownCells(build(RptLoanSummary), "T6:U6"), "1|14000") << "bank loans overdue";

    db.run("UPDATE dtLoanGp SET Date_LoanTaken = NULL");
    EXPECT_EQ(shownCells(build(RptGroupLoanOutstanding), "E4:G4"), "Ujala|1|05/01/2024")
        << "without the day it was taken, the loan stands at the meeting that brought it in";
}

TEST_F(OpeningMeeting, APeriodThatHoldsTheOpeningMeetingAloneRepaidNothing)
{
    request.period = {{2024, 1, 1}, {2024, 1, 10}};
    const Sheet& summary = build(RptLoanSummary);
    EXPECT_EQ(shownCells(summary, "J6:W6"), "1|5000|0|0|||1|1|15000|7200|||0|");
    EXPECT_EQ(shownCells(summary, "AC6:AO6"), "1|400|0|0|||1|1|600|||0|");
    EXPECT_EQ(shownCells(build(RptMemCreditDist), "H4:P4"), "1|1000|||1|1000||1|600");
}

/// Loans that were given before the period and are closed by now still have the period's repayments to show.
TEST_F(BroughtIn, TheMonthThatClosesALoanShowsItsRepayment)
{
    MeetingBook january = meet(1, {2024, 1, 20});
    closeBroughtInLoans(january);
    const Sheet& summary = build(RptLoanSummary);
    EXPECT_EQ(shownCells(summary, "E6:W6"), "Ujala|||||1|20000|150|1|20000|150|||||||0|");
    EXPECT_EQ(shownCells(summary, "X6:AO6"), "||3|||1|1000|10|1|600|10||||||0|");
    EXPECT_EQ(shownCells(summary, "E7:O7"), "SubTotal|0|0|0|0|1|20000|150|1|20000|150");

    lendToMember(january, Bina, loanOf(500_rs));
    MeetingBook february = meet(2, {2024, 2, 20});
    repayMemberLoans(february, Bina, {{{{500_rs, 10_rs}}}});
    request.period = Period::month(2024, 2);
    const Sheet& next = build(RptLoanSummary);
    EXPECT_EQ(shownCells(next, "E6:W6"), "Ujala" + QString(18, '|')) << "no bank loan was open in February";
    EXPECT_EQ(shownCells(next, "X6:AO6"), "||3|||1|500|10|1|500|10||||||0|");
}

} // namespace vittaram
