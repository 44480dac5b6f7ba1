#include "reports/grading/grading_records.h"
#include "reports/grading/grading_reports.h"
#include "reports/grading/screens/grading_screen.h"
#include "reports/layout/report_request.h"
#include "support/screen_test.h"
#include "support/sheet_checks.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

class GradingRecords : public ScreenTest
{
protected:
    void generate(QDate from, QDate to) { generateGrading(db, group, village, {from, to}); }

    /// Some columns of every record, month by month; "-" is an empty one.
    QStringList records(const QString& columns)
    {
        QStringList lines;
        for (const Row& row :
             db.query("SELECT " + columns + " FROM tblSHGGrading ORDER BY GradingYear, GradingMonth")) {
            QStringList values;
            for (const Value& value : row.values())
                values << (value.isNull() ? "-" : value.toText());
            lines << values.join(' ');
        }
        return lines;
    }

    void addRow(const QString& table, Fields fields) { db.insert(table, fields += {{"GroupCode", group}}); }
    void changeGroup(const Fields& fields) { db.update("tblMstGp", fields, {{"GroupCode", group}}); }

    const AreaPath village = addArea(db);
    const int group = addGroup(db, village, "Uma", {{"Group_FormationDt", QDate(2023, 11, 15)}});
};

TEST_F(GradingRecords, EachMonthAfterTheFormationIsGradedOnce)
{
    generate({2024, 3, 20}, {2024, 3, 10});
    EXPECT_THAT(records("GradingMonth"), IsEmpty());

    generate({2023, 10, 31}, {2024, 1, 1});
    changeGroup({{"MnthCompSaving", 12.5}});
    generate({2023, 12, 31}, {2024, 2, 5});
    EXPECT_THAT(records("GradingYear, GradingMonth, AgeofGroup, RegularSavings"),
                ElementsAre("2023 12 1 50", "2024 1 2 50", "2024 2 3 12"));

    changeGroup({{"Group_FormationDt", Value()}});
    generate({2024, 3, 1}, {2024, 3, 1});
    EXPECT_EQ(records("GradingMonth").size(), 3);
}

TEST_F(GradingRecords, WhatIsExpectedFollowsTheSchedule)
{
    const std::pair<Fields, QString> cases[] = {
        {{{"MeetingFrequency", "W"}, {"MtgFreqValue", 7}, {"MnthCompSaving", 9000}}, "5 45000"},
        {{{"MtgFreqValue", 1}, {"MnthCompSaving", Value()}}, "4 -"},
        {{{"MtgFreqValue", Value()}, {"MnthCompSaving", 50}}, "- -"},
        {{{"MeetingFrequency", "F"}, {"MtgFreqValue", 1}}, "- -"},
    };
    for (const auto& [schedule, expected] : cases) {
        db.run("DELETE FROM tblSHGGrading");
        changeGroup(schedule);
        generate({2024, 3, 20}, {2024, 3, 20});
        EXPECT_THAT(records("NoofMeetings, RegularSavings"), ElementsAre(expected));
    }
}

TEST_F(GradingRecords, HoldMembersBooksAndWhatHappenedInTheMonth)
{
    changeGroup({{"bokKeep_AtendanceRecord", "0"}, {"bokKeep_Grp_Passbook", "1"}});
    addMember(db, group, "Asha");
    addMember(db, group, "Bina", {{"wellbeingCategory", 3}});
    addMember(db, group, "Gita", {{"Status", "L"}});
    const auto hold = [&](int meeting, QDate day, std::vector<Fields> members) {
        addRow("dtMtg", {{"MtgNo", meeting}, {"MtgDate", day}});
        int code = 0;
        for (Fields& member : members)
            addRow("dtMtgDet", member += {{"MtgNo", meeting}, {"MtgDate", day}, {"Group_M_Code", ++code}});
    };
    hold(1, {2024, 1, 1}, {{{"Attendance", "P"}, {"Sav_Comp", 50.1}, {"Loan_Availed", 1000}}, {{"Attendance", "A"}}});
    hold(2, {2024, 1, 31},
         {{{"Attendance", "P"}, {"Sav_Comp", 50.2}, {"Loan1_Repaid", 100}, {"Loan2_Repaid", Value()}},
          {{"Attendance", "P"}, {"Sav_Comp", -5}, {"Interest1_Repaid", Value()}, {"Interest3_Repaid", 20}}});

    generate({2024, 1, 15}, {2024, 2, 15});
    EXPECT_THAT(records("MemberCount, Composition, AttendanceRecord, MeetingRecord, SavingRecord"),
                ElementsAre("2 1 0 - 1", "2 1 0 - 1"));
    EXPECT_THAT(records("NoofMeetingsActual, MemberCountactual, MemberLoanNew, NoMembersLoanRepaid, InterLoaning, "
                        "MemberLoanRepaidActual, InterLoaningInterestActual, RegularSavingsActual"),
                ElementsAre("2 3 1 1 1000 100 20 100.3", "0 0 0 0 - - - -"));
}

