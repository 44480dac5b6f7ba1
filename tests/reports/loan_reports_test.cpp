#include "reports/layout/area_query.h"
#include "reports/loans/loan_measures.h"
#include "reports/loans/loan_reports.h"
#include "reports/report_test.h"
#include "sample/sample.h"
#include "support/noted_figures.h"

#include <QCryptographicHash>

#include <limits>

namespace vittaram {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A monthly group, reported from 5 March to 10 April 2024. Its meeting number n is on the 10th of month n.
class LoanReports : public ReportTest
{
protected:
    LoanReports()
    {
        request.period = {{2024, 3, 5}, {2024, 4, 10}};
        request.groupCode = group;
        db.runScript(R"(
            DELETE FROM tblLuBank;
            INSERT INTO tblLuBank (BankCode, BankName) VALUES ('1', 'Gramin'), ('1', 'Gramin'), ('2', 'Sahakari');
            DELETE FROM tblLuLoanPurpose;
            INSERT INTO tblLuLoanPurpose (pur_code, purpose) VALUES (1, 'Seed'), (2, 'Goats'), (3, 'Goats'), (4, 'Roof'))");
        db.run("UPDATE tblLuBank SET ClientId = ?", request.clientId = 2);
        db.run("INSERT INTO tblLuBank (BankCode, BankName, ClientId) VALUES ('1', 'Of another client', 1)");
    }

    /// Adds a row of the group's given meeting.
    void add(const char* table, int meetingNo, Fields fields = {})
    {
        db.insert(table,
                  fields += {{"GroupCode", group}, {"MtgNo", meetingNo}, {"MtgDate", QDate(2024, meetingNo, 10)}});
    }

    void receive(int meetingNo, int loanNo, const char* bank, double amount, int months, Fields more = {})
    {
        add("dtLoanGp", meetingNo,
            more += {{"LoanNo", loanNo}, {"Institution", bank}, {"Amount", amount}, {"LoanPeriod", months}});
    }

    void lend(int meetingNo, int loanNo, int member, double amount, Fields more = {})
    {
        add("dtMtgDetLoan", meetingNo, more += {{"LoanNo", loanNo}, {"Group_M_Code", member}, {"Amount", amount}});
    }

    void position(int meetingNo, int loanNo, int member, double balance, Fields more = {})
    {
        add("dtMtgDetLoanTxn", meetingNo,
            more += {{"Loan_Ref", loanNo}, {"Group_M_Code", member}, {"Loan_Cl", balance}});
    }

    void repeatPositions()
    {
        for (const QString table : {"dtMtgDetLoanTxn", "dtLoanGpTxn"}) {
            QStringList columns = db.columnsOf(table);
            columns.removeOne("UID");
            db.run(QString("INSERT INTO %1 (%2) SELECT %2 FROM %1").arg(table, columns.join(',')));
        }
    }

