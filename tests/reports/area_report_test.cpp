#include "reports/layout/area_report.h"
#include "reports/report_test.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using enum ReportColumn::Total;

auto savingList(AreaLayout layout = {})
{
    layout.columns = {{"Group", CountOfRows}, {"Saving", Sum}};
    return [layout](Database& gConn, const ReportRequest& request) {
        AreaReport report(layout);
        for (const Row& group : areaRows(gConn, request.area, {.columns = "g.MnthCompSaving"}))
            report.addRow(placeOf(group), {group.text("Group_Name"), group.money("MnthCompSaving")});
        return report.finish();
    };
}

} // namespace

using AreaReportTest = ReportTest;

TEST_F(AreaReportTest, NamesakesAreToldApartByTheirCodes)
{
    const AreaPath names{"Vendura", "Amravan", "Belpahar", "Chandanpur", "Devgaon"};
    addGroup(db, addArea(db, {"20", "05", "10", "02", "101"}, names), "Asha", {{"MnthCompSaving", 20.25}});
    addGroup(db, village, "uma");
    addGroup(db, village, "Tara");
    addGroup(db, addArea(db, {"20", "05", "01", "02", "102"}, {.village = "Aonla"}), "Zeba");
    addArea(db, {"20", "05", "01", "02", "103"}, {.village = "Without groups"});
    db.run("INSERT INTO tblMst3Block SELECT * FROM tblMst3Block");

    const Sheet& sheet = build(savingList());
    EXPECT_THAT(shownRows(sheet, 3),
                ElementsAre("District|Block|Panchayat|Village|Group|Saving",
                            "Amravan|Belpahar|Chandanpur|Aonla|Zeba|50", "|||Devgaon|Tara|50", "||||uma|50",
                            "||SubTotal||3|150", "|Belpahar|Chandanpur|Devgaon|Asha|20.25", "||SubTotal||1|20.25",
                            "Grand Total||||4|170.25"));
    EXPECT_EQ(sheet.formula(10, 6), "=SUM(F4:F9)/2");
    EXPECT_EQ(sheet.style(10, 6),
              (CellStyle{.bold = true, .fontSize = 9, .edges = CellStyle::AllEdges, .fill = reportGrey}));
    EXPECT_EQ(sheet.style(4, 3).edges, 0);
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());

    EXPECT_THAT(
        shownRows(build(savingList({.subtotals = AreaLayout::Subtotals::PerGroup})), 4, 5),
        ElementsAre("Zeba|50", "1|50", "Tara|50", "1|50", "uma|50", "1|50", "Asha|20.25", "1|20.25", "4|170.25"));
}

TEST_F(AreaReportTest, AReportNeverReachesBeyondItsArea)
{
    addGroup(db, village, "Asha");
    addGroup(db, addArea(db, {"21", "05", "01", "02", "101"}), "Of another state");
    addGroup(db, {"20", "05", "01", "02", "999"}, "Of no known village");
    EXPECT_THAT(shownRows(build(savingList()), 4, 5), ElementsAre("Asha|50", "1|50", "1|50"));

    request.area.block.clear();
    EXPECT_THAT(shownRows(build(savingList()), 4), IsEmpty());
}

TEST_F(AreaReportTest, CommonHeadsSpanTheirColumns)
{
    const ReportColumns pair{{"No."}, {"Amount"}};
    workbook =
        AreaReport({.columns = ReportColumns{{"Group"}} + under("Bank", under("Taken", pair) + ReportColumns{{"Due"}})
                               + under("Member", under("Taken", pair))})
            .finish();
    EXPECT_THAT(shownRows(workbook.sheet(), 3, 5),
                ElementsAre("Group|Bank|||Member", "|Taken||Due|Taken", "|No.|Amount||No.|Amount"));
    EXPECT_THAT(mergedRanges(workbook.sheet()), UnorderedElementsAre("A3:A5", "B3:B5", "C3:C5", "D3:D5", "E3:E5",
                                                                     "F3:H3", "F4:G4", "H4:H5", "I3:J3", "I4:J4"));
}

} // namespace vittaram
