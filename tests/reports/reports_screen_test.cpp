#include "reports/screens/reports_screen.h"
#include "support/screen_test.h"
#include "support/sheet_checks.h"

#include <QTextBoundaryFinder>

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

class ReportsScreen : public ScreenTest
{
protected:
    static void pickVillage(frmReports& screen)
    {
        pick(screen, "cmbDist", "Amravan");
        pick(screen, "cmbBlock", "Belpahar");
        pick(screen, "cmbPanchayat", "Chandanpur");
        pick(screen, "cmbVillage", "Devgaon");
    }

    /// Chooses the report for the group, from the first day of 2024 where it asks for a period.
    static void chooseReport(frmReports& screen, const char* option)
    {
        click(screen, option);
        pickVillage(screen);
        if (control(screen, "cmbGroup").isVisible())
            pick(screen, "cmbGroup", "Uma & Sisters");
        if (control(screen, "dtFrom").isVisible())
            type(screen, "dtFrom", "01/01/2024");
    }

    static QString shownFilters(const frmReports& screen)
    {
        QStringList shown;
        for (const char* name :
             {"Label9", "dtFrom", "dtTo", "cmbMonth1", "UpDown1", "txtYear2", "Label2", "cmbGroup"}) {
            if (control(screen, name).isVisible())
                shown << name;
        }
        return shown.join(' ');
    }

    /// The page header of a report on a group of a village of its own, as the file holds it.
    QString writtenHeader(const QString& district, const QString& groupName)
    {
        addGroup(
            db,
            addArea(db, {"20", "06", "01", "02", "101"}, {"Vendura", district, "Belpahar", "Chandanpur", "Devgaon"}),
            groupName);
        auto& screen = open<frmReports>();
        click(screen, "opCumSaving");
        pick(screen, "cmbDist", district);
        pick(screen, "cmbBlock", "Belpahar");
        pick(screen, "cmbPanchayat", "Chandanpur");
        pick(screen, "cmbVillage", "Devgaon");
        pick(screen, "cmbGroup", groupName);
        click(screen, "cmdReport");
        const QString xml = writtenSheetXml(desktop.workbooks.at(0));
        return xml.mid(xml.indexOf("<oddHeader>") + 11)
            .section("</oddHeader>", 0, 0)
            .replace("&amp;", "&")
            .replace("&quot;", "\"")
            .replace("&lt;", "<")
            .replace("&gt;", ">");
    }

    const AreaPath village = addArea(db);
    const int group = addGroup(db, village, "Uma & Sisters");
};

TEST_F(ReportsScreen, EachOptionShowsItsFilters)
{
    context.clock = Clock::fixedAt({{2024, 3, 31}, {10, 0}});
    auto& screen = open<frmReports>();
    EXPECT_EQ(shownFilters(screen), "");
    EXPECT_EQ(textOf(screen, "dtFrom"), "29/02/2024");
    EXPECT_EQ(textOf(screen, "cmbMonth1") + textOf(screen, "txtYear1"), "September2023");
    click(screen, "cmdReport");
    EXPECT_EQ(desktop.workbooks.size(), 0);

    const std::pair<const char*, QString> steps[] = {
        {"opMemCreditDist", "Label9 dtFrom dtTo"},
        {"opLoanRegister", "Label2 cmbGroup"},
        {"OpMemLoanOS", "Label9 dtFrom dtTo Label2 cmbGroup"},
        {"opMemSavingMnthly", "cmbMonth1 UpDown1"},
        {"OpGradingStatus", "Label9 cmbMonth1 UpDown1 txtYear2"},
        {"opAgeprofile", ""},
    };
    for (const auto& [option, filters] : steps) {
        click(screen, option);
        EXPECT_EQ(shownFilters(screen), filters) << option;
    }
}