TEST_F(GradingRecords, TheOpeningMeetingBringsInBalancesButIsNoActivityOfItsMonth)
{
    // A monthly group that saves 50 a head. Its three members bring in 600 each, and one of them a loan of 1,000 of
    // which 400 is repaid, with 30 of interest.
    addRow("dtMtg", {{"MtgNo", 0}, {"MtgDate", QDate(2024, 1, 5)}});
    addRow("dtMtg", {{"MtgNo", 1}, {"MtgDate", QDate(2024, 1, 20)}});
    const auto attend = [&](int meeting, int day, int member, Fields fields) {
        addRow("dtMtgDet", fields += {{"MtgNo", meeting}, {"MtgDate", QDate(2024, 1, day)}, {"Group_M_Code", member}});
    };
    for (const char* name : {"Asha", "Bina", "Gita"}) {
        const int member = addMember(db, group, name);
        Fields broughtIn{{"Attendance", " "}, {"ZeroMtgAttn", 6}, {"Sav_Comp", 600}, {"Sav_Comp_CB", 600}};
        Fields paidIn{{"Attendance", "P"}, {"Sav_Comp_OB", 600}, {"Sav_Comp", 50}, {"Sav_Comp_CB", 650}};
        if (member == 1) {
            broughtIn += {{"Loan_Availed", 1000}, {"Loan1_No", 1},   {"Loan1_Org", 1000},     {"Loan1_OB", 1000},
                          {"Loan1_Repaid", 400},  {"Loan1_CB", 600}, {"Interest1_Repaid", 30}};
            paidIn += {{"Loan1_No", 1}, {"Loan1_Org", 1000}, {"Loan1_OB", 600}, {"Loan1_CB", 600}};
        }
        attend(0, 5, member, broughtIn);
        attend(1, 20, member, paidIn);
    }
    addRow("dtMtgDetLoan", {{"LoanNo", 1},
                            {"Group_M_Code", 1},
                            {"MtgNo", 0},
                            {"MtgDate", QDate(2024, 1, 5)},
                            {"Amount", 1000},
                            {"Period", 10},
                            {"InterestRate", 2},
                            {"LoanType", "Flat"}});

    generate({2024, 1, 1}, {2024, 1, 31});
    EXPECT_THAT(records("NoofMeetingsActual, MemberCountactual, RegularSavingsActual, InterLoaning, MemberLoanNew, "
                        "MemberLoanRepaidActual, InterLoaningInterestActual, NoMembersLoanRepaid, MemberLoanRepaid"),
                ElementsAre("1 3 150 0 0 0 0 0 100"));

    ReportRequest request{context};
    request.area.state = village.state;
    request.firstMonth = request.lastMonth = {1, 2024};
    const Workbook status = RptGradingStatus(db, request);
    EXPECT_EQ(shownRow(status.sheet(), 5, 5), "Uma|III|100.00|100.00|0.00|0.00");
}

TEST_F(GradingRecords, CountTheTermsThatBeganBeforeTheDayOfGrading)
{
    const std::pair<const char*, QDate> elections[] = {
        {"P", {2021, 1, 1}}, {"P", {2023, 1, 10}}, {"P", {2024, 3, 5}}, {"S", {2024, 6, 9}}, {"T", {2024, 7, 1}}};
    for (const auto& [post, day] : elections)
        addRow("tblLeadInfo", {{"Post", post}, {"DateOfElection", day}});
    generate({2024, 6, 10}, {2024, 7, 31});
    EXPECT_THAT(records("LeadershipP, LeadershipP_prev, LeadershipS, LeadershipS_prev, LeadershipT"),
                ElementsAre("3 14 0 - -", "4 14 1 - -"));
}

