#include "core/error.h"
#include "sheet/xlsx_writer.h"
#include "support/printers.h"
#include "support/sheet_checks.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace vittaram {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(XlsxTest, AwkwardTextsAndLongSheetsComeBackFromTheFile)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet("Loans & Savings");
    const QStringList texts{
        " lead", "trail ", R"(a & b < c > d "q" 'a')", "बचत खाता", "emoji 😀", "tab\there", "two\nlines",
        "]]>",   "&amp;",  QString(30'000, u'x')};
    for (int row = 1; row <= texts.size(); ++row)
        sheet.setRow(row, 1, {texts[row - 1], Formula::cell(row, 1), texts[0]});
    for (int row = 20; row <= 20'000; ++row)
        sheet.setRow(row, 1, {QString("Member %1").arg(row), Formula::cell(row - 1, 2) + 1, row * 0.25});
    sheet.page().titleRows = LineSpan{1, 2};
    workbook.addSheet("Jai Maa's group").setRow(1, 1, {"Rampur", Formula::cell(1, 1)});
    workbook.addSheet("empty");

    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST(XlsxTest, CharactersThatTheFileCannotHoldAreLeftOutAndTheRestOfTheSheetIsRead)
{
    // A box keeps them when they are pasted, and so does an import.
    const QString odd = QString("Asha") + QChar(0xFFFF) + " SHG" + QChar(0xFFFE);
    Workbook workbook;
    Sheet& sheet = workbook.addSheet(odd);
    sheet.page().centreHeader = PageText::plain(odd);
    sheet.page().rightFooter = PageText::plain(odd);
    sheet.setRow(1, 1, {odd, "after"});
    sheet.setRow(2, 1, {"next", Formula::cell(1, 2)});

    EXPECT_THAT(recalculationDifferences(workbook),
                ElementsAre(odd + "!A1 : stored \"" + odd + "\", calculated \"Asha SHG\""));
}

TEST(XlsxTest, BlanksThatShowTheirColumnsStyleAreLeftOutAndReadBackAlike)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.columns(1, 3).bold().format(NumberFormat::TwoDecimals);
    sheet.range("A1:C1").merge().set("Title");
    sheet.row(2).height(30);
    sheet.set(3, 1, 2.5);
    sheet.range("C3").fill(0xffff00);
    sheet.set(4, 1, Formula::cell(3, 1) + 1);
    sheet.range("B4:B5").merge();

    const QString xml = writtenSheetXml(workbook);
    // Each cell with the number of its format, of which the columns have 1.
    QStringList written;
    for (const QRegularExpressionMatch& cell : QRegularExpression(R"re(<c r="(\w+)" s="(\d+)")re").globalMatch(xml))
        written << cell.captured(1) + ':' + cell.captured(2);
    EXPECT_THAT(written, ElementsAre("A1:1", "B1:1", "C1:1", "A3:1", "C3:2", "A4:1", "B4:1", "B5:1", "C5:1"));
    EXPECT_THAT(xml.toStdString(), HasSubstr(R"(<col min="3" max="3" width="9.140625" style="1"/>)"));
    EXPECT_THAT(xml.toStdString(), HasSubstr(R"(<dimension ref="A1:C5"/>)"));
    EXPECT_THAT(xml.toStdString(), HasSubstr(R"(<row r="2" ht="30" customHeight="1"/>)"));

    // Two cells read back alike exactly where the sheet styles them alike.
    const QList<QStringList> styles = readBackStyles(workbook);
    std::map<CellStyle, QString> readAs;
    std::set<QString> distinct;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            const QString& style = styles[row - 1][column - 1];
            EXPECT_EQ(readAs.try_emplace(sheet.style(row, column), style).first->second, style)
                << qPrintable(columnLetters(column)) << row;
            distinct.insert(style);
        }
    }
    EXPECT_EQ(readAs.size(), 2);
    EXPECT_EQ(distinct.size(), readAs.size());
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST(XlsxTest, ATextTooLongForACellLeavesNoFile)
{
    Workbook workbook;
    workbook.addSheet().set(1, 1, QString(32'768, u'x'));
    const QTemporaryDir folder;
    EXPECT_THROW(writeXlsx(workbook, folder.filePath("report.xlsx")), Error);
    EXPECT_FALSE(QFile::exists(folder.filePath("report.xlsx")));
}

} // namespace vittaram
