#include "data/transaction.h"
#include "reports/report_test.h"
#include "reports/standard/standard_reports.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

class StandardReports : public ReportTest
{
protected:
    void addRow(const QString& table, int group, Fields fields)
    {
        fields.push_back({"GroupCode", group});
        db.insert(table, fields);
    }

    void addMeeting(int group, int number, QDate date, const Value& cash, const Value& bank = 0)
    {
        addRow("dtMtg", group, {{"MtgNo", number}, {"MtgDate", date}, {"ClBal", cash}});
        addRow("Financial_Transactions", group, {{"MtgNo", number}, {"ClosingBalance", bank}});
    }

    /// Meeting n is held on the 10th of month n of 2024.
    void addMemberRow(int group, int meeting, int member, const QString& name, Fields fields)
    {
        fields.insert(fields.end(), {{"MtgNo", meeting},
                                     {"MtgDate", QDate(2024, meeting, 10)},
                                     {"Group_M_Code", member},
                                     {"MemberName", name}});
        addRow("dtMtgDet", group, fields);
    }

    void addLoans(int group, int member, int count, Money amount = 100_rs)
    {
        while (count-- > 0)
            addRow("dtMtgDetLoan", group, {{"LoanNo", ++m_lastLoan}, {"Group_M_Code", member}, {"Amount", amount}});
    }

    int addGroupOf(int members, const QString& name)
    {
        const int group = addGroup(db, village, name);
        while (members-- > 0)
            addMember(db, group, "Member");
        return group;
    }

private:
    int m_lastLoan = 0;
};

TEST_F(StandardReports, AgeGoesByCalendarMonths)
{
    for (const QDate formed : {QDate(2025, 1, 1), QDate(2023, 7, 1), QDate(2023, 6, 30), QDate(2022, 6, 30),
                               QDate(2021, 6, 30), QDate(2019, 7, 1), QDate(2019, 6, 30), QDate()})
        addGroup(db, village, formed.toString(), {{"Group_FormationDt", formed}});
    request.areaNames.state = "J&K";

    const Sheet& sheet = build(RptAgeProfile);
    EXPECT_THAT(shownRows(sheet, 4, 4), ElementsAre("||< 1 Yr|1 Yr- 2 Yr|2 Yr- 3 Yr|3 Yr- 5 Yr|Above 5 Yr",
                                                    "Devgaon|8|2|1|1|2|1", "1|8|2|1|1|2|1", "1|8|2|1|1|2|1"));
    EXPECT_EQ(sheet.page().centreHeader.coded(), "&B&12 Age Profile break up of SHGs as on 15/06/2024\nState:J&&K");
}

TEST_F(StandardReports, BankersOfOneNameKeepTheirOwnShares)
{
    addGroup(db, addArea(db, {"20", "05", "01", "02", "102"}, {.village = "Without a bank"}), "Unbanked");
    EXPECT_THAT(shownRows(build(RptSHGBankers), 3), ElementsAre("District|Block|Panchayat|Village"));

    db.run("INSERT INTO tblLuBank (BankCode, BankName, ClientId) "
           "VALUES ('1', 'Gramin', 2), ('1', 'Gramin', 1), ('2', 'Gramin', 2), ('3', 'Of client 1', 1)");
    for (const char* bank : {"1", "2", "2", "3", ""})
        addGroup(db, village, "Group", {{"BankCode", bank}});
    EXPECT_THAT(shownRows(build(RptSHGBankers), 3, 4),
                ElementsAre("Village|No. of SHG|Gramin|Gramin|Of client 1", "Devgaon|3|33|67"));
}

TEST_F(StandardReports, DirectoryCountsEveryMember)
{
    const int group = addGroup(db, village, "Asha", {{"Bank_Acc", true}, {"Bank_AccNo", "00123456789012345678"}});
    addMember(db, group, "A", {{"CastCategory", 2}, {"PTG", true}, {"BPLYesNo", "1"}, {"wellbeingCategory", 1}});
    addMember(db, group, "B", {{"Gender", 1}, {"CastCategory", 5}, {"BPLYesNo", Value()}, {"Status", "R"}});
    addMember(db, group, "C", {{"CastCategory", 4}, {"BPLYesNo", ""}, {"Disability", true}, {"Minority", Value()}});
    addGroup(db, village, "Empty");

    EXPECT_THAT(shownRows(build(RptSHGDirectory), 4, 5),
                ElementsAre("Asha|10/01/2023|Yes|00123456789012345678|3|1|2|0|1|1|0|1|1|2|0|0|1|2|1|0",
                            "Empty|10/01/2023|No||0"));
}