TEST_F(ReportsScreen, EscapeClosesTheScreenWhereverTheFocusStands)
{
    const std::function<void(frmReports&)> ways[] = {
        [](frmReports&) {},
        [](frmReports& screen) { pickVillage(screen); },
        [](frmReports& screen) { click(screen, "opMemCreditDist"); },
        [](frmReports& screen) {
            click(screen, "opMemCreditDist");
            type(screen, "dtFrom", "05/04/2024");
        },
    };
    for (const auto& focus : ways) {
        auto& screen = open<frmReports>();
        focus(screen);
        const QString focused = focusName(screen);
        press(screen, Qt::Key_Escape);
        EXPECT_TRUE(screen.isClosed()) << focused;
    }
}

TEST_F(ReportsScreen, AGroupIsOnlyReportedUnderItsOwnVillage)
{
    addGroup(db, addArea(db, {"21", "05", "01", "02", "101"}), "Of another state");
    auto& screen = open<frmReports>();
    click(screen, "opCumSaving");
    pickVillage(screen);
    EXPECT_THAT(entriesOf(screen, "cmbGroup"), ElementsAre("Uma & Sisters"));
    type(screen, "dtFrom", "05/04/2024");
    click(screen, "cmdReport");

    const PageSetup& page = desktop.workbooks.at(0).sheet().page();
    EXPECT_EQ(page.centreHeader.coded(), "&BCumulative and Average saving per member for the period "
                                         "Apr 05,2024 - Jun 15,2024\nGroup:Uma && Sisters");
    EXPECT_EQ(page.leftHeader.coded(), "&B\nDistrict: Amravan\nBlock:Belpahar");

    pick(screen, "cmbBlock", " All");
    desktop.expectMessage("Select Group");
    click(screen, "cmdReport");
    EXPECT_EQ(desktop.workbooks.size(), 1);
}

TEST_F(ReportsScreen, ALongNameIsCutShortInThePageHeaderAndTheOtherNamesStay)
{
    const QString header = writtenHeader(QString("Dhenkanal ").repeated(1000), "Far");
    // Cut to what fits beside the centre's lines, so that it runs into neither the title nor the panchayat.
    for (const char* name : {"\nDistrict: Dhenkanal Dhenkanal D…\n", "Block:Belpahar", "Group:Far", "Village:Devgaon"})
        EXPECT_TRUE(header.contains(name)) << name << " is not in " << qPrintable(header);
}

TEST_F(ReportsScreen, APageHeaderCutsANameByWholeLettersAndMarksEveryCut)
{
    // Each "क्षेत्र" is four letters in seven code units: a vowel sign or a half letter must not stand alone.
    const QString district = QString("क्षेत्र ").repeated(8);
    const QString group = QString("Mahila Shakti ").repeated(30).trimmed();
    const QString header = writtenHeader(district, group);
    const auto cutOf = [&](const QString& start, const QString& whole) {
        const qsizetype from = header.indexOf(start);
        const qsizetype to = header.indexOf(u'…', from);
        EXPECT_TRUE(from >= 0 && to > from) << qPrintable(start) << " is not cut short in " << qPrintable(header);
        const QString kept = header.mid(from + start.size(), to - from - start.size());
        EXPECT_TRUE(whole.startsWith(kept)) << qPrintable(kept);
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, whole);
        letters.setPosition(kept.size());
        EXPECT_TRUE(letters.isAtBoundary()) << qPrintable(kept);
        return kept;
    };
    EXPECT_FALSE(cutOf("District: ", district).isEmpty());
    // The whole header must stay within 255 characters, and the group's line, the longest, gives way.
    EXPECT_FALSE(cutOf("Group:", group).isEmpty());
    EXPECT_LE(header.size(), 255);
    for (const char* name : {"Block:Belpahar", "Village:Devgaon"})
        EXPECT_TRUE(header.contains(name)) << name << " is not in " << qPrintable(header);
}