TEST_F(GradingRecords, OpenLoansOweInstalmentsEveryMonthAndInterestInThatOfTheLatestMeeting)
{
    addRow("dtMtg", {{"MtgNo", 2}, {"MtgDate", QDate(2024, 5, 10)}});
    int loanNo = 0;
    const auto lend = [&](const char* type, int period, bool closed = false) {
        addRow("dtMtgDetLoan", {{"LoanNo", ++loanNo},
                                {"Group_M_Code", 1},
                                {"Amount", 10000},
                                {"InterestRate", 2},
                                {"Period", period},
                                {"LoanType", type},
                                {"CompletionFlag", closed}});
        for (const auto& [meeting, day] : {std::pair{1, QDate(2024, 5, 1)}, {2, QDate(2024, 5, 10)}}) {
            addRow("dtMtgDetLoanTxn", {{"Loan_Ref", loanNo},
                                       {"Group_M_Code", 1},
                                       {"MtgNo", meeting},
                                       {"MtgDate", day},
                                       {"Loan_Paid", 2000},
                                       {"Loan_Cl", 6000}});
        }
    };
    lend("Flat", 10);
    lend("Reducing", 0);
    lend("EMI", 16);
    lend("EMI", 1);
    lend("Flat", 10, true);
    generate({2024, 4, 1}, {2024, 6, 1});
    EXPECT_THAT(records("MemberLoanRepaid, InterLoaningInterest"), ElementsAre("11625 -", "11625 328", "11625 -"));
}

TEST_F(GradingRecords, AFigureOutsideWhatIsCountedStopsNoGrading)
{
    // Instalments are counted up to the month's first day: the repayment of the month itself is no part of that count.
    context.clock = Clock::fixedAt({{2024, 3, 31}, {10, 0}});
    addRow("dtMtg", {{"MtgNo", 1}, {"MtgDate", QDate(2024, 1, 10)}});
    addRow("dtMtg", {{"MtgNo", 2}, {"MtgDate", QDate(2024, 2, 10)}});
    addRow("dtMtgDetLoan", {{"LoanNo", 1},
                            {"Group_M_Code", 1},
                            {"Amount", 10000},
                            {"InterestRate", 2},
                            {"Period", 10},
                            {"LoanType", "EMI"}});
    const std::pair<int, Value> repayments[] = {{1, 1000}, {2, "lots"}};
    for (const auto& [meeting, paid] : repayments) {
        addRow("dtMtgDetLoanTxn", {{"Loan_Ref", 1},
                                   {"Group_M_Code", 1},
                                   {"MtgNo", meeting},
                                   {"MtgDate", QDate(2024, 1 + meeting - 1, 10)},
                                   {"Loan_Paid", paid},
                                   {"Loan_Cl", 9000}});
    }
    auto& screen = open<frmSHGGrading>();
    type(screen, "dtFrom", "1/1/2024");
    type(screen, "dtTo", "29/2/2024");
    desktop.expectMessage("SHG Grading generated");
    click(screen, "cmdGenerateGrading");
    // 9000 at 2% over the 9 instalments left after the one paid in January.
    EXPECT_THAT(records("GradingMonth, InterLoaningInterest"), ElementsAre("1 -", "2 20"));
}

TEST_F(GradingRecords, ALoansTermThatIsNoNumberIsNamedAndNoMonthIsGraded)
{
    // The rate, and the instalments of an equated loan, work out the interest that the month's open loans should
    // bring, where a text would read as 0.
    const std::tuple<const char*, const char*, Value> cases[] = {{"Reducing", "InterestRate", "two"},
                                                                 {"EMI", "Period", "ten"}};
    context.clock = Clock::fixedAt({{2024, 3, 31}, {10, 0}});
    addRow("dtMtg", {{"MtgNo", 1}, {"MtgDate", QDate(2024, 1, 10)}});
    addRow("dtMtgDetLoanTxn", {{"Loan_Ref", 1},
                               {"Group_M_Code", 1},
                               {"MtgNo", 1},
                               {"MtgDate", QDate(2024, 1, 10)},
                               {"Loan_Paid", 1000},
                               {"Loan_Cl", 9000}});
    for (const auto& [kind, column, stored] : cases) {
        db.run("DELETE FROM dtMtgDetLoan");
        addRow("dtMtgDetLoan", {{"LoanNo", 1},
                                {"Group_M_Code", 1},
                                {"Amount", 10000},
                                {"InterestRate", 2},
                                {"Period", 10},
                                {"LoanType", kind}});
        db.run(QString("UPDATE dtMtgDetLoan SET %1 = ?").arg(column), stored);
        auto& screen = open<frmSHGGrading>();
        type(screen, "dtFrom", "1/1/2024");
        type(screen, "dtTo", "31/1/2024");
        desktop.expectMessage(QString("SHG Grading was not generated: a figure of the books is no number, and would be "
                                      "counted as 0. Please correct it on the screen of its meeting:\n%1 of "
                                      "dtMtgDetLoan is %2")
                                  .arg(column, shownFigure(stored)));
        click(screen, "cmdGenerateGrading");
        EXPECT_THAT(records("GradingMonth"), IsEmpty()) << column;
    }
}

