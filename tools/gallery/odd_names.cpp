#include "gallery/odd_names.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

const QString opening = R"(=देव's "A" )";
const QString ending = " S&G 5%1/<ग्राम>";

bool isHarmed(const QString& text)
{
    const qsizetype names = text.count(opening);
    return text.count("देव's") != names || text.count("\"A\"") != names || text.count(ending) != names
           || text.count("ग्राम>") != names;
}

/// What a spreadsheet program prints for a header: "&&" is an "&", and any other "&" starts a code.
QString printed(const PageText& header)
{
    static const QRegularExpression code(R"(&(?:(&)|\d+|.))");
    return QString(header.coded()).replace(code, "\\1");
}

} // namespace

void giveOddNames(Database& db)
{
    const std::pair<const char*, const char*> names[] = {
        {"tblMst1State", "StateName"},     {"tblMst2District", "DistName"},       {"tblMst3Block", "BlockName"},
        {"tblMst4Cluster", "ClusterName"}, {"tblMst4Panchayat", "PanchayatName"}, {"tblMst5Village", "VillName"},
        {"tblMstGp", "Group_Name"},        {"tblMstGpMem", "MemberName"},
    };
    for (const auto& [table, column] : names)
        db.run(QString("UPDATE %1 SET %2 = ? || %2 || ?").arg(table, column), opening, ending);
}

QStringList harmedNames(const Workbook& workbook)
{
    QStringList texts;
    for (int index = 0; index < workbook.sheetCount(); ++index) {
        const Sheet& sheet = workbook.sheet(index);
        const PageSetup& page = sheet.page();
        texts << printed(page.leftHeader) << printed(page.centreHeader) << printed(page.rightHeader);
        for (int row = 1; row <= sheet.lastRow(); ++row) {
            for (int column = 1; column <= sheet.lastColumn(); ++column)
                texts << sheet.text(row, column);
        }
    }
    texts.removeIf(std::not_fn(isHarmed));
    return texts;
}

} // namespace vittaram
