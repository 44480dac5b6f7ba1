#include "core/error.h"
#include "sheet/cell_sizes.h"
#include "sheet/xlsx_writer.h"
#include "support/printers.h"
#include "support/sheet_checks.h"

#include <QTemporaryDir>

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

struct WorkbookTest : testing::Test {
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
};

TEST_F(WorkbookTest, CellsShowTheirValuesInTheirFormats)
{
    sheet.setRow(1, 1, {"=1+1", "007", 2.5, 1.005_rs, QDate(2024, 3, 5), QDate(), std::optional<Money>(), -0.2});
    EXPECT_EQ(shownRow(sheet, 1), "=1+1|007|2.5|1.005|05/03/2024|||-0.2");
    sheet.columns(1, 8).format(NumberFormat::Whole);
    sheet.range("D1").format(NumberFormat::TwoDecimals);
    EXPECT_EQ(shownRow(sheet, 1), "=1+1|007|3|1.01|05/03/2024|||0");
    EXPECT_EQ(sheet.formula(1, 1), "");
}

TEST_F(WorkbookTest, FormulasYieldWhatASpreadsheetProgramCalculates)
{
    const auto at = [](int column) { return Formula::cell(2, column); };
    const Formula ten = at(1), zero = at(2), name = at(3), empty = at(4), total = Formula::cell(40, 1);
    const std::tuple<Formula, QString, QString> cases[] = {
        {Formula::sum(2, 1, 2, 4) / 2, "=SUM(A2:D2)/2", "5"},
        {Formula::sum({ten, name, total}), "=SUM(A2,C2,A40)", "50"},
        {ten / total * 100, "=A2/A40*100", "25"},
        {(ten + 2) * 3 - (ten - -4), "=(A2+2)*3-(A2--4)", "22"},
        {empty, "=D2", "0"},
        {name, "=C2", "two\nlines"},
        {at(5), "=E2", "05/03/2024"},
        {ten / zero + 1, "=A2/B2+1", "#DIV/0!"},
        {ten + name, "=A2+C2", "#VALUE!"},
        {Formula::ifZero(empty, Formula::omitted(), ten / empty), "=IF(D2=0,,A2/D2)", "0"},
        {Formula::ifZero(zero, Formula::emptyText(), ten / zero), R"(=IF(B2=0,"",A2/B2))", ""},
        {Formula::ifZero(ten, Formula::emptyText(), 2 / ten), R"(=IF(A2=0,"",2/A2))", "0.2"},
        {Formula::unlessZero(zero, ten / zero), "=IF(B2<>0,A2/B2)", "FALSE"},
        {Formula::sum(3, 2, 15, 2), "=SUM(B3:B15)", "#DIV/0!"},
        {Formula::sum(12, 2, 15, 2), "=SUM(B12:B15)", "0.2"},
        {Formula::cell(2, 28) + ten * 0.25 - 1e6, "=AB2+A2*0.25-1000000", "-999997.5"},
    };
    int row = 3;
    for (const auto& [formula, text, shown] : cases)
        sheet.set(row++, 2, formula);
    sheet.setRow(2, 1, {10, 0, "two\nlines", {}, QDate(2024, 3, 5)});
    sheet.set(40, 1, ten * 4);
    workbook.addSheet().set(3, 3, Formula(1) / 3);

    row = 3;
    for (const auto& [formula, text, shown] : cases) {
        EXPECT_EQ(sheet.formula(row, 2), text);
        EXPECT_EQ(sheet.text(row++, 2), shown) << qPrintable(text);
    }
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());

    sheet.set(2, 1, 20);
    EXPECT_EQ(shownCell(sheet, "A40"), "80");
    sheet.set(2, 1, total);
    EXPECT_THROW(sheet.value(2, 1), Error);
}