    int group = addGroup(db, village, "Uma");
    const int sita = addMember(db, group, "Sita");
    const int gita = addMember(db, group, "Gita");
    const Field closed{"CompletionFlag", true};
};

TEST_F(LoanReports, AGroupLoanIsOneRowHoweverOftenItWasDisbursed)
{
    receive(2, 1, "1", 6000, 3, {{"InstallmentNo", 1}, {"InterestRate", 12}});
    receive(4, 1, "2", 4000, 9, {{"InstallmentNo", 2}});
    receive(3, 2, "2", 0, 3);
    receive(3, 3, "1", 500, 3, {closed});
    receive(5, 4, "1", 500, 3);
    receive(3, 5, "77", 500, 3);
    add("dtLoanGpTxn", 4, {{"LoanNo", 1}, {"Bal_Principal", 9000}});
    add("dtLoanGpTxn", 5,
        {{"LoanNo", 1},
         {"Bal_Principal", 7500},
         {"Bal_Interest", 80},
         {"TD_InterestPaid", 100},
         {"InterestPaid", 20.5}});
    for (const int loanNo : {2, 3, 4, 5})
        add("dtLoanGpTxn", 5, {{"LoanNo", loanNo}});
    repeatPositions();
    group = addGroup(db, village, "Asha");
    receive(3, 1, "1", 100, 12);
    add("dtLoanGpTxn", 3, {{"LoanNo", 1}, {"Bal_Principal", 100}});

    const Sheet& sheet = build(RptGroupLoanOutstanding);
    EXPECT_THAT(shownRows(sheet, 4, 5),
                ElementsAre("Uma|1|10/02/2024|Gramin|10000|3|12|2500|120.5|7500|80|75.00",
                            "Uma|2|10/03/2024|Sahakari|0|3|0|0|0|0|0|FALSE",
                            "Asha|1|10/03/2024|Gramin|100|12|0|0|0|100|0|100.00",
                            "3||||10100|18||2500|120.5|7600|80|75.25", "3||||10100|18||2500|120.5|7600|80|75.25"));
    EXPECT_EQ(sheet.style(4, 9).fontColour, 0xFF0000);
    EXPECT_EQ(sheet.style(5, 9).fontColour, std::nullopt) << "three months of three have passed";
    EXPECT_EQ(sheet.style(7, 16).fill, std::nullopt);
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST_F(LoanReports, SourcesShareWhatWasDisbursedInThePeriod)
{
    receive(3, 1, "1", 0.25, 10);
    receive(4, 1, "1", 0.5, 20);
    receive(4, 2, "2", 0.25, 6);
    receive(5, 3, "2", 900, 6);
    const Sheet& sheet = build(RptGpLoanSource);
    EXPECT_THAT(shownRows(sheet, 4), ElementsAre("Amravan|Belpahar|Chandanpur|Devgaon|Uma|Gramin|2|1|15|75",
                                                 "|||||Sahakari|1|0|6|25", "Total||||||3|1"));
    EXPECT_EQ(sheet.formula(5, 10), "=IF(H6=0,,H5/H6*100)");
}

TEST_F(LoanReports, MembersOweWhatTheirSlotsHoldAtTheLatestMeeting)
{
    const int rita = addMember(db, group, "Rita");
    lend(1, 1, sita, 60.5);
    lend(2, 2, sita, 40);
    lend(1, 3, sita, 999, {closed});
    lend(2, 4, gita, 200.5);
    lend(2, 5, rita, 70);
    add("dtMtg", 4);
    add("dtMtgDet", 4,
        {{"Group_M_Code", sita},
         {"Loan1_No", 1},
         {"Loan2_No", 2},
         {"Loan3_No", 0},
         {"Loan1_CB", 50},
         {"Loan2_CB", 40},
         {"Loan3_CB", {}},
         {"Loan1_RepaidCum", 10.5},
         {"Loan2_int_CB", 2},
         {"Penalty", {}}});
    add("dtMtgDet", 4, {{"Group_M_Code", gita}, {"Loan2_No", 4}, {"Loan2_CB", 200.5}, {"Penalty", 5}});
    add("dtMtgDet", 4, {{"Group_M_Code", rita}, {"Loan1_No", 0}});

    EXPECT_THAT(shownRows(build(RptMemberLoanOutstanding), 4, 4),
                ElementsAre("Devgaon|Uma|1|Sita|2|100.5|12.5|90", "||2|Gita|1|200.5|5|200.5",
                            "SubTotal|||2|3|301|17.5|290.5", "|||2|3|301|17.5|290.5"));
    EXPECT_THAT(shownRows(build(RptMemberLoanOutstandingOld), 4), IsEmpty()) << "no single village is chosen";
    request.area = village;
    EXPECT_THAT(shownRows(build(RptMemberLoanOutstandingOld), 4),
                ElementsAre("Uma|1|Sita|2|100.5|12.5|90", "Uma|2|Gita|1|200.5|5|200.5", "Total||2|3|301|17.5|290.5"));

    add("dtMtg", 5);
    EXPECT_THAT(shownRows(build(RptMemberLoanOutstanding), 4), IsEmpty());
}

TEST_F(LoanReports, TheSummaryMeasuresBothKindsOfLoan)
{
    for (const int meetingNo : {3, 4, 5})
        add("dtMtg", meetingNo);
    receive(1, 1, "1", 600, 2);
    receive(3, 1, "1", 400, 2);
    receive(3, 2, "1", 50, 12, {closed});
    add("dtLoanGpTxn", 3, {{"LoanNo", 1}, {"Paid", 100}, {"Bal_Principal", 900}});
    add("dtLoanGpTxn", 3, {{"LoanNo", 2}, {"Paid", 50}, {"TD_Paid", {}}, {"InterestPaid", 1}, closed});
    add("dtLoanGpTxn", 4,
        {{"LoanNo", 1}, {"TD_Paid", 100}, {"TD_InterestPaid", 9}, {"Bal_Principal", 900}, {"Bal_Interest", 30}});
    addMember(db, group, "Has left", {{"Status", "L"}});
    lend(1, 1, sita, 300);
    lend(5, 2, gita, 80);
    position(3, 1, sita, 250, {{"Loan_Paid", 50}, {"Loan_PaidInt", 6}});
    position(4, 1, sita, 190,
             {{"Loan_Org", 300},
              {"Loan_Op", 250},
              {"Loan_Paid", 60},
              {"Loan_PaidInt", 5},
              {"Loan_ClInt", 11},
              {"Loan_Period", 4}});
    repeatPositions();
    addGroup(db, village, "Without loans");
    group = addGroup(db, village, "Without meetings");
    lend(1, 1, 1, 70);

    const Sheet& sheet = build(RptLoanSummary);
    const QString groupLoans = "3|1050|2|450|2|150|10|1|50|1|1|1|900|30|1|900|1|50";
    EXPECT_THAT(shownRows(sheet, 6, 5),
                ElementsAre("Uma|" + groupLoans + "|2|380|2|||1|110|11|2|110|11||1|190|1|190|0",
                            "Without meetings" + QString(19, '|') + "1|70|0|||0|||0||||||||0",
                            "SubTotal|" + groupLoans + "|3|450|2|0|0|1|110|11|2|110|11|0|1|190|1|190|0|0"));
    EXPECT_EQ(sheet.style(6, 39).fontColour, 0xFF0000);
    EXPECT_EQ(sheet.style(7, 39).fontColour, std::nullopt);
    EXPECT_FALSE(sheet.style(8, 1).bold);
    EXPECT_THAT(mergedRanges(sheet), testing::IsSupersetOf({"F3:W3", "X3:AO3", "Z4:Z5", "AL4:AM4"}));
}

TEST_F(LoanReports, AnOverdueLoanCountsOnceWhenTwoMeetingsShareTheLastDay)
{
    receive(1, 1, "1", 1000, 2);
    lend(1, 1, sita, 300);
    for (const auto& [meetingNo, owed] : {std::pair{3, 250}, {4, 200}}) {
        add("dtMtg", meetingNo);
        add("dtLoanGpTxn", meetingNo, {{"LoanNo", 1}, {"Bal_Principal", 3 * owed}});
        position(meetingNo, 1, sita, owed, {{"Loan_Period", 2}});
    }
    for (const char* table : {"dtMtg", "dtLoanGpTxn", "dtMtgDetLoanTxn"})
        db.run(QString("UPDATE %1 SET MtgDate = ?").arg(table), QDate(2024, 4, 10));

    const Sheet& sheet = build(RptLoanSummary);
    EXPECT_EQ(shownCell(sheet, "T6") + '|' + shownCell(sheet, "U6"), "1|600");
    EXPECT_EQ(shownCell(sheet, "AL6") + '|' + shownCell(sheet, "AM6"), "1|200");
}

/// Loans closed since, whose positions at the period's last meeting were imported under another date or none.
TEST_F(LoanReports, TheSummaryKeepsTheLoansOfThePeriodsLastMeetingWhateverTheirDate)
{
    const auto store = [&](const char* table, Fields fields) { db.insert(table, fields += {{"GroupCode", group}}); };
    add("dtMtg", 4);
    receive(1, 1, "1", 500, 12, {closed});
    store("dtLoanGpTxn", {{"LoanNo", 1},
                          {"MtgNo", 4},
                          {"MtgDate", QDate(2023, 1, 1)},
                          {"Paid", 0},
                          {"TD_Paid", 200},
                          {"TD_InterestPaid", 20},
                          {"Bal_Principal", 300}});
    add("dtLoanGpTxn", 5, {{"LoanNo", 1}, {"Paid", 300}, closed});
    lend(1, 1, sita, 300, {closed});
    store("dtMtgDetLoanTxn", {{"Loan_Ref", 1},
                              {"Group_M_Code", sita},
                              {"MtgNo", 4},
                              {"Loan_Org", 300},
                              {"Loan_Op", 190},
                              {"Loan_Paid", 0},
                              {"Loan_ClInt", 15},
                              {"Loan_Cl", 190}});
    position(5, 1, sita, 0, {{"Loan_Paid", 190}, closed});

    EXPECT_EQ(shownRow(build(RptLoanSummary), 6, 5),
              "Uma|||||1|200|20|0|||1|1|300|0|||0||||2|||1|110|15|0|||1|1|190|||0");
}

/// All that a book holds, a line for each loan and position.
QStringList contentsOf(const LoanBook& book)
{
    const auto date = [](QDate day) { return day.toString(Qt::ISODate); };
    const auto months = [](std::optional<int> count) { return count ? QString::number(*count) : "-"; };
    QStringList lines{QString("last meeting %1 on %2, %3 active")
                          .arg(book.lastMeeting.number ? QString::number(*book.lastMeeting.number) : "none",
                               date(book.lastMeeting.date))
                          .arg(book.activeMembers)};
    for (const LoanBook::Disbursement& loan : book.disbursements) {
        lines += QString("loan %1 on %2: %3 for %4%5%6")
                     .arg(loan.loanNo)
                     .arg(date(loan.date), loan.amount.toString(), months(loan.months), loan.closed ? ", closed" : "",
                          loan.broughtIn ? ", brought in" : "");
    }
    for (const LoanBook::Position& at : book.positions) {
        lines += QString("meeting %1 on %2, loan %3: %4+%5 paid, %6+%7 to date, %8+%9 owed for %10%11%12")
                     .arg(at.meetingNo)
                     .arg(date(at.date))
                     .arg(at.loanNo)
                     .arg(at.paid.toString(), at.interestPaid.toString(), at.paidToDate.toString(),
                          at.interestPaidToDate.toString(), at.balance.toString(), at.interestBalance.toString(),
                          months(at.months), at.closed ? ", closed" : "", at.broughtIn ? ", brought in" : "");
    }
    return lines;
}

TEST_F(LoanReports, BooksReadAtOnceAreThoseReadGroupByGroup)
{
    const auto store = [&](const char* table, Fields fields) { db.insert(table, fields += {{"GroupCode", group}}); };
    const QDate march{2024, 3, 10};

    // Stored out of their order, repeated, without a meeting number, at the last meeting under another date or none.
    for (const int meetingNo : {2, 3, 4})
        add("dtMtg", meetingNo);
    receive(1, 1, "1", 600, 2);
    receive(3, 2, "1", 50, 12, {closed});
    add("dtLoanGpTxn", 4, {{"LoanNo", 1}, {"Paid", 10}, {"Bal_Principal", 490}});
    add("dtLoanGpTxn", 3, {{"LoanNo", 1}, {"Paid", 100}, {"TD_InterestPaid", 4}, {"Bal_Principal", 500}});
    store("dtLoanGpTxn", {{"LoanNo", 2}, {"MtgNo", 4}, {"MtgDate", QDate(2023, 1, 1)}, closed});
    lend(1, 1, sita, 300);
    store("dtMtgDetLoan", {{"LoanNo", 2}, {"Group_M_Code", gita}, {"MtgNo", 0}, {"MtgDate", march}, {"Amount", 80}});
    store("dtMtgDetLoanTxn", {{"Loan_Ref", 1}, {"MtgNo", 4}, {"Loan_Cl", 190}, {"Loan_Period", 6}});
    position(3, 1, sita, 250, {{"Loan_Paid", 50}, {"Loan_Org", 300}, {"Loan_Op", 300}});
    position(1, 1, sita, 300);
    store("dtMtgDetLoanTxn", {{"Loan_Ref", 2}, {"MtgNo", {}}, {"MtgDate", march}, {"Loan_Cl", 80}});
    store("dtMtgDetLoanTxn", {{"Loan_Ref", 2}, {"MtgNo", 0}, {"MtgDate", march}, {"Loan_Cl", 70}});
    repeatPositions();
    position(4, 1, sita, 1);
    const int uma = group;

    // Meeting numbers that are no whole numbers, in the positions or the meetings.
    group = addGroup(db, village, "Asha");
    add("dtMtg", 3);
    lend(3, 1, sita, 100);
    for (const Value& meetingNo : {Value(2.5), Value(3), Value("third")})
        store("dtMtgDetLoanTxn", {{"Loan_Ref", 1}, {"MtgNo", meetingNo}, {"MtgDate", march}});
    group = addGroup(db, village, "Lata");
    store("dtMtg", {{"MtgNo", "third"}, {"MtgDate", march}});
    lend(3, 1, sita, 100);
    position(3, 1, sita, 90);

    // All loans closed, one of them in the period.
    group = addGroup(db, village, "Repaid since");
    add("dtMtg", 3);
    receive(1, 1, "1", 500, 12, {closed});
    add("dtLoanGpTxn", 3, {{"LoanNo", 1}, {"Paid", 500}, closed});
    lend(1, 1, sita, 100, {closed});
    position(3, 1, sita, 0, {{"Loan_Paid", 100}, closed});

    addGroup(db, village, "Without loans");
    group = addGroup(db, village, "Without meetings");
    lend(1, 1, sita, 70);
    addMember(db, group, "Mira");

    const std::vector<int> groupCodes = db.column<int>("SELECT GroupCode FROM tblMstGp ORDER BY GroupCode");
    LoanBooks atOnce(db, request, groupCodes, LoanBooks::Reading::AllAtOnce);
    LoanBooks oneByOne(db, request, groupCodes, LoanBooks::Reading::GroupByGroup);
    for (const int groupCode : groupCodes) {
        const auto [received, given] = oneByOne.take(groupCode);
        const auto [receivedAtOnce, givenAtOnce] = atOnce.take(groupCode);
        EXPECT_EQ(contentsOf(receivedAtOnce), contentsOf(received)) << groupCode;
        EXPECT_EQ(contentsOf(givenAtOnce), contentsOf(given)) << groupCode;
        EXPECT_EQ(contentsOf(atOnce.take(groupCode).given), contentsOf(given)) << "asked again";
    }

    const auto [received, given] = oneByOne.take(uma);
    EXPECT_THAT(contentsOf(received),
                ElementsAre("last meeting 4 on 2024-04-10, 0 active", "loan 1 on 2024-01-10: 600 for 2",
                            "loan 2 on 2024-03-10: 50 for 12, closed",
                            "meeting 3 on 2024-03-10, loan 1: 100+0 paid, 100+4 to date, 500+0 owed for -",
                            "meeting 4 on 2024-04-10, loan 1: 10+0 paid, 10+0 to date, 490+0 owed for -",
                            "meeting 4 on 2023-01-01, loan 2: 0+0 paid, 0+0 to date, 0+0 owed for -, closed"));
    EXPECT_THAT(contentsOf(given),
                ElementsAre("last meeting 4 on 2024-04-10, 2 active", "loan 1 on 2024-01-10: 300 for -",
                            "loan 2 on 2024-03-10: 80 for -, brought in",
                            "meeting 0 on 2024-03-10, loan 2: 0+0 paid, 0+0 to date, 80+0 owed for 0",
                            "meeting 3 on 2024-03-10, loan 1: 50+0 paid, 50+0 to date, 250+0 owed for 0",
                            "meeting 4 on , loan 1: 0+0 paid, 0+0 to date, 190+0 owed for 6"));
}

TEST_F(LoanReports, PurposesGoByTheirText)
{
    EXPECT_THAT(shownRows(build(RptGroupLoanPurpose), 3, 5), ElementsAre("Group Name|Total Loans|Total Amount"));

    lend(3, 1, sita, 0, {{"Loan_Purpose", 1}});
    EXPECT_EQ(shownRow(build(RptGroupLoanPurpose), 8), "%|||||||100|0");

    lend(3, 2, sita, 100.5, {{"Loan_Purpose", 1}});
    lend(4, 3, gita, 200, {{"Loan_Purpose", 2}});
    lend(4, 4, gita, 101.5, {{"Loan_Purpose", 3}});
    lend(5, 5, gita, 900, {{"Loan_Purpose", 4}});
    group = addGroup(db, addArea(db, {"21", "05", "01", "02", "101"}), "Of another state");
    lend(4, 1, 1, 900, {{"Loan_Purpose", 4}});
    EXPECT_THAT(shownRows(build(RptGroupLoanPurpose), 3, 5),
                ElementsAre("Group Name|Total Loans|Total Amount|Goats||Goats||Seed",
                            "|||No|Amount|No|Amount|No|Amount", "Uma|4|402|2|302|||2|101", "1|4|402|2|302|0|0|2|101",
                            "|4|402|2|302|0|0|2|101", "|||50|75|0|0|50|25"));
}

TEST_F(LoanReports, CreditIsSpreadOverAllWhoEverBorrowed)
{
    request.period.from = {2024, 3, 10};
    const int rita = addMember(db, group, "Rita");
    addMember(db, group, "Never borrowed");
    for (const int meetingNo : {3, 4, 5}) {
        add("dtMtg", meetingNo);
        add("dtMtgDet", meetingNo,
            {{"Group_M_Code", sita}, {"Loan1_Repaid", 20}, {"Interest3_Repaid", 2.5}, {"Penalty", {}}});
    }
    lend(2, 1, sita, 100.5);
    lend(3, 2, sita, 50, {closed});
    lend(2, 3, gita, 200.5);
    lend(1, 4, rita, 70, {closed});
    position(4, 1, sita, 60);
    position(4, 2, sita, 0, {closed});
    position(4, 3, gita, 180);
    position(5, 3, gita, 1);
    repeatPositions();

    const Sheet& sheet = build(RptMemCreditDist);
    EXPECT_EQ(shownCell(sheet, "H2") + shownCell(sheet, "H3"), "Old LoansNumber");
    EXPECT_THAT(shownRows(sheet, 4, 4),
                ElementsAre("Devgaon|Uma|1|Sita|1|101|1|50|2|151|45|1|60|25", "||2|Gita|1|201|||1|201||1|180|75",
                            "||3|Rita|||||0|0||0||0", "Total||3||2|301|1|50|3|351|45|2|240"));
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST_F(LoanReports, RepaymentsAddUpAsTheDatabaseAddsThem)
{
    const int other = addGroup(db, village, "Vani");
    const int odd = addGroup(db, village, "Xena");
    for (const int code : {group, other, odd}) {
        const int first = code == group ? sita : addMember(db, code, "Sita");
        const int second = code == group ? gita : addMember(db, code, "Gita");
        const auto repay = [&](const Value& meetingNo, const Value& member, Fields amounts) {
            const int number = meetingNo.toInt();
            amounts += {{"GroupCode", code},
                        {"MtgNo", meetingNo},
                        {"MtgDate", number > 0 ? QDate(2024, number, 10) : QDate(2024, 3, 20)},
                        {"Group_M_Code", member}};
            db.insert("dtMtgDet", amounts);
        };
        for (const int meetingNo : {2, 3, 4, 5})
            repay(meetingNo, first, {{"Loan1_Repaid", 10.1 * code}, {"Interest2_Repaid", 0.3}, {"Penalty", {}}});
        // The opening meeting's repayments were made before the books began.
        repay(0, first, {{"Loan2_Repaid", 1000}});
        repay(3, second, {{"Loan1_Repaid", {}}, {"Loan3_Repaid", 0.1}, {"Interest1_Repaid", 0.2}});
        repay(4, Value(), {{"Loan1_Repaid", 7}});
        db.insert("dtMtgDet", {{"GroupCode", code}, {"MtgNo", 6}, {"Group_M_Code", first}, {"Loan1_Repaid", 5}});
        for (const int member : {first, second})
            db.insert("dtMtgDetLoan", {{"GroupCode", code}, {"Group_M_Code", member}, {"Amount", 100}});
    }
    // A code that is a text or a decimal is a member's code like any other, and never the whole number beside it.
    for (const Value& code : {Value("x"), Value(2.5)}) {
        db.insert("tblMstGpMem", {{"GroupCode", odd}, {"Group_M_Code", code}, {"MemberName", "Xavi"}});
        db.insert("dtMtgDetLoan", {{"GroupCode", odd}, {"Group_M_Code", code}, {"Amount", 100}});
    }
    for (const auto& [meetingNo, member, penalty] :
         {std::tuple(3, Value("x"), 1.0), {4, "x", 2.5}, {4, "y", 9.0}, {3, 2.5, 0.7}, {4, 2, 40.0}, {5, 2.5, 0.2}}) {
        db.insert("dtMtgDet", {{"GroupCode", odd},
                               {"MtgNo", meetingNo},
                               {"MtgDate", QDate(2024, meetingNo, 10)},
                               {"Group_M_Code", member},
                               {"Penalty", penalty}});
    }

    const Sheet& sheet = build(RptMemCreditDist);
    std::vector<Money> shown;
    for (int row = 4; row <= sheet.lastRow(); ++row) {
        if (std::holds_alternative<QString>(sheet.value(row, 7)))
            shown.push_back(Money::fromDouble(std::get<double>(sheet.value(row, 14))));
    }
    const std::vector<Money> grouped = db.column<Money>(R"(
        SELECT (SELECT sum(ifnull(Loan1_Repaid, 0) + ifnull(Loan2_Repaid, 0) + ifnull(Loan3_Repaid, 0)
                           + ifnull(Interest1_Repaid, 0) + ifnull(Interest2_Repaid, 0) + ifnull(Interest3_Repaid, 0)
                           + ifnull(Penalty, 0))
                FROM dtMtgDet d WHERE d.GroupCode = m.GroupCode AND d.Group_M_Code = m.Group_M_Code
                    AND MtgDate BETWEEN ? AND ? AND MtgNo IS NOT 0)
        FROM tblMstGpMem m JOIN tblMstGp g USING (GroupCode)
        ORDER BY g.Group_Name, m.Group_M_Code)",
                                                        request.period.from, request.period.to);
    EXPECT_EQ(shown, grouped);
    EXPECT_EQ(shown.size(), 8);
    EXPECT_EQ(shown.back(), 3.5_rs);
}

TEST_F(LoanReports, OldAndNewLoansAreCountedAsTheDatabaseGroupsThem)
{
    const int odd = addGroup(db, village, "Xena");
    addGroup(db, village, "Wani");
    const int sitaInXena = addMember(db, odd, "Sita");
    addMember(db, odd, "Never borrowed");
    for (const Value& code : {Value("x"), Value(2.5)})
        db.insert("tblMstGpMem", {{"GroupCode", odd}, {"Group_M_Code", code}, {"MemberName", "Xavi"}});
    const auto loan = [&](int code, const Value& member, const Value& meetingNo, const Value& date, const Value& amount,
                          const Value& closed = false) {
        db.insert("dtMtgDetLoan", {{"GroupCode", code},
                                   {"Group_M_Code", member},
                                   {"MtgNo", meetingNo},
                                   {"MtgDate", date},
                                   {"Amount", amount},
                                   {"CompletionFlag", closed}});
    };
    const QDate before(2024, 1, 10);
    const QDate within(2024, 4, 1);
    // Read first, so that the next member's loans come after a code beyond theirs.
    loan(group, addMember(db, group, "Rita"), 1, before, 25);
    for (const auto& [code, member] : {std::pair(group, Value(sita)), {group, gita}, {odd, sitaInXena}, {odd, "x"}}) {
        loan(code, member, 1, before, 100.1);
        loan(code, member, 2, before, 50, true);
        loan(code, member, 2, before, 70, Value());
        loan(code, member, 3, within, 200.2);
        loan(code, member, 3, within, Value());
    }
    // Brought into the opening meeting: old when dated by the period's end, and never new.
    loan(group, sita, 0, within, 30);
    loan(group, gita, 0, QDate(2024, 5, 1), 40);
    loan(group, sita, Value(), within, 5);
    loan(group, gita, 3, Value(), 6);
    loan(odd, 2.5, 3, within, "12.5");
    loan(odd, 2.5, 3, within, 1.5, "True");
    loan(odd, Value(), 3, within, 9);
    loan(odd, 77, 3, within, 9);

    const Sheet& sheet = build(RptMemCreditDist);
    using Figures = std::vector<std::optional<double>>;
    std::vector<Figures> shown;
    for (int row = 4; row <= sheet.lastRow(); ++row) {
        if (!std::holds_alternative<QString>(sheet.value(row, 7)))
            continue;
        Figures figures;
        for (int column = 8; column <= 13; ++column) {
            const CellValue value = sheet.value(row, column);
            const auto* figure = std::get_if<double>(&value);
            figures.push_back(figure ? std::optional(*figure) : std::nullopt);
        }
        shown.push_back(figures);
    }
    std::vector<Figures> grouped;
    const auto figure = [](const Value& value) {
        const auto amount = value.as<std::optional<Money>>();
        return amount ? std::optional(amount->toDouble()) : std::nullopt;
    };
    for (const Row& member : db.all(R"(
            SELECT OldLoans, OldAmount, NewLoans, NewAmount
            FROM (SELECT GroupCode, Group_M_Code, nullif(sum(IsOld), 0) AS OldLoans,
                         sum(CASE WHEN IsOld THEN Amount END) AS OldAmount, nullif(sum(IsNew), 0) AS NewLoans,
                         sum(CASE WHEN IsNew THEN Amount END) AS NewAmount
                  FROM (SELECT GroupCode, Group_M_Code, Amount,
                               (MtgDate < ?1 OR (MtgNo IS 0 AND MtgDate <= ?2)) AND NOT ifnull(CompletionFlag, 0) AS IsOld,
                               MtgDate BETWEEN ?1 AND ?2 AND MtgNo IS NOT 0 AS IsNew
                        FROM dtMtgDetLoan)
                  GROUP BY GroupCode, Group_M_Code) lent
            JOIN tblMstGpMem m USING (GroupCode, Group_M_Code) JOIN tblMstGp g USING (GroupCode)
            ORDER BY g.Group_Name, m.Group_M_Code)",
                                    request.period.from, request.period.to)) {
        const Value& oldLoans = member.values()[0];
        const Value& newLoans = member.values()[2];
        grouped.push_back({figure(oldLoans), figure(member["OldAmount"]), figure(newLoans), figure(member["NewAmount"]),
                           static_cast<double>(oldLoans.toInt64() + newLoans.toInt64()),
                           (member.money("OldAmount") + member.money("NewAmount")).toDouble()});
    }
    EXPECT_EQ(shown, grouped);
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown.front(), Figures({3, 200.1, 3, 205.2, 6, 405.3}));
    EXPECT_EQ(shown.at(2), Figures({1, 25, {}, {}, 1, 25}));
    EXPECT_EQ(shown.at(4), Figures({{}, {}, 2, 14, 2, 14}));
}