TEST_F(StandardReports, MicroFinanceListsGroupsOfThisYearAndLast)
{
    addGroup(db, village, "New", {{"Group_FormationDt", QDate(2023, 1, 1)}});
    addGroup(db, village, "Old", {{"Group_FormationDt", QDate(2022, 12, 31)}});
    addGroup(db, village, "Undated", {{"Group_FormationDt", QDate()}});
    addGroup(db, addArea(db, {"20", "05", "01", "03", "102"}, {.panchayat = "Zirpa", .village = "Zari"}), "Has a plan",
             {{"Micro_Investment_Plans", true}});

    EXPECT_THAT(shownRows(build(RptSHGMicroFinance), 4),
                ElementsAre("Amravan|Belpahar|Chandanpur|Devgaon|New|01/01/2023", "||SubTotal||1", "Grand Total||||1"));
}

TEST_F(StandardReports, CumulativeSavingIsTotalledExactly)
{
    const int group = addGroup(db, village, "Asha");
    for (int meeting = 1; meeting <= 5; ++meeting)
        addMemberRow(group, meeting, 1, "Gita", {{"Sav_Comp", meeting == 3 ? 0 : 50.25}, {"Sav_Vol", Value()}});
    addMemberRow(group, 2, 2, "Sita", {{"Sav_Comp", 200.5}});
    request.groupCode = group;
    request.period = {{2024, 2, 10}, {2024, 4, 10}};

    const Sheet& sheet = build(RptCumSaving);
    EXPECT_THAT(shownRows(sheet, 4), ElementsAre("1|Gita|101||101|34", "2|Sita|201|0|201|201", "Total||301|0|301"));
}

TEST_F(StandardReports, MonthlySavingCountsAMemberOnce)
{
    const int group = addGroupOf(3, "Asha");
    addMemberRow(group, 3, 1, "", {{"Sav_Comp", 50}});
    addRow("dtMtgDet", group, {{"MtgNo", 7}, {"MtgDate", QDate(2024, 3, 31)}, {"Group_M_Code", 1}, {"Sav_Comp", 50}});
    addMemberRow(group, 3, 2, "", {{"Sav_Comp", Value()}, {"Sav_Vol", 5}});
    addMemberRow(group, 3, 3, "", {{"Withdrawal", 5}});
    addMemberRow(group, 4, 3, "", {{"Sav_Comp", 50}});
    addGroupOf(1, "Idle");
    addGroupOf(0, "Without members");
    request.firstMonth = {3, 2020, "2024"};

    EXPECT_THAT(shownRows(build(RptMemSavingMonthly), 4, 5),
                ElementsAre("Asha|3|2|67", "Idle|1|0|0", "2|4|2|50", "2|4|2|50"));
}

TEST_F(StandardReports, LoansPerMemberAreCountedInTheirOwnColumns)
{
    const int group = addGroupOf(6, "Asha");
    const int elsewhere = addGroup(db, addArea(db, {"21", "07", "01", "02", "201"}), "Far");
    addGroupOf(2, "Without loans");
    EXPECT_THAT(shownRows(build(RptTotLoansPerMem), 3, 5), ElementsAre("Group Name|Total Members|Total Loans"));

    addLoans(elsewhere, 1, 1);
    const Sheet& none = build(RptTotLoansPerMem);
    EXPECT_THAT(shownRows(none, 3, 5), ElementsAre("Group Name|Total Members|Total Loans|1 Times|No Loans"));
    EXPECT_FALSE(none.style(4, 1).bold || none.style(4, 4).bold);

    addLoans(group, 1, 1);
    addLoans(group, 2, 3);
    addLoans(group, 3, 3);
    const Sheet& some = build(RptTotLoansPerMem);
    EXPECT_THAT(shownRows(some, 3, 5),
                ElementsAre("Group Name|Total Members|Total Loans|3 Times|2 Times|1 Times|No Loans", "Asha|6|7|2||1|3",
                            "1|6|7|2|0|1|3", "1|6|7|2|0|1|3"));
    EXPECT_TRUE(some.style(4, 1).bold && some.style(4, 4).bold);
    EXPECT_FALSE(some.style(4, 5).bold);

    addLoans(group, 4, 100);
    const Sheet& sheet = build(RptTotLoansPerMem);
    EXPECT_EQ(shownCell(sheet, "H3") + '|' + shownCell(sheet, "H4"), "100 Times|1");
}

