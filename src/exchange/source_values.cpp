#include "exchange/source_values.h"

#include "core/characters.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "data/text_limits.h"
#include "data/value_tests.h"
#include "exchange/day_number.h"
#include "exchange/tables.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace vittaram {

namespace {

/// The least and the most that a whole number of the kind may be.
std::pair<qint64, qint64> rangeOf(ColumnKind kind)
{
    if (kind == ColumnKind::LongNumber)
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    if (kind == ColumnKind::Counter)
        return {0, std::numeric_limits<int>::max() - 1};
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

bool isWholeNumber(ColumnKind kind)
{
    return kind == ColumnKind::Number || kind == ColumnKind::Counter || kind == ColumnKind::LongNumber;
}

Value momentOfText(const QString& text)
{
    static const QRegularExpression form(R"(^(.+?)(?:[ T](\d{1,2}):(\d\d)(?::(\d\d)(?:\.\d+)?)?\s*([AP]M)?)?$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch parts = form.match(text);
    QDate day = QDate::fromString(parts.captured(1), Qt::ISODate);
    if (!day.isValid())
        day = parseDayFirst(parts.captured(1));
    int hour = parts.captured(2).toInt();
    if (parts.hasCaptured(5))
        hour = hour % 12 + (parts.captured(5).toUpper() == "PM" ? 12 : 0);
    const QTime time(hour, parts.captured(3).toInt(), parts.captured(4).toInt());
    return time.isValid() ? storedMoment(day, time) : Value();
}

/// What the books keep of a text, or why they take none of it.
std::variant<Value, QString> keptText(const Value& value, TextFault fault, int longest)
{
    if (fault == TextFault::None)
        return value;
    if (fault == TextFault::NoText)
        return QString("bytes that are no text");
    const QString kept = pastedText(value.toText());
    if (kept.size() > longest)
        return QString("a text of %1 characters, more than the %2 that its box takes").arg(kept.size()).arg(longest);
    return Value(kept);
}

/// Nothing for a value that is not of the kind.
std::optional<Value> converted(const Value& value, const SourceColumn& column)
{
    const ColumnKind kind = column.kind;
    if (value.isNull() || kind == ColumnKind::Anything)
        return value;
    if (std::holds_alternative<QByteArray>(value.stored()))
        return {};
    const auto* stored = std::get_if<QString>(&value.stored());
    const QString text = stored ? stored->trimmed() : QString();
    if (stored && text.isEmpty())
        return Value();
    const bool numeric = !stored || isNumber(text);

    if (isWholeNumber(kind)) {
        if (!numeric)
            return {};
        const auto [least, most] = rangeOf(kind);
        if (const auto* whole = std::get_if<qint64>(&value.stored()))
            return least <= *whole && *whole <= most && keepsFigureRule(static_cast<double>(*whole), column.figure)
                       ? std::optional(value)
                       : std::nullopt;
        // A decimal below 2^63 in size has an exact whole number; the most of 64 bits rounds up to 2^63 itself.
        const double number = stored ? Value(text).toDouble() : value.toDouble();
        const bool isWhole = std::trunc(number) == number && static_cast<double>(least) <= number
                             && number < static_cast<double>(most) + (kind == ColumnKind::LongNumber ? 0 : 1)
                             && keepsFigureRule(number, column.figure);
        return isWhole ? std::optional(Value(static_cast<qint64>(number))) : std::nullopt;
    }
    if (kind == ColumnKind::Amount) {
        // As the workarea would read it, so that a fraction that rounds up to the limit is refused too.
        const StoredAmount amount = (stored ? Value(text) : value).toStoredAmount();
        const bool sound =
            amount.fault == Money::StoredFault::None && keepsFigureRule(amount.amount.toDouble(), column.figure);
        return sound ? std::optional(Value(amount.amount)) : std::nullopt;
    }
    if (kind == ColumnKind::YesNo) {
        if (numeric)
            return Value(value.toBool());
        const bool yes = hasName({"True", "Yes"}, text);
        return yes || hasName({"False", "No"}, text) ? std::optional(Value(yes)) : std::nullopt;
    }
    const Value moment = numeric ? momentOfDayNumber(value.toDouble()) : momentOfText(text);
    if (moment.isNull() || !enterableDays().contains(moment.toDate()))
        return {};
    return kind == ColumnKind::Day ? Value(moment.toDate()) : moment;
}

QString wantedOf(const SourceColumn& column)
{
    const auto [least, most] = rangeOf(column.kind);
    // A whole number's column says more than its kind's range only where its box does.
    if (const FigureRule& rule = column.figure; isWholeNumber(column.kind) && rule != FigureRule{}) {
        const double lowest = rule.negative ? static_cast<double>(least) : 0;
        return figureRuleText({.whole = true,
                               .least = rule.least.value_or(lowest),
                               .most = rule.most.value_or(static_cast<double>(most))},
                              {});
    }
    return isWholeNumber(column.kind)          ? QString("a whole number from %1 to %2").arg(least).arg(most)
           : column.kind == ColumnKind::Amount ? figureRuleText(column.figure, Money::limit().toString())
           : column.kind == ColumnKind::YesNo
               ? "Yes or No"
               : QString("a date from %1 to %2").arg(slashDate(enterableDays().from), slashDate(enterableDays().to));
}

QString refusal(const QString& table, const SourceColumn& column, const Value& row, const RefusedValue& refused)
{
    if (refused.text)
        return QString("The column %1 of the file's table %2 holds in row %3 %4.")
            .arg(column.name, table, row.toText(), refused.held);
    return QString("The column %1 of the file's table %2 holds %3 in row %4, which is not %5.")
        .arg(column.name, table, refused.held, row.toText(), wantedOf(column));
}

/// The tests of the values of the row "row" that hold where a value may be refused.
std::vector<ValueTest> valueTests(const std::vector<SourceColumn>& columns, const QString& row)
{
    using Kind = ValueTest::Kind;
    static const std::pair<ColumnKind, Kind> kinds[] = {
        {ColumnKind::Number, Kind::WholeNumber},
        {ColumnKind::Counter, Kind::WholeNumber},
        {ColumnKind::LongNumber, Kind::WholeNumber},
        {ColumnKind::YesNo, Kind::YesNo},
        {ColumnKind::Day, Kind::Day},
        {ColumnKind::Moment, Kind::Moment},
        {ColumnKind::Amount, Kind::Amount},
        {ColumnKind::Text, Kind::Text},
    };
    std::vector<ValueTest> tests;
    for (const SourceColumn& column : columns) {
        const auto* kind = std::ranges::find(kinds, column.kind, &std::pair<ColumnKind, Kind>::first);
        if (kind == std::end(kinds))
            continue;
        ValueTest test{.value = row + '.' + quotedName(column.name),
                       .kind = kind->second,
                       .figure = column.figure,
                       .longest = column.longest};
        if (isWholeNumber(column.kind))
            std::tie(test.least, test.most) = rangeOf(column.kind);
        tests.push_back(test);
    }
    return tests;
}

/// The rows "s" of the filter that hold a doubtful value, each with its row number and, after each text, its
/// TextFault. A sound row never leaves the database.
Sql doubtfulRows(const QString& table, const std::vector<SourceColumn>& columns, const Sql& filter,
                 const QString& row = "s", Doubt doubt = Doubt::Converting)
{
    QString selected = row + "._rowid_";
    for (const SourceColumn& column : columns) {
        const QString value = row + '.' + quotedName(column.name);
        selected += ", " + value;
        if (column.kind == ColumnKind::Text)
            selected += ", " + textFaultOf(value, column.longest);
    }
    return Sql("SELECT " + selected + " FROM " + table + ' ' + row + " NOT INDEXED WHERE (") + filter
           + QString(") AND " + isAnyValueDoubtful(valueTests(columns, row), doubt));
}

/// Reads the values of a doubtful row in turn: each as the books would keep it, or why they would keep none of it.
class DoubtfulRow
{
public:
    explicit DoubtfulRow(const Row& row)
        : m_value(row.values().begin())
    {
    }

    const Value& rowid() const { return m_rowid; }

    /// The last column's value as it stands in the row.
    const Value& stored() const { return *m_stored; }

    std::variant<Value, RefusedValue> next(const SourceColumn& column)
    {
        m_stored = &*++m_value;
        const Value& stored = *m_stored;
        if (column.kind == ColumnKind::Text) {
            const auto kept = keptText(stored, static_cast<TextFault>((++m_value)->toInt()), column.longest);
            if (const auto* held = std::get_if<QString>(&kept))
                return RefusedValue{*held, true};
            return std::get<Value>(kept);
        }
        constexpr int shownLength = 40;
        const std::optional<Value> sound = converted(stored, column);
        if (!sound)
            return RefusedValue{'"' + stored.shownText(shownLength) + '"', false};
        return *sound;
    }

private:
    std::vector<Value>::const_iterator m_value;
    Value m_rowid = *m_value;
    const Value* m_stored = nullptr;
};

} // namespace

QString RefusedValue::words(const SourceColumn& column) const
{
    return text ? held : held + ", which is not " + wantedOf(column);
}

std::optional<FoundRefusal> firstRefusedValue(Database& gConn, const QString& table,
                                              const std::vector<SourceColumn>& columns, const Sql& filter,
                                              const QString& row)
{
    for (const Row& doubtful : gConn.query(doubtfulRows(table, columns, filter, row, Doubt::Refusal))) {
        DoubtfulRow values(doubtful);
        for (const SourceColumn& column : columns) {
            const auto read = values.next(column);
            if (const auto* refused = std::get_if<RefusedValue>(&read))
                return FoundRefusal{values.rowid(), column, *refused};
        }
    }
    return std::nullopt;
}

ColumnKind columnKind(const QString& name, const QString& declaredType)
{
    // Meeting 0 holds a group's opening position, and 0 stands for no loan or no member.
    static const QStringList counters{"GroupCode", "MtgNo",         "TotalMeetingHeld", "LoanNo", "Loan_Ref",
                                      "Loan_Code", "InstallmentNo", "Group_M_Code",     "Serial", "MMUID"};
    if (declaredType == "INTEGER" && hasName(counters, name))
        return ColumnKind::Counter;
    if (declaredType == "INTEGER")
        return hasName({"MobileNo"}, name) ? ColumnKind::LongNumber : ColumnKind::Number;
    if (declaredType == "REAL")
        return ColumnKind::Amount;
    if (declaredType == "BOOLEAN")
        return ColumnKind::YesNo;
    if (declaredType == "DATE")
        return hasName({"CreatedOn", "CreateDate", "ModifiedOn"}, name) ? ColumnKind::Moment : ColumnKind::Day;
    if (declaredType == "TEXT")
        return ColumnKind::Text;
    return ColumnKind::Anything;
}

void SourceRefusals::throwIfAny(const QString& failure) const
{
    constexpr qsizetype shownRefusals = 20;
    if (m_refusals.isEmpty())
        return;
    QStringList shown = m_refusals.first(std::min(shownRefusals, m_refusals.size()));
    if (m_refusals.size() > shownRefusals) {
        shown += QString("%1 further values of the file are not of their columns' kinds.")
                     .arg(m_refusals.size() - shownRefusals);
    }
    if (!failure.isEmpty())
        shown += "\nThe import then failed as well: " + failure;
    throw Error(shown.join('\n'));
}

SourceColumn checkedColumn(const QString& table, const QString& column, ColumnKind kind)
{
    return {column, kind, textLimit(table, column), figureRule(table, column)};
}

std::vector<SourceColumn> checkedColumns(Database& gConn, const QString& table, const QString& schema)
{
    std::vector<SourceColumn> columns;
    for (const Row& column : gConn.describe("table_info", table, schema)) {
        const ColumnKind kind = columnKind(column.text("name"), column.text("type"));
        if (!column.flag("pk") && kind != ColumnKind::Anything)
            columns.push_back(checkedColumn(table, column.text("name"), kind));
    }
    return columns;
}

void convertSourceValues(Database& gConn, const QString& table, const std::vector<SourceColumn>& columns,
                         const Sql& filter, SourceRefusals& refusals)
{
    const QString source = sourceAlias + '.' + quotedName(table);
    for (const Row& row : gConn.query(doubtfulRows(source, columns, filter))) {
        DoubtfulRow values(row);
        for (const SourceColumn& column : columns) {
            const auto read = values.next(column);
            const Value& stored = values.stored();
            std::optional<Value> sound;
            if (const auto* refused = std::get_if<RefusedValue>(&read))
                refusals.add(refusal(table, column, values.rowid(), *refused));
            else
                sound = std::get<Value>(read);
            if (sound != stored)
                gConn.run("UPDATE " + source + " SET " + quotedName(column.name) + " = ? WHERE _rowid_ = ?",
                          sound.value_or(Value()), values.rowid());
        }
    }
}

} // namespace vittaram