TEST_F(LoanReports, BalancesAreThoseOfEachMembersOpenPositionsAtTheLastMeeting)
{
    const int odd = addGroup(db, village, "Xena");
    const int idle = addGroup(db, village, "Wani");
    for (const int code : {group, odd, idle}) {
        const auto place = [&](int meetingNo, const Value& member, const Value& loanNo, const Value& balance,
                               Fields more = {}) {
            db.insert("dtMtgDetLoanTxn", more += {{"GroupCode", code},
                                                  {"MtgNo", meetingNo},
                                                  {"MtgDate", QDate(2024, meetingNo, 10)},
                                                  {"Group_M_Code", member},
                                                  {"Loan_Ref", loanNo},
                                                  {"Loan_Cl", balance}});
        };
        const int first = code == group ? sita : addMember(db, code, "Sita");
        const int second = code == group ? gita : addMember(db, code, "Gita");
        for (const int member : {first, second})
            db.insert("dtMtgDetLoan", {{"GroupCode", code}, {"Group_M_Code", member}, {"Amount", 100}});
        // The group that did not meet in the period owes nothing at its last meeting of it.
        for (const int meetingNo : code == idle ? std::vector{1, 6} : std::vector{1, 3, 4})
            db.insert("dtMtg", {{"GroupCode", code}, {"MtgNo", meetingNo}, {"MtgDate", QDate(2024, meetingNo, 10)}});
        place(3, first, 1, 80);
        place(4, first, 1, 60.25);
        place(4, first, 2, 0, {closed});
        place(4, first, 3, {});
        place(4, second, 4, 30);
        place(4, Value(), 5, 11);
        place(4, first, Value(), 12);
        place(6, second, 4, 25);
    }
    // Codes that are a text or a decimal, beside a whole one.
    for (const auto& [code, loanNo] : {std::pair(Value("x"), 8), {2.5, 10}}) {
        db.insert("tblMstGpMem", {{"GroupCode", odd}, {"Group_M_Code", code}, {"MemberName", "Xavi"}});
        db.insert("dtMtgDetLoan", {{"GroupCode", odd}, {"Group_M_Code", code}, {"Amount", 100}});
        db.insert("dtMtgDetLoanTxn",
                  {{"GroupCode", odd}, {"MtgNo", 4}, {"Group_M_Code", code}, {"Loan_Ref", loanNo}, {"Loan_Cl", 7.5}});
    }
    db.insert("dtMtgDetLoanTxn",
              {{"GroupCode", odd}, {"MtgNo", 4}, {"Group_M_Code", 2}, {"Loan_Ref", 9}, {"Loan_Cl", 40}});
    repeatPositions();

    const Sheet& sheet = build(RptMemCreditDist);
    std::vector<std::pair<qint64, std::optional<Money>>> shown;
    for (int row = 4; row <= sheet.lastRow(); ++row) {
        if (!std::holds_alternative<QString>(sheet.value(row, 7)))
            continue;
        const CellValue value = sheet.value(row, 16);
        const auto* balance = std::get_if<double>(&value);
        shown.emplace_back(static_cast<qint64>(std::get<double>(sheet.value(row, 15))),
                           balance ? std::optional(Money::fromDouble(*balance)) : std::nullopt);
    }
    const QString owed = "FROM dtMtgDetLoanTxn t WHERE t.GroupCode = m.GroupCode AND t.Group_M_Code = m.Group_M_Code "
                         "AND NOT ifnull(CompletionFlag, 0) AND "
                         + isNoRepeat
                         + " AND MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = m.GroupCode "
                           "AND MtgDate BETWEEN ?1 AND ?2)";
    const std::vector<Row> expected = db.all(QString(R"(
        SELECT (SELECT count(Loan_Ref) %1) AS OpenLoans, (SELECT sum(Loan_Cl) %1) AS Balance
        FROM tblMstGpMem m JOIN tblMstGp g USING (GroupCode)
        WHERE EXISTS (SELECT * FROM dtMtgDetLoan l WHERE l.GroupCode = m.GroupCode AND l.Group_M_Code = m.Group_M_Code)
        ORDER BY g.Group_Name, m.Group_M_Code)")
                                                 .arg(owed),
                                             request.period.from, request.period.to);
    std::vector<std::pair<qint64, std::optional<Money>>> joined;
    for (const Row& member : expected)
        joined.emplace_back(member.int64("OpenLoans"), member.optional<Money>("Balance"));
    EXPECT_EQ(shown, joined);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown.front(), std::pair(qint64{2}, std::optional(60.25_rs)));
    EXPECT_EQ(shown.at(2), std::pair(qint64{0}, std::optional<Money>()));
    EXPECT_EQ(shown.back(), std::pair(qint64{1}, std::optional(7.5_rs)));
}

