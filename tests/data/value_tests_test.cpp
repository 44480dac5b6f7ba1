#include "core/dates.h"
#include "data/compensated_sum.h"
#include "data/database.h"
#include "data/text_limits.h"
#include "data/value_tests.h"
#include "support/printers.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace vittaram {

namespace {

using Kind = ValueTest::Kind;

ValueTest whole(qint64 least, qint64 most)
{
    return {.kind = Kind::WholeNumber, .least = least, .most = most};
}

ValueTest amount(FigureRule figure = {})
{
    return {.kind = Kind::Amount, .figure = figure};
}

} // namespace

TEST(ValueTests, AValueIsDoubtfulWhereWhatReadsItMayRefuseItOrTellItApart)
{
    const ValueTest number = whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const ValueTest longNumber = whole(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    const ValueTest yesNo{.kind = Kind::YesNo};
    const ValueTest day{.kind = Kind::Day};
    const ValueTest moment{.kind = Kind::Moment};
    const ValueTest entered = amount({.negative = false});
    const ValueTest counted = amount({.negative = false, .whole = true});
    const ValueTest rate = amount({.negative = false, .least = 1, .most = 6.5});
    ValueTest months = whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    months.figure = {.negative = false, .whole = true, .least = 1, .most = 99};
    const ValueTest text{.kind = Kind::Text, .longest = 5};
    const struct {
        const char* value;
        ValueTest test;
        bool doubtful;
    } cases[] = {
        {"NULL", number, false},
        {"NULL", day, false},
        {"NULL", counted, false},
        {"NULL", text, false},
        {"2147483647", number, false},
        {"-2147483648", number, false},
        {"2147483648", number, true},
        {"3.0", number, false},
        {"3.5", number, true},
        {"'3'", number, true},
        {"x'33'", number, true},
        {"9223372036854775807", longNumber, false},
        {"9.3e18", longNumber, true},
        {"0", yesNo, false},
        {"1.0", yesNo, false},
        {"2", yesNo, true},
        {"'Yes'", yesNo, true},
        {"'2024-01-31'", day, false},
        {"'1900-01-01'", day, false},
        {"'2099-12-31'", day, false},
        {"'1899-12-31'", day, true},
        {"'2100-01-01'", day, true},
        {"'2023-02-29'", day, true},
        {"'2024-1-31'", day, true},
        {"'2024-01-31 09:05:00'", day, true},
        {"45000", day, true},
        {"'2024-01-31 09:05:00'", moment, false},
        {"'2024-01-31'", moment, false},
        {"'2024-01-31 24:00:00'", moment, true},
        {"'2024-01-31T09:05:00'", moment, true},
        {"'2099-12-31 23:59:59'", moment, false},
        {"-5", amount(), false},
        {"-5", entered, true},
        {"999999999.99", entered, false},
        {"999999999.99995", entered, true},
        {"-999999999.99995", amount(), true},
        {"1000000000", amount(), true},
        {"'5'", amount(), true},
        {"5.5", counted, true},
        {"5.0", counted, false},
        {"1", rate, false},
        {"6.5", rate, false},
        {"0.99", rate, true},
        {"6.51", rate, true},
        {"99", months, false},
        {"100", months, true},
        {"0", months, true},
        {"1.0", months, false},
        {"'Asha'", text, false},
        {"'Ashaaa'", text, true},
        {"x'41'", text, true},
        {"12", text, false},
    };
    const QTemporaryDir folder;
    Database db(folder.filePath("books.vrd"), {}, OpenMode::Create);
    for (const auto& [value, test, doubtful] : cases) {
        ValueTest tested = test;
        tested.value = value;
        EXPECT_EQ(db.scalar<bool>("SELECT " + isAnyValueDoubtful({tested})), doubtful) << value;
    }

    // More values than one call takes are tested in several, and any one of them makes the row doubtful.
    std::vector<ValueTest> row(300, ValueTest{.value = "1", .kind = Kind::YesNo});
    EXPECT_FALSE(db.scalar<bool>("SELECT " + isAnyValueDoubtful(row)));
    row.back().value = "2";
    EXPECT_TRUE(db.scalar<bool>("SELECT " + isAnyValueDoubtful(row)));
    EXPECT_FALSE(db.scalar<bool>("SELECT " + isAnyValueDoubtful({})));
}

TEST(ValueTests, ConvertingAlsoTellsTheAmountsThatAnImportStoresInAnotherForm)
{
    const QTemporaryDir folder;
    Database db(folder.filePath("books.vrd"), {}, OpenMode::Create);
    const auto holds = [&](std::vector<ValueTest> row, Doubt doubt) {
        return db.scalar<bool>("SELECT " + isAnyValueDoubtful(row, doubt));
    };
    const struct {
        const char* value;
        ValueTest test;
        bool refused;
        bool converted;
    } cases[] = {
        {"NULL", amount(), false, false},
        {"5", amount(), false, false},
        {"0.5", amount(), false, false},
        {"-12.3456", amount(), false, false},
        {"1.23456", amount(), false, true},
        {"0.00005", amount({.negative = false}), false, true},
        {"'12.5'", amount(), true, true},
        {"-5", amount({.negative = false}), true, true},
        {"999999999.99995", amount(), true, true},
        // Other kinds are stored as they stand wherever their test lets them through.
        {"1.23456", {.kind = Kind::Text, .longest = 5}, false, false},
        {"3.0", whole(0, 10), false, false},
        {"'3'", whole(0, 10), true, true},
    };
    for (const auto& [value, test, refused, converted] : cases) {
        ValueTest tested = test;
        tested.value = value;
        EXPECT_EQ(holds({tested}, Doubt::Refusal), refused) << value;
        EXPECT_EQ(holds({tested}, Doubt::Converting), converted) << value;
    }

    // Each call of a long row tests as the row's doubt says.
    std::vector<ValueTest> row(300, ValueTest{.value = "0.5", .kind = Kind::Amount});
    row.back().value = "1.23456";
    EXPECT_FALSE(holds(row, Doubt::Refusal));
    EXPECT_TRUE(holds(row, Doubt::Converting));
}

TEST(ValueTests, ConvertingHoldsForEveryValueThatEachKindsOwnTestInSqlTakesForConverting)
{
    // Each kind's own test in SQL of the value v for what an import converts, which the one call must hold for as well,
    // in a column of any type.
    const QString from = enterableDays().from.toString(Qt::ISODate);
    const QString until = enterableDays().to.addDays(1).toString(Qt::ISODate);
    const QString beyondDays = QString(" OR v < '%1' OR v >= '%2'").arg(from, until);
    const struct {
        const char* name;
        ValueTest test;
        QString inSql;
    } kinds[] = {
        {"number", whole(0, 2147483646), "+v NOT BETWEEN 0 AND 2147483646 OR v <> CAST(v AS INTEGER)"},
        {"long number", whole(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()),
         "+v NOT BETWEEN -9223372036854775808 AND 9223372036854775807 OR v <> CAST(v AS INTEGER)"},
        {"Yes/No", {.kind = Kind::YesNo}, "v NOT IN (0, 1)"},
        {"day", {.kind = Kind::Day}, "v IS NOT date(v, '+0 days')" + beyondDays},
        {"moment",
         {.kind = Kind::Moment},
         "v IS NOT date(v, '+0 days') AND v IS NOT datetime(v, '+0 days')" + beyondDays},
        {"amount", amount(), isFigureToConvert({"v"})},
        {"entered amount", amount({.negative = false}), "+v < 0 OR " + isFigureToConvert({"v"})},
        {"counted amount", amount({.negative = false, .whole = true}),
         "+v < 0 OR (typeof(v) = 'real' AND v <> CAST(v AS INTEGER)) OR " + isFigureToConvert({"v"})},
        {"text", {.kind = Kind::Text, .longest = 5}, textFaultOf("v", 5) + " <> 0"},
    };
    const QStringList values{
        "NULL",
        "0",
        "1",
        "-1",
        "2",
        "3.0",
        "3.5",
        "'3'",
        "'1'",
        "' 1'",
        "x'33'",
        "45000",
        "45000.5",
        "2147483647",
        "9.3e18",
        "1.23456",
        "12.3456",
        "0.00005",
        "-5",
        "999999999.99",
        "999999999.99995",
        "'2024-01-31'",
        "'2024-1-31'",
        "'31/01/2024'",
        "'2024-02-30'",
        "'1899-12-31'",
        "'2100-01-01'",
        "'2024-01-31 09:05:00'",
        "'2024-01-31T09:05:00'",
        "'2024-01-31 24:00:00'",
        "'2099-12-31 23:59:59'",
        "'Asha'",
        "'Ashaaa'",
        "' Asha'",
        "'True'",
        "'12.5'",
    };
    const QStringList types{"", "TEXT", "NUMERIC", "INTEGER", "REAL"};

    const QTemporaryDir folder;
    Database db(folder.filePath("books.vrd"), {}, OpenMode::Create);
    QStringList columns;
    for (qsizetype type = 0; type < types.size(); ++type)
        columns += QString("c%1 %2").arg(type).arg(types[type]);
    db.run("CREATE TABLE kept (" + columns.join(", ") + ")");
    for (const QString& value : values)
        db.run("INSERT INTO kept VALUES (" + QStringList(types.size(), value).join(", ") + ")");

    int heldInSql = 0;
    for (const auto& [name, test, inSql] : kinds) {
        for (qsizetype type = 0; type < types.size(); ++type) {
            ValueTest column = test;
            column.value = QString("c%1").arg(type);
            const QString sqlHolds =
                "ifnull(" + QString(inSql).replace(QRegularExpression("\\bv\\b"), column.value) + ", 0) <> 0";
            const auto missed = db.column<QString>("SELECT quote(" + column.value + ") FROM kept WHERE " + sqlHolds
                                                   + " AND NOT " + isAnyValueDoubtful({column}, Doubt::Converting));
            EXPECT_THAT(missed, testing::IsEmpty())
                << name << " in a column of type '" << types[type].toStdString() << "'";
            heldInSql += db.scalar<int>("SELECT count(*) FROM kept WHERE " + sqlHolds);
        }
    }
    EXPECT_GT(heldInSql, 0);
}

} // namespace vittaram
