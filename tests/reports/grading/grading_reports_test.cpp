#include "reports/grading/grading_reports.h"
#include "reports/grading/targeting_reports.h"
#include "reports/report_test.h"

namespace vittaram {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// A group's grading of one month, with these figures.
void addGrading(Database& db, int groupCode, ReportMonth month, Fields figures)
{
    figures += {{"GroupCode", groupCode}, {"GradingYear", month.year}, {"GradingMonth", month.month}};
    db.insert("tblSHGGrading", figures);
}

/// Uma, with four members, was graded for four months, of which the request takes the middle two. Ekta never was.
class GradingReports : public ReportTest
{
protected:
    GradingReports()
    {
        request.firstMonth = {12, 2023};
        request.lastMonth = {1, 2024};
        for (const Fields& member :
             {Fields{{"BPLYesNo", "1"}}, {{"BPLYesNo", Value()}}, {{"Status", "L"}}, {{"Gender", 1}}})
            addMember(db, uma, "Asha", member);
        grade(2023, 11, {{"AgeofGroup", 9}, {"NoofMeetingsActual", 0}});
        grade(2024, 1,
              {{"AgeofGroup", 12},
               {"MemberCount", 3},
               {"NoofMeetingsActual", 3},
               {"InterLoaning", 320},
               {"RegularSavingsActual", 300},
               {"AttendanceRecord", 1},
               {"MeetingRecord", 1},
               {"LoanAcntFRecord", 0},
               {"SavingRecord", 1},
               {"PassBookRecord", 0}});
        grade(2023, 12, {{"AgeofGroup", 10}, {"NoofMeetingsActual", 4}, {"RegularSavingsActual", 100}});
        grade(2024, 2, {{"AgeofGroup", 13}, {"MemberLoanRepaid", 500}});
    }

    void grade(int year, int month, Fields figures)
    {
        figures += {{"NoofMeetings", 4}, {"RegularSavings", 100}};
        addGrading(db, uma, {month, year}, figures);
    }

    const int uma =
        addGroup(db, village, "Uma", {{"Micro_Investment_Plans", true}, {"Training_Date", QDate(2023, 5, 2)}});
    const int ekta = addGroup(db, village, "Ekta", {{"Training_Date", QDate(2023, 5, 2)}});
    const int jyoti = addGroup(db, addArea(db, {"20", "05", "01", "02", "102"}, {"", "", "", "", "Mahua"}), "Jyoti");
};

TEST_F(GradingReports, ListEveryGroupAndMeasureSavingAgainstAllMembers)
{
    const Sheet& status = build(RptGradingStatus);
    EXPECT_EQ(status.page().centreHeader.coded(), "&B&12SHG Grading Status for the period Dec 2023 - Jan 2024");
    EXPECT_THAT(shownRows(status, 5), ElementsAre("Amravan|Belpahar|Chandanpur|Devgaon|Ekta",
                                                  "||||Uma|II|87.50|100.00|80.00||5/5", "|||Mahua|Jyoti"));
    EXPECT_THAT(
        shownRows(build(RptRevolvingFundStatus), 5, 5),
        ElementsAre("Ekta|||||||||No", "Uma|4|25|11|87.50|100.00|80.00||3/5|Yes|02/05/2023", "Jyoti|||||||||No"));

    std::swap(request.firstMonth, request.lastMonth);
    EXPECT_EQ(shownRow(build(RptGradingStatus), 6), "||||Uma");
}

TEST_F(GradingReports, SummariesJudgeEachVillageByItself)
{
    addGrading(db, ekta, {1, 2024}, {{"AgeofGroup", 38}, {"NoofMeetings", 4}, {"NoofMeetingsActual", 1}});
    EXPECT_THAT(shownRows(build(RptGradingSummary), 5, 4), ElementsAre("Devgaon|2|1||1", "Mahua|1"));
    EXPECT_THAT(shownRows(build(RptRevolvingFundSummary), 4, 4),
                ElementsAre("Devgaon|2|4|25.00|20|50.00|50.00", "Mahua|1|0|||0.00|0.00"));
}

TEST_F(GradingReports, ASavingDueThatIsNoNumberIsNotedWhereItIsMultipliedByTheMembers)
{
    db.run("UPDATE tblSHGGrading SET RegularSavings = 'lots' WHERE GradingMonth = 1");
    FigureFaults faults;
    {
        const FiguresNotedIn noted(db, faults);
        build(RptGradingStatus);
    }
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_EQ(shownFigure(faults.first().stored), "\"lots\"");
}

TEST_F(GradingReports, AnEmptyAreaListLeavesTheHeaderAlone)
{
    request.area.block.clear();
    for (const auto builder :
         {RptGradingStatus, RptGradingSummary, RptRevolvingFundStatus, RptVulnerableCoverage, RptUnivFinInclusion})
        EXPECT_THAT(shownRows(build(builder), 5), IsEmpty());
    for (const auto builder : {RptRevolvingFundSummary, RptUnivSocialMobilization})
        EXPECT_THAT(shownRows(build(builder), 4), IsEmpty());
}

/// Devgaon has two groups and four members. Mahua, in another panchayat of the same name, has a group without members.
class TargetingReports : public ReportTest
{
protected:
    TargetingReports()
    {
        db.update("tblMst5Village", {{"HH_Number", 200}, {"HH_Poor_Number", 50}, {"HH_BPL", 20}, {"SC_T", 0}},
                  {{"VillCode", village.village}});
        addMember(db, uma, "Asha", {{"BPLYesNo", "1"}, {"CastCategory", 1}, {"Mem_BankAcct", true}});
        addMember(db, uma, "Bina", {{"BPLYesNo", Value()}, {"CastCategory", 2}, {"Status", "D"}, {"Insurance", true}});
        addMember(db, ekta, "Gita", {{"wellbeingCategory", 1}, {"Minority", true}, {"Mem_BankAcct", true}});
        addMember(db, ekta, "Hari", {{"wellbeingCategory", Value()}, {"Gender", 1}});
        addGroup(db, addArea(db, {"20", "05", "01", "03", "102"}, {"", "", "", "Chandanpur", "Mahua"}), "Jyoti");
    }