TEST_F(LoanReports, RepaymentsThatAddUpToNoNumberShowNone)
{
    constexpr double endless = std::numeric_limits<double>::infinity();
    for (const auto& [meetingNo, repaid] : {std::pair(3, endless), {4, -endless}}) {
        add("dtMtg", meetingNo);
        add("dtMtgDet", meetingNo, {{"Group_M_Code", sita}, {"Loan1_Repaid", repaid}});
    }
    lend(2, 1, sita, 100);

    EXPECT_THAT(shownRows(build(RptMemCreditDist), 4, 4),
                ElementsAre("Devgaon|Uma|1|Sita|1|100|||1|100||0||0", "Total||1||1|100|0|0|1|100|0|0|0"));
}

TEST_F(LoanReports, AnAreaListWithoutEntriesSelectsNothing)
{
    receive(3, 1, "1", 100, 12);
    add("dtLoanGpTxn", 3, {{"LoanNo", 1}});
    lend(3, 1, sita, 100, {{"Loan_Purpose", 1}});
    add("dtMtg", 3);
    add("dtMtgDet", 3, {{"Group_M_Code", sita}, {"Loan1_No", 1}});
    for (const auto builder : {RptGroupLoanOutstanding, RptMemberLoanOutstanding, RptLoanSummary, RptGroupLoanPurpose,
                               RptMemCreditDist, RptGpLoanSource}) {
        request.area.block = allCode;
        EXPECT_EQ(shownRows(build(builder)).filter("Uma").size(), 1);
        request.area.block.clear();
        EXPECT_THAT(shownRows(build(builder)).filter("Uma"), IsEmpty());
    }
}

