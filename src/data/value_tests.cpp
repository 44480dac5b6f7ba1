#include "data/value_tests.h"

#include "core/dates.h"
#include "core/money.h"
#include "data/compensated_sum.h"
#include "data/text_limits.h"

#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace vittaram {

namespace {

constexpr const char* doubtfulFunction = "any_value_doubtful";
// SQLite takes at most 127 arguments to a function unless it is built for more, and the first names the tests.
constexpr std::size_t valuesPerCall = 120;

/// The tests of a call, read once from its first argument, which holds a line for each value.
struct Tests {
    std::vector<ValueTest> tests;
    Doubt doubt = Doubt::Refusal;
    QByteArray from;
    /// The day after the last enterable one.
    QByteArray until;
    /// A figure at this or beyond may be at the limit once read: a little below it, so that none is missed.
    double limit = Money::limit().toDouble() - 0.001;
};

/// A bound of a figure's range, "-" where it has none.
QString boundText(const std::optional<double>& bound)
{
    return bound ? QString::number(*bound, 'g', 17) : QString("-");
}

std::optional<double> boundOf(const QByteArray& text)
{
    return text.isEmpty() || text == "-" ? std::nullopt : std::optional(text.toDouble());
}

QString line(const ValueTest& test)
{
    return QString("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(static_cast<int>(test.kind))
        .arg(test.least)
        .arg(test.most)
        .arg(test.figure.negative ? 1 : 0)
        .arg(test.figure.whole ? 1 : 0)
        .arg(test.longest)
        .arg(boundText(test.figure.least), boundText(test.figure.most));
}

/// The lines of a call: the doubt, then a line for each value.
std::unique_ptr<Tests> testsOf(const QByteArray& lines)
{
    auto read = std::make_unique<Tests>();
    read->from = enterableDays().from.toString(Qt::ISODate).toLatin1();
    read->until = enterableDays().to.addDays(1).toString(Qt::ISODate).toLatin1();
    QList<QByteArray> tests = lines.split('\n');
    read->doubt = static_cast<Doubt>(tests.takeFirst().toInt());
    for (const QByteArray& text : tests) {
        const QList<QByteArray> parts = text.split(' ');
        ValueTest test{.kind = static_cast<ValueTest::Kind>(parts.value(0).toInt())};
        test.least = parts.value(1).toLongLong();
        test.most = parts.value(2).toLongLong();
        test.figure = {.negative = parts.value(3) == "1",
                       .whole = parts.value(4) == "1",
                       .least = boundOf(parts.value(6)),
                       .most = boundOf(parts.value(7))};
        test.longest = parts.value(5).toInt();
        read->tests.push_back(test);
    }
    return read;
}

bool isDigits(const unsigned char* text, int from, int to)
{
    for (int at = from; at < to; ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
    }
    return true;
}

int numberAt(const unsigned char* text, int from, int to)
{
    int number = 0;
    for (int at = from; at < to; ++at)
        number = number * 10 + (text[at] - '0');
    return number;
}

/// Whether the text is a day as the books keep it, 2024-01-31, with a time of day, 2024-01-31 09:05:00, where taken.
bool isKeptForm(const unsigned char* text, int bytes, bool withTime)
{
    const bool timed = withTime && bytes == 19;
    if (bytes != 10 && !timed)
        return false;
    if (!isDigits(text, 0, 4) || text[4] != '-' || !isDigits(text, 5, 7) || text[7] != '-' || !isDigits(text, 8, 10)
        || !QDate(numberAt(text, 0, 4), numberAt(text, 5, 7), numberAt(text, 8, 10)).isValid())
        return false;
    return !timed
           || (text[10] == ' ' && isDigits(text, 11, 13) && text[13] == ':' && isDigits(text, 14, 16) && text[16] == ':'
               && isDigits(text, 17, 19) && numberAt(text, 11, 13) < 24 && numberAt(text, 14, 16) < 60
               && numberAt(text, 17, 19) < 60);
}

int compared(const unsigned char* text, int bytes, const QByteArray& with)
{
    const int common = std::min(bytes, static_cast<int>(with.size()));
    const int order = std::memcmp(text, with.constData(), common);
    return order != 0 ? order : bytes - static_cast<int>(with.size());
}

bool isDoubtfulDay(sqlite3_value* value, bool withTime, const Tests& tests)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return true;
    const unsigned char* text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    return !isKeptForm(text, bytes, withTime) || compared(text, bytes, tests.from) < 0
           || compared(text, bytes, tests.until) >= 0;
}

bool isDoubtfulWhole(sqlite3_value* value, const ValueTest& test)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        return number < test.least || number > test.most || !keepsFigureRule(static_cast<double>(number), test.figure);
    }
    // A decimal this far from 0 may not be what a whole number of 64 bits reads.
    constexpr double beyondExact = 9e18;
    const double number = sqlite3_value_double(value);
    return std::trunc(number) != number || std::abs(number) >= beyondExact || number < static_cast<double>(test.least)
           || number > static_cast<double>(test.most) || !keepsFigureRule(number, test.figure);
}

