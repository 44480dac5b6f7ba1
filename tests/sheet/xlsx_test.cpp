#include "core/error.h"
#include "sheet/xlsx_writer.h"
#include "support/printers.h"
#include "support/sheet_checks.h"

#include <QTemporaryDir>

namespace vittaram {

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

TEST(XlsxTest, ATextTooLongForACellLeavesNoFile)
{
    Workbook workbook;
    workbook.addSheet().set(1, 1, QString(32'768, u'x'));
    const QTemporaryDir folder;
    EXPECT_THROW(writeXlsx(workbook, folder.filePath("report.xlsx")), Error);
    EXPECT_FALSE(QFile::exists(folder.filePath("report.xlsx")));
}

} // namespace vittaram