TEST_F(LoanReports, TheRegisterWorksOutEachTypeOfLoan)
{
    const int namesake = addMember(db, group, "Sita");
    const std::tuple<int, const char*, double, int, double> loans[] = {
        {sita, "Flat", 2, 10, 10000}, {namesake, "Reducing", 1.5, 2, 6000}, {sita, "EMI", 2, 10, 10000},
        {gita, "EMI", 0, 2, 5000},    {gita, "Other", 2, 0, 10000},
    };
    add("dtMtg", 4);
    int loanNo = 0;
    for (const auto& [member, type, rate, months, balance] : loans) {
        lend(3, ++loanNo, member, 10000,
             {{"LoanType", type}, {"InterestRate", rate}, {"Period", months}, {"Loan_Purpose", 1}});
        position(4, loanNo, member, balance, {{"Loan_Org", 10000}, {"Loan_Paid", 10000 - balance}});
    }
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_ClInt = 150 WHERE Loan_Ref = 2");
    repeatPositions();

    const Sheet& sheet = build(RptLoanRegister);
    EXPECT_EQ(shownRow(sheet, 5), "Loan Report for the month of:June , 2024");
    EXPECT_THAT(shownRows(sheet, 9),
                ElementsAre("Gita|4|10000|2|0|0|Seed|5000|0|5000|0|5000|0|5000|0", "|5|10000|0|2||Seed|0||0|0|10000|0",
                            "Sita|1|10000|10|2|2000|Seed|1000|200|0|0|10000|2000",
                            "|3|10000|10|2|1133|Seed|913|200|0|0|10000|1133",
                            "Sita|2|10000|2|1.5|300|Seed|5000|90|4000|150|6000|150|6000|90"));
    EXPECT_THAT(mergedRanges(sheet), Contains("A11:A12"));
}