TEST_F(ReportsScreen, TheYearIsTheOneInTheBox)
{
    auto& screen = open<frmReports>();
    click(screen, "opMemSavingMnthly");
    type(screen, "txtYear1", "20x4");
    desktop.expectMessage("Enter a valid year");
    click(screen, "cmdReport");

    control<QSpinBox>(screen, "UpDown1").stepDown();
    click(screen, "cmdReport");
    EXPECT_EQ(desktop.workbooks.at(0).sheet().page().centreHeader.coded(),
              "&B&12 Number of Members saved in the month of December,2022");
}

TEST_F(ReportsScreen, AYearTypedIntoTheBoxIsTheGradingReportsYear)
{
    context.clock = Clock::fixedAt({{2026, 12, 30}, {10, 0}});
    auto& screen = open<frmReports>();
    click(screen, "OpGradingStatus");
    pick(screen, "cmbMonth1", "April");
    pick(screen, "cmbMonth2", "May");
    type(screen, "txtYear1", "2024");
    type(screen, "txtYear2", "2024");
    click(screen, "cmdReport");
    ASSERT_EQ(desktop.workbooks.size(), 1);
    EXPECT_EQ(desktop.workbooks.at(0).sheet().page().centreHeader.coded(),
              "&B&12SHG Grading Status for the period Apr 2024 - May 2024");

    // What is no year of the spinner's range leaves it, and the year that it shows, as they were.
    type(screen, "txtYear2", "224");
    control<QSpinBox>(screen, "UpDown2").stepUp();
    EXPECT_EQ(textOf(screen, "txtYear2"), "2025");
}

TEST_F(ReportsScreen, AUserWhoseScopeMatchesNothingSeesNoGroup)
{
    context.gUserBlockCode = "77";
    auto& screen = open<frmReports>();
    click(screen, "opSHGDirectory");
    click(screen, "cmdReport");
    EXPECT_THAT(shownRows(desktop.workbooks.at(0).sheet(), 4), IsEmpty());
}

TEST_F(ReportsScreen, AReportOnFiguresThatNoAmountHoldsNamesThem)
{
    // As an earlier version imported them.
    for (const int member : {1, 2}) {
        db.insert("dtMtgDet", {{"GroupCode", group},
                               {"MtgNo", 3},
                               {"MtgDate", QDate(2024, 5, 10)},
                               {"Group_M_Code", member},
                               {"Sav_Comp", 900000000000000.0}});
    }
    db.insert("dtMtg", {{"GroupCode", group}, {"MtgNo", 3}, {"MtgDate", QDate(2024, 5, 10)}, {"ClBal", 5e12}});
    const QString figures = QString(" Please correct these figures, which are no number, or at or beyond 1000000000:\n"
                                    "group %1, meeting 3: ClBal of dtMtg is 5000000000000\n"
                                    "group %1, meeting 3, member 1: Sav_Comp of dtMtgDet is 900000000000000\n"
                                    "group %1, meeting 3, member 2: Sav_Comp of dtMtgDet is 900000000000000")
                                .arg(group);

    auto& screen = open<frmReports>();
    const std::pair<const char*, QString> reports[] = {
        {"opCumSaving", "A total is too large to be held."},
        {"opAvgSavingMember", "A total is too large to be held."},
        // Its largest cash would read as 1000000000000.
        {"opAvgCashHand", "The figure 5000000000000 is too large to be read."},
    };
    for (const auto& [option, reason] : reports) {
        chooseReport(screen, option);
        desktop.expectMessage(reason + figures);
        click(screen, "cmdReport");
    }
    EXPECT_TRUE(desktop.workbooks.empty());
}