TEST_F(GradingRecords, TheScreenGradesTheChosenGroupForTheLastSixMonths)
{
    context.clock = Clock::fixedAt({{2024, 8, 31}, {10, 0}});
    addGroup(db, village, "Ekta", {{"Status", 0}});
    auto& screen = open<frmSHGGrading>();
    EXPECT_THAT(entriesOf(screen, "cmbGroup"), ElementsAre("Uma", "Ekta"));
    EXPECT_EQ(textOf(screen, "dtFrom") + ' ' + textOf(screen, "dtTo"), "29/02/2024 31/07/2024");

    pick(screen, "cmbGroup", "Ekta");
    type(screen, "dtTo", "1/3/2024");
    desktop.expectMessage("SHG Grading generated");
    click(screen, "cmdGenerateGrading");
    EXPECT_THAT(records("GroupCode, GradingMonth, DistrictCode, BlockCode, PanchayatCode, VillageCode, MemberCount"),
                ElementsAre("2 2 05 01 02 101 -", "2 3 05 01 02 101 -"));

    context.gViewOnly = true;
    EXPECT_FALSE(control(open<frmSHGGrading>(), "cmdGenerateGrading").isEnabled());
}

TEST_F(GradingRecords, AFigureThatIsNoNumberIsNamedAndNoMonthIsGraded)
{
    // Each is added up or compared in the month's queries, where the database would read the text as 0. On the
    // month's first day, a repayment is one of the instalments paid before the month.
    const QDate day(2024, 1, 1);
    const Fields ofMeeting{{"MtgNo", 1}, {"MtgDate", day}, {"Group_M_Code", 1}};
    const auto loan = [&](Fields fields) {
        return fields += {{"LoanNo", 1}, {"LoanType", "EMI"}, {"InterestRate", 2}, {"Period", 10}};
    };
    const std::tuple<const char*, Fields, const char*> cases[] = {
        {"dtMtgDet", {{"Loan1_Repaid", "lots"}, {"Loan2_Repaid", 5}}, "Loan1_Repaid"},
        {"dtMtgDet", {{"Sav_Comp", "lots"}}, "Sav_Comp"},
        {"dtMtgDetLoan", loan({{"Amount", "lots"}}), "Amount"},
        {"dtMtgDetLoanTxn", {{"Loan_Ref", 1}, {"Loan_Cl", 900}, {"Loan_Paid", "lots"}}, "Loan_Paid"},
    };
    context.clock = Clock::fixedAt({{2024, 3, 31}, {10, 0}});
    addRow("dtMtg", {{"MtgNo", 1}, {"MtgDate", day}});
    for (const auto& [table, figures, named] : cases) {
        for (const char* emptied : {"dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn", "tblSHGGrading"})
            db.run(QString("DELETE FROM %1").arg(emptied));
        if (QString(table) != "dtMtgDetLoan")
            addRow("dtMtgDetLoan", loan({{"MtgNo", 1}, {"Group_M_Code", 1}, {"Amount", 1000}}));
        Fields row = figures;
        addRow(table, row += ofMeeting);
        auto& screen = open<frmSHGGrading>();
        type(screen, "dtFrom", "1/1/2024");
        desktop.expectMessage(QString("SHG Grading was not generated: a figure of the books, \"lots\", is no number, "
                                      "and would be counted as 0. Each figure is corrected on the screen of its "
                                      "meeting. Please correct these figures, which are no number, or at or beyond "
                                      "1000000000:\ngroup %1, meeting 1, member 1: %2 of %3 is \"lots\"")
                                  .arg(group)
                                  .arg(named, table));
        click(screen, "cmdGenerateGrading");
        EXPECT_THAT(records("GradingMonth"), IsEmpty()) << table;
    }
}

TEST_F(GradingRecords, AnAreaWithoutVillagesLeavesNoGroupToGrade)
{
    db.insert("tblMst3Block", {{"StateCode", 20}, {"DistrictCode", "05"}, {"BlockCode", "09"}, {"BlockName", "Khali"}});
    auto& screen = open<frmSHGGrading>();
    click(screen, "cmdBlockNext");
    EXPECT_THAT(entriesOf(screen, "cmbGroup"), IsEmpty());
    click(screen, "cmdGenerateGrading");
    EXPECT_THAT(records("GroupCode"), IsEmpty());
}

TEST_F(GradingRecords, AFailedRunLeavesNoMonthBehind)
{
    db.runScript("CREATE TEMP TRIGGER fails BEFORE INSERT ON tblSHGGrading WHEN NEW.GradingMonth = 3 "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(generate({2024, 1, 1}, {2024, 4, 1}), DatabaseError);
    EXPECT_THAT(records("GradingMonth"), IsEmpty());
}

} // namespace vittaram