TEST_F(LoanReports, TheRegisterNotesAFigureThatIsNoNumberWhereItWorksOutTheInstalments)
{
    // A repayment counts the repayments made, and a rate and the instalments work out the interest, where a text would
    // read as 0.
    const std::pair<QString, Value> cases[] = {{"Loan_Paid", "lots"}, {"InterestRate", "two"}, {"Period", "ten"}};
    add("dtMtg", 4);
    for (const auto& [column, stored] : cases) {
        SCOPED_TRACE(column.toStdString());
        db.run("DELETE FROM dtMtgDetLoan");
        db.run("DELETE FROM dtMtgDetLoanTxn");
        const auto figure = [&](const QString& name, Value sound) { return name == column ? stored : sound; };
        lend(3, 1, sita, 10000,
             {{"LoanType", "Flat"},
              {"InterestRate", figure("InterestRate", 2)},
              {"Period", figure("Period", 10)},
              {"Loan_Purpose", 1}});
        position(3, 1, sita, 9000, {{"Loan_Paid", figure("Loan_Paid", 1000)}});
        position(4, 1, sita, 9000, {{"Loan_Org", 10000}, {"Loan_Paid", 0}});
        FigureFaults faults;
        {
            const FiguresNotedIn noted(db, faults);
            build(RptLoanRegister);
        }
        ASSERT_FALSE(faults.isEmpty());
        EXPECT_EQ(shownFigure(faults.first().stored), shownFigure(stored));
    }
}