TEST_F(ReportsScreen, AReportOverAFigureThatIsNoNumberNamesItAndIsNotMade)
{
    for (const auto& [meeting, saved] : {std::pair(2, Value(10.5)), std::pair(3, Value("lots"))}) {
        db.insert("dtMtgDet", {{"GroupCode", group},
                               {"MtgNo", meeting},
                               {"MtgDate", QDate(2024, 5, meeting)},
                               {"Group_M_Code", 1},
                               {"Sav_Comp", saved}});
    }
    auto& screen = open<frmReports>();
    click(screen, "opCumSaving");
    pickVillage(screen);
    pick(screen, "cmbGroup", "Uma & Sisters");
    type(screen, "dtFrom", "01/01/2024");
    desktop.expectMessage(
        QString("The report was not made: a figure of the books, \"lots\", is no number, and would be "
                "counted as 0. Each figure is corrected on the screen of its meeting. Please correct "
                "these figures, which are no number, or at or beyond 1000000000:\n"
                "group %1, meeting 3, member 1: Sav_Comp of dtMtgDet is \"lots\"")
            .arg(group));
    click(screen, "cmdReport");
    EXPECT_TRUE(desktop.workbooks.empty());
}

TEST_F(ReportsScreen, AReportThatAddsOrComparesAFigureThatIsNoNumberWithinARowNamesItAndIsNotMade)
{
    // Each report works these figures out in its own query, where the database would read the text as 0.
    context.clock = Clock::fixedAt({{2024, 6, 30}, {10, 0}});
    const int sita = addMember(db, group, "Sita");
    const auto meeting = [&](const char* table, Fields fields) {
        db.insert(table, fields += {{"GroupCode", group}, {"MtgNo", 3}, {"MtgDate", QDate(2024, 5, 10)}});
    };
    meeting("dtMtg", {});
    meeting("dtMtgDetLoan", {{"LoanNo", 1}, {"Group_M_Code", sita}, {"Amount", 100}});
    db.run("INSERT INTO tblLuBank (BankCode, BankName, ClientId) VALUES ('77', 'Gramin', ?)", context.gClientID);
    meeting("dtLoanGp", {{"LoanNo", 1}, {"Institution", "77"}, {"Amount", 500}, {"LoanPeriod", 10}});
    const struct {
        const char* option;
        const char* table;
        Fields figures;
        const char* named;
    } reports[] = {
        {"OpMemLoanOS", "dtMtgDet", {{"Loan1_No", 1}, {"Loan1_CB", "lots"}, {"Loan2_CB", 20}}, "Loan1_CB"},
        {"opMemCreditDist", "dtMtgDet", {{"Loan1_Repaid", "lots"}, {"Penalty", 2}}, "Loan1_Repaid"},
        {"OpLoanOS",
         "dtLoanGpTxn",
         {{"LoanNo", 1}, {"TD_InterestPaid", "lots"}, {"InterestPaid", 3}},
         "TD_InterestPaid"},
        {"OpLoanSummary",
         "dtLoanGpTxn",
         {{"LoanNo", 1}, {"TD_InterestPaid", "lots"}, {"InterestPaid", 3}},
         "TD_InterestPaid"},
        {"opMemSavingMnthly", "dtMtgDet", {{"Sav_Comp", "lots"}}, "Sav_Comp"},
    };
    auto& screen = open<frmReports>();
    for (const auto& [option, table, figures, named] : reports) {
        db.run("DELETE FROM dtMtgDet");
        db.run("DELETE FROM dtLoanGpTxn");
        Fields row = figures;
        if (QString(table) == "dtMtgDet")
            row.push_back({"Group_M_Code", sita});
        meeting(table, row);
        chooseReport(screen, option);
        if (control(screen, "cmbMonth1").isVisible()) {
            pick(screen, "cmbMonth1", "May");
            type(screen, "txtYear1", "2024");
        }
        const QString member = QString(table) == "dtMtgDet" ? QString(", member %1").arg(sita) : QString();
        desktop.expectMessage(QString("The report was not made: a figure of the books, \"lots\", is no number, and "
                                      "would be counted as 0. Each figure is corrected on the screen of its meeting. "
                                      "Please correct these figures, which are no number, or at or beyond "
                                      "1000000000:\ngroup %1, meeting 3%2: %3 of %4 is \"lots\"")
                                  .arg(group)
                                  .arg(member, named, table));
        click(screen, "cmdReport");
        EXPECT_TRUE(desktop.workbooks.empty()) << option;
        desktop.workbooks.clear();
    }
}

} // namespace vittaram