TEST_F(StandardReports, ARenamedMemberHasOneRowOfSavingAndLoans)
{
    const int group = addGroup(db, village, "Asha");
    addGroup(db, village, "Without meetings");
    addMemberRow(group, 2, 1, "Gita Devi", {{"Sav_Comp", 100}, {"Sav_Vol", Value()}, {"Withdrawal", 40}});
    addMemberRow(group, 1, 1, "Gita", {{"Sav_Comp", 150}, {"Sav_Vol", 50}});
    addMemberRow(group, 1, 2, "Sita", {});
    addMemberRow(group, 1, 3, "Rita", {{"Sav_Comp", 100}});
    addLoans(group, 1, 2);
    addLoans(group, 2, 1);

    EXPECT_THAT(shownRows(build(RptAvgSavingMember), 4, 5),
                ElementsAre("Asha|1|Gita Devi|300|200|67", "|2|Sita|0|100|0", "|3|Rita|100||0", "||3|400|300|75",
                            "||3|400|300|75"));
}

/// A member line of the sheet of savings and loans with its exact figures: code, name, saving and loans.
QStringList memberLines(const Sheet& sheet)
{
    const auto exact = [](const CellValue& value) {
        if (const auto* number = std::get_if<double>(&value))
            return QString::number(*number, 'g', 17);
        const auto* text = std::get_if<QString>(&value);
        return text ? *text : QString();
    };
    QStringList lines;
    for (int row = 4; row <= sheet.lastRow(); ++row) {
        if (std::holds_alternative<std::monostate>(sheet.value(row, 6)))
            continue;
        QStringList cells;
        for (int column = 6; column <= 9; ++column)
            cells += exact(sheet.value(row, column));
        lines += cells.join('|');
    }
    return lines;
}

TEST_F(StandardReports, SavingsReadInOnePassAreThoseThatEachGroupGives)
{
    // Each village is read group by group, and the state, which holds a hundred groups, in one pass.
    const AreaPath other =
        addArea(db, {"20", "05", "01", "02", "102"}, {"Vendura", "Amravan", "Belpahar", "Chandanpur", "Eklahra"});
    std::vector<int> groups;
    for (const AreaPath& area : {village, other}) {
        for (const char* name : {"Asha", "Bela", "Chameli"})
            groups.push_back(addGroup(db, area, name));
    }
    Transaction adding(db);
    for (int without = 0; without < 94; ++without)
        addGroup(db, other, "Without meetings");
    const auto meetingRow = [&](int group, const Value& meeting, const Value& member, const QString& name,
                                const Value& compulsory, const Value& voluntary) {
        const int number = meeting.toInt();
        addRow("dtMtgDet", group,
               {{"MtgNo", meeting},
                {"MtgDate", number > 0 ? QDate(2024, number, 10) : QDate()},
                {"Group_M_Code", member},
                {"MemberName", name},
                {"Sav_Comp", compulsory},
                {"Sav_Vol", voluntary}});
    };
    for (int index = 0; index < std::ssize(groups); ++index) {
        const int group = groups[index];
        const double share = 0.1 * (index + 1);
        // Stored out of the order of the meetings; the name of the latest one counts.
        meetingRow(group, 3, 1, "Gita Devi", 50.25, share);
        for (const int meeting : {0, 1, 2})
            meetingRow(group, meeting, 1, "Gita", 50.25 + meeting, meeting == 2 ? Value() : Value(share));
        // A namesake who left after the second meeting.
        for (const int meeting : {1, 2})
            meetingRow(group, meeting, 2, "Gita", share, share * 2);
        meetingRow(group, 1, 3, "Without savings", Value(), Value());
        addLoans(group, 1, 2, 100.5_rs);
        addLoans(group, 3, 1, 250.25_rs);
        addLoans(group, 9, 1);
        addRow("dtMtgDetLoan", group, {{"Group_M_Code", 2}, {"Amount", Value()}});
    }
    addRow("dtMtgDetLoan", groups[1], {{"Group_M_Code", Value()}, {"Amount", 10}});
    addRow("dtMtgDetLoan", groups[1], {{"Group_M_Code", "1"}, {"Amount", 0.5}});
    addRow("dtMtgDetLoan", groups[1], {{"Group_M_Code", "x"}, {"Amount", 7}});
    meetingRow(groups[2], 2, 3, "Without savings", "5 paid", Value());
    // Groups whose answer the database gives.
    meetingRow(groups[3], 1, Value(), "Without a code", 5, 5);
    meetingRow(groups[4], 1, "x", "A code that is a text", 5, 5);
    meetingRow(groups[5], Value(), 4, "No meeting number", 5, 5);
    adding.commit();

    QStringList oneByOne;
    for (const AreaPath& area : {village, other}) {
        request.area = area;
        oneByOne += memberLines(build(RptAvgSavingMember));
    }
    request.area = {village.state, allCode, allCode, allCode, allCode};
    EXPECT_EQ(memberLines(build(RptAvgSavingMember)), oneByOne);

    // What the database gives when it groups the rows itself.
    QStringList grouped;
    for (const int group : groups) {
        for (const Row& member : db.query(R"(
                SELECT saved.Group_M_Code, MemberName, Saving, Loans
                FROM (SELECT Group_M_Code, MemberName, max(MtgNo), total(Sav_Comp) + total(Sav_Vol) AS Saving
                      FROM dtMtgDet WHERE GroupCode = ?1 GROUP BY Group_M_Code) saved
                LEFT JOIN (SELECT Group_M_Code, sum(Amount) AS Loans FROM dtMtgDetLoan WHERE GroupCode = ?1
                           GROUP BY Group_M_Code) lent USING (Group_M_Code)
                ORDER BY saved.Group_M_Code)",
                                          group)) {
            const std::optional<Money> loans = member.optional<Money>("Loans");
            grouped += QStringList{QString::number(member.integer("Group_M_Code")), member.text("MemberName"),
                                   QString::number(member.money("Saving").toDouble(), 'g', 17),
                                   loans ? QString::number(loans->toDouble(), 'g', 17) : QString()}
                           .join('|');
        }
    }
    EXPECT_EQ(oneByOne, grouped);
    EXPECT_EQ(oneByOne.size(), 21);
    EXPECT_EQ(oneByOne.front(), "1|Gita Devi|204.30000000000001|201");
}