TEST_F(LoanReports, TheTermsOfALoanThatAreNoNumberAreNamed)
{
    // A text in a loan's terms shows as the number that it begins with, or as 0, where it is not noted.
    struct Case {
        const char* report;
        std::function<ReportOutcome(Database&, const ReportRequest&)> builder;
        QString column;
        const char* table;
    };
    const Case cases[] = {
        {"group loans", RptGroupLoanOutstanding, "LoanPeriod", "dtLoanGp"},
        {"group loans", RptGroupLoanOutstanding, "InterestRate", "dtLoanGp"},
        {"loan register", RptLoanRegister, "Period", "dtMtgDetLoan"},
        {"loan register", RptLoanRegister, "InterestRate", "dtMtgDetLoan"},
    };
    add("dtMtg", 4);
    for (const auto& [report, builder, column, table] : cases) {
        SCOPED_TRACE(QString("%1, %2").arg(report, column).toStdString());
        for (const char* emptied : {"dtLoanGp", "dtLoanGpTxn", "dtMtgDetLoan", "dtMtgDetLoanTxn"})
            db.run(QString("DELETE FROM %1").arg(emptied));
        const auto term = [&](const QString& name, Value sound) { return name == column ? Value("9 or so") : sound; };
        receive(3, 1, "1", 6000, 0,
                {{"LoanPeriod", term("LoanPeriod", 12)}, {"InterestRate", term("InterestRate", 12)}});
        add("dtLoanGpTxn", 3, {{"LoanNo", 1}, {"Bal_Principal", 6000}});
        lend(3, 1, sita, 10000,
             {{"LoanType", "Flat"},
              {"InterestRate", term("InterestRate", 2)},
              {"Period", term("Period", 10)},
              {"Loan_Purpose", 1}});
        position(4, 1, sita, 9000, {{"Loan_Org", 10000}, {"Loan_Paid", 1000}});
        EXPECT_THAT(firstNotedFigure(db, [&] { build(builder); }).toStdString(),
                    testing::HasSubstr(QString("%1 of %2 is \"9 or so\"").arg(column, table).toStdString()));
    }
}

