#include "sheet/workbook.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

constexpr int longestSheetName = 31;

QString legalName(QString name, qsizetype longest)
{
    static const QRegularExpression forbidden(R"([\[\]:*?/\\\x00-\x1f])");
    static const QRegularExpression badEnds(R"(^['\s]+|['\s]+$)");
    name = name.replace(forbidden, " ").remove(badEnds).left(longest);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return name.remove(badEnds);
}

} // namespace

Sheet& Workbook::addSheet(const QString& name)
{
    QString wanted = legalName(name, longestSheetName);
    if (wanted.isEmpty())
        wanted = QString("Sheet%1").arg(sheetCount() + 1);

    QString unique = wanted;
    for (int count = 2; hasSheet(unique); ++count) {
        const QString suffix = QString(" (%1)").arg(count);
        unique = legalName(wanted, longestSheetName - suffix.size()) + suffix;
    }
    return *m_sheets.emplace_back(std::make_unique<Sheet>(unique));
}

bool Workbook::hasSheet(const QString& name) const
{
    return std::ranges::any_of(
        m_sheets, [&](const auto& sheet) { return sheet->name().compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace vittaram