TEST_F(StandardReports, FundsAreThoseOfTheLatestMeeting)
{
    const int group = addGroupOf(2, "Asha");
    const int namesake = addGroupOf(1, "Asha");
    addGroupOf(1, "Without meetings");
    addMeeting(group, 1, {2024, 1, 10}, 10, 20);
    addMeeting(group, 2, {2024, 2, 10}, 250.75, 1000);
    addMeeting(namesake, 1, {2024, 1, 10}, Value(), 5);
    addMemberRow(group, 1, 1, "", {{"Sav_Comp_CB", 999}, {"Loan1_CB", 999}});
    addMemberRow(group, 2, 1, "", {{"Sav_Comp_CB", 500}, {"Sav_Vol_CB", 100}, {"Loan1_CB", 60}, {"Loan3_CB", 30}});
    addMemberRow(group, 2, 2, "", {{"Sav_Comp_CB", 200}, {"Loan1_CB", Value()}, {"Loan2_CB", 10}});
    addMemberRow(namesake, 1, 1, "", {});
    for (const bool closed : {false, false, true})
        addRow("dtLoanGp", group, {{"Amount", 5000}, {"CompletionFlag", closed}});

    EXPECT_THAT(shownRows(build(RptRatioFunds), 4, 4),
                ElementsAre("Devgaon|Asha|250.75|1000.00|10000.00", "|Asha||5.00", "SubTotal|2|250.75|1005.00|10000.00",
                            "|2|250.75|1005.00|10000.00"));
    EXPECT_THAT(shownRows(build(RptAmtUnused), 4, 5),
                ElementsAre("Asha|251|1000|100", "Asha||5|0", "2|251|1005|100", "2|251|1005|100"));
    EXPECT_THAT(shownRows(build(RptCumSavLoanOS), 4, 5),
                ElementsAre("Asha|800|100|13", "Asha|0|0", "2|800|100|13", "2|800|100|13"));
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST_F(StandardReports, AverageCashPassesOverMeetingsWithoutAClosingCash)
{
    const int group = addGroup(db, village, "Asha");
    int month = 0;
    for (const Value& cash : {Value(9999), Value(100), Value(), Value(250), Value(200), Value(1)}) {
        ++month;
        addMeeting(group, month, {2024, month, 10}, cash);
    }
    addMeeting(addGroup(db, village, "Without cash"), 1, {2024, 3, 10}, Value());
    request.period = {{2024, 2, 10}, {2024, 5, 10}};

    EXPECT_THAT(shownRows(build(RptAvgCashHand), 3, 5),
                ElementsAre("Name of SHG|Cash Balance", "|Maximum|Minimum|Average", "Asha|250|100|183.3"));
}

} // namespace vittaram