TEST_F(LoanReports, OnlyTheLoansOfTheMembersShownAreRead)
{
    // Gita's loan of "lots" counts only where her row is shown: at the group's latest meeting, in the period, with a
    // loan in her slots.
    lend(2, 1, sita, 100);
    add("dtMtgDetLoan", 2, {{"LoanNo", 2}, {"Group_M_Code", gita}, {"Amount", "lots"}});
    add("dtMtg", 5);
    add("dtMtgDet", 5, {{"Group_M_Code", sita}, {"Loan1_No", 1}, {"Loan1_CB", 100}});
    add("dtMtgDet", 5, {{"Group_M_Code", gita}, {"Loan1_No", 2}, {"Loan1_CB", 100}});
    const auto shownAndNoted = [&] {
        FigureFaults faults;
        const FiguresNotedIn noted(db, faults);
        const QStringList rows = shownRows(build(RptMemberLoanOutstanding), 4, 4);
        return std::pair(rows, faults);
    };

    const auto [outsideRows, outsideNoted] = shownAndNoted();
    EXPECT_THAT(outsideRows, IsEmpty());
    EXPECT_TRUE(outsideNoted.isEmpty()) << "the latest meeting lies after the period";

    db.run("DELETE FROM dtMtg WHERE MtgNo = 5");
    db.run("UPDATE dtMtgDet SET MtgNo = 4, MtgDate = ?", QDate(2024, 4, 10));
    add("dtMtg", 4);
    db.run("UPDATE dtMtgDet SET Loan1_No = 0, Loan1_CB = 0 WHERE Group_M_Code = ?", gita);
    const auto [sitaRows, sitaNoted] = shownAndNoted();
    EXPECT_THAT(sitaRows, Contains("Devgaon|Uma|1|Sita|1|100|0|100"));
    EXPECT_TRUE(sitaNoted.isEmpty()) << "Gita's slots are empty";

    db.run("UPDATE dtMtgDet SET Loan1_No = 2, Loan1_CB = 100 WHERE Group_M_Code = ?", gita);
    const auto [bothRows, bothNoted] = shownAndNoted();
    ASSERT_FALSE(bothNoted.isEmpty());
    EXPECT_EQ(shownFigure(bothNoted.first().stored), "\"lots\"");
}

TEST_F(LoanReports, TheStatementChargesADueLoanTwice)
{
    EXPECT_EQ(std::get<NoReport>(RptDKPN2(db, request)).message, "No record exists");

    db.run("UPDATE tblMstGp SET BankCode = '1', Bank_AccNo = '007', SHGCode = '0501'");
    db.run("DELETE FROM dkpnlabels WHERE field = 'groupcode'");
    add("dtMtg", 4, {{"Flag_Open", "C"}, {"ClBal", 75.5}});
    add("dtMtgDet", 4, {{"Group_M_Code", sita}, {"MemberName", "Sita"}});
    add("dtMtgDet", 4, {{"Group_M_Code", gita}, {"MemberName", "Gita"}});
    lend(1, 1, sita, 1000, {{"Period", 3}, {"InterestRate", 2}});
    lend(4, 2, sita, 500, {{"Period", 3}, {"InterestRate", 2}});
    lend(4, 3, gita, 500);
    position(4, 1, sita, 400, {{"IntAccruedcl", 7.5}});
    position(4, 2, sita, 500);
    repeatPositions();

    const Sheet& sheet = build(RptDKPN2);
    EXPECT_EQ(shownRow(sheet, 1), "Date|15/Jun/2024||Group Name|Uma||Bank|Gramin");
    EXPECT_EQ(shownCell(sheet, "B3") + ' ' + shownCell(sheet, "H3"), "5 007");
    EXPECT_EQ(shownCell(sheet, "A4"), "");
    EXPECT_THAT(shownRows(sheet, 9), ElementsAre("1|Sita|1|400|7.50|400|16.00|400|23.5|-1", "||2|500|0.00||10.00||10|2",
                                                 "2|Gita", "|Total||900|7.50|400|26.00|400"));

    const std::tuple<const char*, std::optional<int>, QString> schedules[] = {
        {"W", {}, "18/Apr/2024 4.00 -2 11"},
        {"F", 1, "24/Apr/2024 8.00 -4 2"},
        {"", {}, "30/May/2024 16.00 -1 2"},
    };
    for (const auto& [frequency, week, expected] : schedules) {
        db.run("UPDATE tblMstGp SET MeetingFrequency = ?, MtgFreq = ?, MtgFreqValue = 4", frequency, week);
        QStringList shown;
        build(RptDKPN2);
        for (const char* address : {"B2", "G9", "J9", "J10"})
            shown << shownCell(workbook.sheet(), address);
        EXPECT_EQ(shown.join(' '), expected);
    }
}

/// Sample books of enough groups to be read from the whole tables, as a district's are, give the summary that they
/// gave when it was last seen to be right, to the cell and its style.
TEST(SampleLoanSummary, StaysTheSameToTheCell)
{
    TestInstallation installation;
    fillSample(installation.context(), {110, 3, 15});
    ReportRequest request(installation.context());
    request.period = {request.today.addYears(-1), request.today};
    ASSERT_TRUE(readsWholeTables(installation.db(), 110));

    const Workbook workbook = std::get<Workbook>(ReportOutcome(RptLoanSummary(installation.db(), request)));
    EXPECT_GT(workbook.sheet().lastRow(), 110);
    EXPECT_EQ(QString(QCryptographicHash::hash(writtenCellsXml(workbook), QCryptographicHash::Sha256).toHex()),
              "79dfe48323fdd35f5f73385a1b53f531f4a4d32c633d069c9dee8abc51b04705");
}

} // namespace vittaram