    const int uma = addGroup(db, village, "Uma");
    const int ekta = addGroup(db, village, "Ekta");
};

/// Codes below the state are unique only within it: a village of another state with the same codes and names, whose
/// group has a member, a loan and a grading, changes nothing in this state's reports, and its own state's show it
/// alone.
TEST_F(TargetingReports, AnotherStateWithTheSameCodesBelowItIsKeptApart)
{
    const std::array builders{RptGradingStatus,        RptGradingSummary,         RptRevolvingFundStatus,
                              RptRevolvingFundSummary, RptUnivSocialMobilization, RptVulnerableCoverage,
                              RptUnivFinInclusion};
    request.firstMonth = request.lastMonth = {1, 2024};
    std::vector<QStringList> ownState;
    for (const auto builder : builders)
        ownState.push_back(shownRows(build(builder)));

    const AreaPath namesake = addArea(db, {"21", village.district, village.block, village.panchayat, village.village},
                                      {"Sagara", "Amravan", "Belpahar", "Chandanpur", "Devgaon"});
    const int tara = addGroup(db, namesake, "Tara");
    addMember(db, tara, "Sita", {{"BPLYesNo", "1"}, {"CastCategory", 1}, {"Mem_BankAcct", true}});
    db.insert("dtMtgDetLoan", {{"GroupCode", tara}, {"Group_M_Code", 1}, {"CompletionFlag", false}});
    addGrading(db, tara, {1, 2024}, {{"AgeofGroup", 12}, {"NoofMeetings", 1}, {"NoofMeetingsActual", 1}});
    for (size_t report = 0; report < builders.size(); ++report)
        EXPECT_EQ(shownRows(build(builders[report])), ownState[report]) << report;

    request.area.state = namesake.state;
    EXPECT_THAT(shownRows(build(RptGradingStatus), 5),
                ElementsAre("Amravan|Belpahar|Chandanpur|Devgaon|Tara|II|100.00"));
    EXPECT_THAT(shownRows(build(RptUnivSocialMobilization), 4, 4),
                ElementsAre("Devgaon|1|||1|1|100.00", "1|1|0|0|1|1|100.00|0.00", "1|1|0|0|1|1|100.00|0.00"));
    EXPECT_THAT(shownRows(build(RptUnivFinInclusion), 5, 4),
                ElementsAre("Devgaon|1|1|1|0|0|1", "1|1|1|1|0|0|1", "1|1|1|1|0|0|1"));
}

TEST_F(TargetingReports, MobilisationKeepsNamesakePanchayatsApart)
{
    EXPECT_THAT(shownRows(build(RptUnivSocialMobilization), 4),
                ElementsAre("Amravan|Belpahar|Chandanpur|Devgaon|2|200|50|4|3|75.00|25.00",
                            "||SubTotal|1|2|200|50|4|3|75.00|25.00", "||Chandanpur|Mahua|1|||0",
                            "||SubTotal|1|1|0|0|0|0|0.00|0.00", "Grand Total|||2|3|200|50|4|3|75.00|25.00"));
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST_F(TargetingReports, CoverageLeavesOutVillagesWithoutMembersAndMarksLowShares)
{
    const Sheet& sheet = build(RptVulnerableCoverage);
    const QString counts = "|1|1|1|1|0|1.00|3.00|25.00|25.00|25.00|0.00|5.00";
    EXPECT_THAT(shownRows(sheet, 5), ElementsAre("Amravan|Belpahar|Chandanpur|Devgaon|SHG|2|4|20|0|" + counts,
                                                 "||SubTotal|1||2|4|20|0|0" + counts + "|0.00|0.00",
                                                 "Grand Total|||1||2|4|20|0|0" + counts + "|0.00|0.00"));
    EXPECT_FALSE(sheet.style(5, 20).bold);
    EXPECT_TRUE(sheet.style(5, 21).bold);
    EXPECT_THAT(mergedRanges(sheet), AllOf(Contains("K3:T3"), Not(Contains("U3:X3"))));
}

TEST_F(TargetingReports, InclusionCountsEachBorrowerOnceInHerOwnGroup)
{
    const std::tuple<int, int, bool> loans[] = {{uma, 1, false}, {uma, 1, false}, {ekta, 1, false}, {ekta, 2, true}};
    for (const auto& [group, member, closed] : loans)
        db.insert("dtMtgDetLoan", {{"GroupCode", group}, {"Group_M_Code", member}, {"CompletionFlag", closed}});
    EXPECT_THAT(shownRows(build(RptUnivFinInclusion), 5, 4),
                ElementsAre("Devgaon|2|4|2|0|1|2", "1|2|4|2|0|1|2", "Mahua|1", "1|1|0|0|0|0|0", "2|3|4|2|0|1|2"));
}

} // namespace vittaram