bool isDoubtfulAmount(sqlite3_value* value, int type, const ValueTest& test, const Tests& tests)
{
    const double figure = sqlite3_value_double(value);
    return figure >= tests.limit || figure <= -tests.limit || (!test.figure.negative && figure < 0)
           || (test.figure.whole && type == SQLITE_FLOAT && std::trunc(figure) != figure)
           || !isWithinFigureRange(figure, test.figure)
           || (tests.doubt == Doubt::Converting && isStoredNumberToConvert(figure, type == SQLITE_FLOAT));
}

bool isDoubtful(sqlite3_value* value, const ValueTest& test, const Tests& tests)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return false;
    if (test.kind == ValueTest::Kind::Text)
        return storedTextFault(value, test.longest) != TextFault::None;
    if (test.kind == ValueTest::Kind::Day || test.kind == ValueTest::Kind::Moment)
        return isDoubtfulDay(value, test.kind == ValueTest::Kind::Moment, tests);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return true;
    switch (test.kind) {
    case ValueTest::Kind::WholeNumber:
        return isDoubtfulWhole(value, test);
    case ValueTest::Kind::YesNo: {
        const double answer = sqlite3_value_double(value);
        return answer != 0 && answer != 1;
    }
    case ValueTest::Kind::Amount:
        return isDoubtfulAmount(value, type, test, tests);
    default:
        return true;
    }
}

void anyValueDoubtful(sqlite3_context* call, int count, sqlite3_value** arguments)
{
    std::unique_ptr<Tests> read;
    const auto* tests = static_cast<const Tests*>(sqlite3_get_auxdata(call, 0));
    if (!tests) {
        read = testsOf(QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])),
                                  sqlite3_value_bytes(arguments[0])));
        tests = read.get();
    }
    bool any = false;
    for (int argument = 1; argument < count && !any; ++argument)
        any = static_cast<std::size_t>(argument) <= tests->tests.size()
              && isDoubtful(arguments[argument], tests->tests[argument - 1], *tests);
    sqlite3_result_int(call, any ? 1 : 0);
    // Kept for the statement's next rows: the engine may drop them at once.
    if (read)
        sqlite3_set_auxdata(call, 0, read.release(), [](void* made) { delete static_cast<Tests*>(made); });
}

} // namespace

QString isAnyValueDoubtful(const std::vector<ValueTest>& values, Doubt doubt)
{
    QStringList calls;
    for (std::size_t first = 0; first < values.size(); first += valuesPerCall) {
        QStringList lines(QString::number(static_cast<int>(doubt)));
        QStringList arguments;
        for (std::size_t at = first; at < std::min(values.size(), first + valuesPerCall); ++at) {
            lines += line(values[at]);
            arguments += values[at].value;
        }
        calls += QString("%1('%2', %3) <> 0").arg(doubtfulFunction, lines.join('\n'), arguments.join(", "));
    }
    return calls.isEmpty() ? "0" : "(" + calls.join(" OR ") + ")";
}

bool addValueTest(sqlite3* connection)
{
    return sqlite3_create_function_v2(connection, doubtfulFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      anyValueDoubtful, nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

} // namespace vittaram