TEST_F(WorkbookTest, ALongRunningBalanceIsCalculated)
{
    for (int row = 2; row <= 30'001; ++row)
        sheet.set(row, 1, Formula::cell(row - 1, 1) + 1);
    EXPECT_EQ(shownCell(sheet, "A30001"), "30000");
}

TEST_F(WorkbookTest, TheLastStyleWinsOnCellsWrittenBeforeAndAfter)
{
    sheet.set(1, 1, "before");
    sheet.row(2).fontSize(25).bold();
    sheet.columns(1, 2).fontSize(9);
    sheet.row(1).fontSize(16);
    sheet.setRow(2, 2, {"after", "beside"});

    EXPECT_EQ(sheet.style(1, 1).fontSize, 16);
    EXPECT_EQ(sheet.style(1, 2).fontSize, 16);
    EXPECT_EQ(sheet.style(2, 2), (CellStyle{.bold = true, .fontSize = 9}));
    EXPECT_EQ(sheet.style(2, 3).fontSize, 25);

    sheet.range("A4:C6").grid();
    sheet.range(6, 3, 4, 1).outline();
    EXPECT_EQ(sheet.style(4, 1).edges, CellStyle::TopEdge | CellStyle::LeftEdge);
    EXPECT_EQ(sheet.style(5, 2).edges, 0);
}

TEST_F(WorkbookTest, OverlappingMergesUniteAndKeepTheirOneValue)
{
    sheet.set(1, 12, "A title that is far wider than its column");
    sheet.range("A1:L1").merge().merge();
    sheet.range("E6:F6").merge();
    sheet.range("F7:G7").merge();
    sheet.range("E6:E7").merge();
    sheet.set(7, 6, "Loan");
    sheet.set(2, 1, "Name");
    sheet.column(1).autoFit();

    EXPECT_THAT(mergedRanges(sheet), ElementsAre("A1:L1", "E6:G7"));
    EXPECT_EQ(shownRow(sheet, 1), "A title that is far wider than its column");
    EXPECT_EQ(shownCell(sheet, "E6"), "Loan");
    EXPECT_LT(columnWidth(sheet, 1).value(), 8);
}

TEST_F(WorkbookTest, ColumnsFittedTogetherGetTheWidthsOfEachAlone)
{
    // The same figure in other formats and fonts, which widths remembered from column to column must tell apart.
    for (int row = 1; row <= 2; ++row)
        sheet.setRow(row, 1, {1234.5, 1234.5, QDate(2024, 3, 5), QDate(2024, 3, 5), "Rampur"});
    sheet.range("A2").bold().fontSize(16);
    sheet.column(2).format(NumberFormat::TwoDecimals);
    sheet.column(4).format(NumberFormat::NamedMonthDate);
    sheet.columns(1, 4).autoFit();
    sheet.column(5).width(3);

    std::vector<std::optional<double>> eachAlone;
    for (int column = 1; column <= sheet.lastColumn(); ++column)
        eachAlone.push_back(columnWidth(sheet, column));
    EXPECT_EQ(columnWidths(sheet), eachAlone);
    EXPECT_GT(eachAlone[0], eachAlone[1]);
    EXPECT_LT(eachAlone[2], eachAlone[3]);
    EXPECT_EQ(eachAlone[4], 3);
}

TEST_F(WorkbookTest, RowsGrowWithTheirWrappedTexts)
{
    for (const char* cells : {"A1", "A2:A3", "A4"})
        sheet.range(cells).set("Availing Remittance Services").merge().wrap().autoFit();
    sheet.row(4).height(20);
    sheet.cell(5, 1).set("Credit").wrap().fontSize(9);

    const std::map<int, double> heights = rowHeights(sheet);
    ASSERT_EQ(heights.size(), 3);
    EXPECT_GE(heights.at(1), 3 * 15);
    EXPECT_DOUBLE_EQ(heights.at(3), heights.at(1) - 15);
    EXPECT_EQ(heights.at(4), 20);
}

TEST_F(WorkbookTest, AwkwardNamesStillGiveAFile)
{
    const QString longName = "'Jai Maa [Durga]: Mahila/Bachat Samuh";
    EXPECT_EQ(workbook.addSheet(longName).name(), "Jai Maa  Durga   Mahila Bachat");
    EXPECT_EQ(workbook.addSheet(longName.toUpper()).name(), "JAI MAA  DURGA   MAHILA BAC (2)");
    EXPECT_EQ(workbook.addSheet("?").name(), "Sheet4");
    EXPECT_EQ(PageText::bold("R&D", 12).coded(), "&B&12R&&D");
    EXPECT_EQ(PageText::bold("2 Sisters", 12).coded(), "&12&B2 Sisters");
    sheet.page().leftHeader = PageText::plain(QString("लक्ष्मी &").repeated(40));

    const QTemporaryDir folder;
    EXPECT_NO_THROW(writeXlsx(workbook, folder.filePath("बचत.xlsx")));
    EXPECT_TRUE(QFile::exists(folder.filePath("बचत.xlsx")));
    EXPECT_THROW(writeXlsx(workbook, folder.filePath("missing/report.xlsx")), Error);
}

TEST_F(WorkbookTest, NoAmpersandOfANameBecomesAHeaderCode)
{
    const QTemporaryDir folder;
    QStringList names{"Save&Grow", "S&&G", "A&[Picture]"};
    // Too long for a header, and cut at each place around the "&".
    for (int length = 244; length <= 252; ++length)
        names << QString(length, u'a') + "&Grow and Prosper";
    for (const QString& name : names) {
        sheet.page().leftHeader = PageText::plain(name);
        EXPECT_NO_THROW(writeXlsx(workbook, folder.filePath("report.xlsx"))) << qPrintable(name);
    }
}

} // namespace vittaram
