#include "data/compensated_sum.h"
#include "data/stored_figure.h"
#include "data/transaction.h"
#include "support/printers.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vittaram {

using testing::ElementsAre;
using testing::StartsWith;

class DatabaseTest : public testing::Test
{
protected:
    DatabaseTest() { db.runScript("CREATE TABLE book (id INTEGER PRIMARY KEY, Name TEXT, Amount REAL, Day TEXT)"); }

    void add(int id) { db.insert("book", {{"id", id}}); }
    std::vector<int> ids() { return db.column<int>("SELECT id FROM book ORDER BY id"); }

    QTemporaryDir folder;
    Database db{folder.filePath("books.vrd"), "secret", OpenMode::Create};
};

TEST_F(DatabaseTest, ValuesComeBackAsTheyWentIn)
{
    const QString name = "आशा'); DROP TABLE book; --";
    db.insert("book", {{"Name", name}, {"Amount", 100.1_rs}, {"Day", QDate(2024, 3, 4)}});
    db.insert("book", {{"Name", QString()}, {"Amount", 0.2_rs}, {"Day", QDate()}});

    const std::vector<Row> rows = db.all("SELECT * FROM book ORDER BY id");
    EXPECT_EQ(rows[0].text("NAME"), name);
    EXPECT_EQ(rows[0].date("Day"), QDate(2024, 3, 4));
    EXPECT_FALSE(rows[1].isNull("Name"));
    EXPECT_TRUE(rows[1].isNull("Day"));
    EXPECT_EQ(db.scalar<Money>("SELECT sum(Amount) FROM book"), 100.3_rs);
    EXPECT_EQ(db.scalar<std::optional<Money>>("SELECT sum(Amount) FROM book WHERE id > ?", 5), std::nullopt);
}

TEST_F(DatabaseTest, AmountsUpToTheLimitAndTheirTotalsReadBackExactly)
{
    const QString largest = (Money::limit() - Money::fromUnits(1)).toString();
    for (const QString& typed : {largest, QString("123456789.12"), QString("99999999.99"), QString("0.0001")}) {
        db.run("DELETE FROM book");
        db.insert("book", {{"Amount", Money::fromText(typed)}});
        EXPECT_EQ(db.scalar<Money>("SELECT Amount FROM book").toString(), typed);
    }

    // Added up one by one as decimals, these would come to ...0.0502.
    db.run("DELETE FROM book");
    Transaction transaction(db);
    for (int pair = 0; pair < 500; ++pair) {
        db.insert("book", {{"Amount", Money::fromText(u"123456789.12")}});
        db.insert("book", {{"Amount", Money::fromUnits(1)}});
    }
    EXPECT_EQ(db.scalar<Money>("SELECT sum(Amount) FROM book").toString(), "61728394560.05");
    EXPECT_EQ(db.scalar<Money>("SELECT total(Amount) FROM book").toString(), "61728394560.05");
    EXPECT_EQ(db.scalar<std::optional<Money>>("SELECT total(Amount) FROM book WHERE id < 0"), Money());
    EXPECT_EQ(db.scalar<qint64>("SELECT sum(id) FROM book"), 1000 * 1001 / 2);

    // Each stored copy is a little off its amount, and 800 of those errors made this total a ten-thousandth out.
    db.run("DELETE FROM book");
    for (int copy = 0; copy < 800; ++copy)
        db.insert("book", {{"Amount", Money::fromText(u"536870912.0176")}});
    for (const char* total : {"sum", "total"})
        EXPECT_EQ(db.scalar<Money>(QString("SELECT %1(Amount) FROM book").arg(total)).toString(), "429496729614.08");
    EXPECT_LT(Money::fromText(u"429496729614.08"), Money::exactlyStored());
    // A third is no amount: such numbers are added with compensation, as before.
    EXPECT_EQ(
        db.scalar<Money>("SELECT sum(x) FROM (SELECT 1.0 / 3 AS x UNION ALL SELECT 2.0 / 3 UNION ALL SELECT 0.5)"),
        1.5_rs);
    EXPECT_THROW(db.scalar<qint64>("SELECT sum(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)"),
                 DatabaseError);
}

TEST_F(DatabaseTest, AFigureThatReadsAsAnotherIsToldApart)
{
    using enum Money::StoredFault;
    struct Case {
        const char* stored;
        const char* read;
        Money::StoredFault fault;
        /// An import stores another value in its place.
        bool converted;
    };
    const Case cases[] = {
        {"999999999.9999", "999999999.9999", None, false},
        {"0.1", "0.1", None, false},
        {"-12", "-12", None, false},
        {"1.23456", "1.2346", None, true},
        {"0.00005", "0.0001", None, true},
        {"999999999.99995", "1000000000", PastLimit, true},
        {"-5000000000", "-5000000000", PastLimit, true},
        {"999999999999.9999", "999999999999.9999", PastLimit, true},
        {"900000000000000", "1000000000000", PastLargest, true},
        {"1e300", "1000000000000", PastLargest, true},
        {"-1e300", "-1000000000000", PastLargest, true},
        {"9223372036854775807", "1000000000000", PastLargest, true},
        {"'99999999999999'", "1000000000000", PastLargest, true},
        {"'12.5'", "12.5", None, true},
        {"'12.5 paid'", "12.5", NoNumber, true},
        {"'lots'", "0", NoNumber, true},
        {"x'00'", "0", NoNumber, true},
        {"NULL", "0", None, false},
    };
    QStringList all;
    for (const auto& [stored, read, fault, converted] : cases) {
        const Row row = *db.first(QString("SELECT %1 AS Figure, %2 AS ToMend, %3 AS ToConvert")
                                      .arg(stored, isFigureToMend({stored}), isFigureToConvert({stored})));
        const StoredAmount figure = row.storedAmount("Figure");
        EXPECT_EQ(figure.amount.toString(), read) << stored;
        EXPECT_EQ(figure.fault, fault) << stored;
        // The database's own test of a figure is the same.
        EXPECT_EQ(row.flag("ToMend"), fault != None) << stored;
        EXPECT_EQ(row.flag("ToConvert"), converted) << stored;
        all += stored;
        if (fault == PastLargest) {
            try {
                db.scalar<Money>(QString("SELECT %1").arg(stored));
                ADD_FAILURE() << stored << " was read";
            } catch (const DatabaseError& failure) {
                EXPECT_EQ(failure.kind(), DatabaseError::Kind::UnheldFigure) << stored;
            }
        } else {
            EXPECT_EQ(db.scalar<Money>(QString("SELECT %1").arg(stored)).toString(), read) << stored;
        }
    }

    // A row's figures are tested together, however many it has, and each of them counts.
    const QStringList sound(300, "0.5");
    for (const char* test : {"Mend", "Convert"}) {
        const auto holds = [&](const QStringList& values) {
            const QString condition = test == QString("Mend") ? isFigureToMend(values) : isFigureToConvert(values);
            return db.scalar<bool>("SELECT " + condition);
        };
        EXPECT_FALSE(holds(sound)) << test;
        EXPECT_FALSE(holds({})) << test;
        EXPECT_TRUE(holds(sound + QStringList{"'lots'"})) << test;
        EXPECT_TRUE(holds(QStringList{"'lots'"} + sound)) << test;
        EXPECT_TRUE(holds(all)) << test;
    }
    EXPECT_EQ(db.scalar<int>("SELECT figure_fault(NULL, 12, 1e300, 'lots')"), static_cast<int>(PastLargest));

    // A figure too long to be named whole is shown cut, and never as a shorter number.
    const std::pair<QString, QString> named[] = {
        {"900000000000000", "900000000000000"},
        {"1e300", "1" + QString(38, u'0') + u'…'},
        {"'" + QString(60, u'9') + "'", QString(39, u'9') + u'…'},
    };
    for (const auto& [stored, shown] : named) {
        try {
            db.scalar<Money>(QString("SELECT %1").arg(stored));
            ADD_FAILURE() << stored << " was read";
        } catch (const DatabaseError& failure) {
            EXPECT_EQ(failure.message(), "The figure " + shown + " is too large to be read.") << stored;
        }
    }
}

TEST_F(DatabaseTest, AWholeNumberThatNoIntHoldsReadsAsAnother)
{
    // As days or months are kept: read as toInt() reads them, and told apart where that is not what is stored.
    const struct {
        const char* stored;
        int read;
        bool readAsAnother;
    } cases[] = {
        {"12", 12, false},
        {"2.5", 2, false},
        {"'7 days'", 7, true},
        {"'lots'", 0, true},
        {"NULL", 0, false},
        {"2147483647", std::numeric_limits<int>::max(), false},
        {"3000000000", std::numeric_limits<int>::max(), true},
        {"-3e9", std::numeric_limits<int>::min(), true},
        {"5e12", std::numeric_limits<int>::max(), true},
    };
    for (const auto& [stored, read, readAsAnother] : cases) {
        const StoredWhole figure = (*db.first(QString("SELECT %1 AS Figure").arg(stored)))["Figure"].toStoredWhole();
        EXPECT_EQ(figure.number, read) << stored;
        EXPECT_EQ(figure.isReadAsAnother, readAsAnother) << stored;
    }
}

TEST_F(DatabaseTest, ATotalThatCannotBeHeldFailsAsSuch)
{
    db.runScript(R"(
        CREATE TABLE dtMtgDet (GroupCode INTEGER, MtgNo INTEGER, Group_M_Code INTEGER, Sav_Comp REAL);
        INSERT INTO dtMtgDet VALUES (12, 13, 1, 900000000000000), (12, 13, 2, 900000000000000), (12, 14, 1, 600))");
    for (const char* total : {"sum(Sav_Comp)", "total(Sav_Comp)", "total(Sav_Comp) + 1"}) {
        try {
            db.scalar<Money>(QString("SELECT %1 FROM dtMtgDet").arg(total));
            ADD_FAILURE() << total << " was read";
        } catch (const DatabaseError& failure) {
            EXPECT_EQ(failure.kind(), DatabaseError::Kind::UnheldTotal) << total;
            EXPECT_EQ(failure.message(), "A total is too large to be held.") << total;
        }
    }
    // One member's total that can be held is read as it is.
    EXPECT_EQ(db.scalar<Money>("SELECT sum(Sav_Comp) FROM dtMtgDet WHERE MtgNo = 14"), 600_rs);
    // A failure that only reads as a total's is no total's: the kind goes by what failed, not by its words.
    db.runScript("CREATE TRIGGER refused BEFORE INSERT ON dtMtgDet BEGIN "
                 "SELECT RAISE(ABORT, 'a total that cannot be held'); END");
    try {
        db.run("INSERT INTO dtMtgDet VALUES (12, 15, 1, 1)");
        ADD_FAILURE() << "the row was written";
    } catch (const DatabaseError& failure) {
        EXPECT_EQ(failure.kind(), DatabaseError::Kind::Constraint);
    }
    CompensatedSum inPlace;
    db.forEach([&](const RowView& row) { row.addTo(inPlace, 0); }, "SELECT Sav_Comp FROM dtMtgDet");
    EXPECT_FALSE(inPlace.isHeld());
}

TEST_F(DatabaseTest, WhileFiguresAreNotedOneThatIsNoNumberIsNotedByEveryReadNamingIt)
{
    db.runScript(R"(
        CREATE TABLE dtMtgDet (GroupCode INTEGER, MtgNo INTEGER, Group_M_Code INTEGER, Sav_Comp REAL);
        INSERT INTO dtMtgDet VALUES (12, 13, 1, 5), (12, 13, 2, '12 paid'), (12, 14, 0, x'35'))");
    const QString paid = "group 12, meeting 13, member 2: Sav_Comp of dtMtgDet is \"12 paid\"";
    const auto eachRow = [&](const Sql& sql, const std::function<void(const Row&)>& read) {
        return [=, this] {
            for (const Row& row : db.query(sql))
                read(row);
        };
    };
    const auto inPlace = [&](const Sql& sql, const std::function<void(const RowView&)>& read) {
        return [=, this] { db.forEach(read, sql); };
    };
    CompensatedSum added;
    // An empty name is a figure that the read cannot place.
    const std::tuple<const char*, std::function<void()>, QString, Money> reads[] = {
        {"a row, by another name",
         eachRow("SELECT MtgNo, Sav_Comp AS Saved, GroupCode, Group_M_Code FROM dtMtgDet",
                 [](const Row& row) { row.money("Saved"); }),
         paid, 12_rs},
        {"a row's figure that may be Null",
         eachRow("SELECT * FROM dtMtgDet", [](const Row& row) { row.optional<Money>("Sav_Comp"); }), paid, 12_rs},
        {"a row's figure kept as stored",
         eachRow("SELECT * FROM dtMtgDet", [](const Row& row) { row.figure("Sav_Comp"); }), paid, 12_rs},
        {"a row read in place",
         inPlace("SELECT Sav_Comp, GroupCode FROM dtMtgDet", [](const RowView& row) { row.money(0); }),
         "group 12: Sav_Comp of dtMtgDet is \"12 paid\"", 12_rs},
        {"a difference read in place",
         inPlace("SELECT 1, Sav_Comp, GroupCode FROM dtMtgDet", [](const RowView& row) { row.moneyDifference(0, 1); }),
         "group 12: Sav_Comp of dtMtgDet is \"12 paid\"", 12_rs},
        {"a row added up in place",
         inPlace("SELECT Sav_Comp FROM dtMtgDet", [&](const RowView& row) { row.addTo(added, 0); }),
         "Sav_Comp of dtMtgDet is \"12 paid\"", 12_rs},
        {"bytes", eachRow("SELECT * FROM dtMtgDet WHERE MtgNo = 14", [](const Row& row) { row.money("Sav_Comp"); }),
         "group 12, meeting 14: Sav_Comp of dtMtgDet is 0x35", 0_rs},
        {"a figure worked out",
         eachRow("SELECT trim(Sav_Comp) AS Saved FROM dtMtgDet", [](const Row& row) { row.money("Saved"); }),
         "Saved is \"12 paid\"", 12_rs},
        {"sum()", [&] { db.scalar<Money>("SELECT sum(Sav_Comp) FROM dtMtgDet WHERE MtgNo = 13"); }, "", 12_rs},
        {"total()", [&] { db.scalar<Money>("SELECT total(Sav_Comp) + 1 FROM dtMtgDet WHERE MtgNo = 13"); }, "", 12_rs},
        {"figures() added in a row",
         [&] { db.scalar<Money>("SELECT figures(Sav_Comp, 1, NULL) FROM dtMtgDet WHERE Group_M_Code = 2"); }, "",
         12_rs},
        {"a value alone", [&] { db.scalar<Money>("SELECT Sav_Comp FROM dtMtgDet WHERE Group_M_Code = 2"); },
         "Sav_Comp of dtMtgDet is \"12 paid\"", 12_rs},
    };
    for (const auto& [read, work, named, readAs] : reads) {
        FigureFaults faults;
        {
            const FiguresNotedIn noted(db, faults);
            EXPECT_NO_THROW(work()) << read;
        }
        // The first that the read met, in the rows' order.
        ASSERT_FALSE(faults.isEmpty()) << read;
        const FigureFault& figure = faults.all().front();
        EXPECT_EQ(figure.isPlaced() ? figure.named() : QString(), named) << read;
        EXPECT_EQ(shownFigure(figure.stored), named.isEmpty() ? "\"12 paid\"" : named.section(" is ", -1)) << read;
        EXPECT_EQ(figure.readAs, readAs) << read;
        // Outside the hold, as the screens on which such figures are mended read them, nothing is noted.
        const size_t noted = faults.all().size();
        EXPECT_NO_THROW(work()) << read;
        EXPECT_EQ(faults.all().size(), noted) << read;
    }
    EXPECT_EQ(db.scalar<Money>("SELECT sum(Sav_Comp) FROM dtMtgDet WHERE MtgNo = 13"), 17_rs);

    // A row kept from the hold notes nothing once it has ended, when its faults may be gone.
    std::optional<Row> kept;
    {
        FigureFaults faults;
        const FiguresNotedIn noted(db, faults);
        kept = db.first("SELECT * FROM dtMtgDet WHERE Group_M_Code = 2");
    }
    EXPECT_EQ(kept->money("Sav_Comp"), 12_rs);
}

TEST_F(DatabaseTest, FiguresAddUpInARowAsTheDatabaseAddsThem)
{
    for (const char* values :
         {"1, 2, NULL", "NULL, NULL", "1.5, 2", "9223372036854775807, 1", "2, 0.25, 3", "'2.5', 1", "0.1, 0.2, 0.3",
          "-1234.5678, 0.0001, NULL, 99.9999", "-5, 3", "7, -9223372036854775807, -3"}) {
        const QStringList parts = QString(values).split(", ");
        const QString sql = "ifnull(" + parts.join(", 0) + ifnull(") + ", 0)";
        const Row added = db.first(QString("SELECT %1 AS Added, %2 AS Expected").arg(figuresAdded(parts), sql)).value();
        EXPECT_EQ(added["Added"], added["Expected"]) << values;
    }
}

TEST_F(DatabaseTest, AColumnIsFoundByItsNameInAnyCaseAndTheFirstOfTwoAlikeCounts)
{
    const Row row =
        db.first(R"(SELECT 1 AS GroupCode, 2 AS groupcode, 3 AS "नाम", 4 AS "Ärea", 5 AS Group_Name, 6 AS G)").value();
    const QString name = "नाम";
    const QString area = "Ärea";
    const std::pair<QAnyStringView, std::optional<int>> cases[] = {
        {"GroupCode", 1},
        {"GROUPCODE", 1},
        {u"groupCode", 1},
        {QLatin1StringView("groupcode"), 1},
        {name, 3},
        {u8"नाम", 3},
        {area, 4},
        {QLatin1StringView("\xC4rea"), 4},
        {"group_name", 5},
        {"g", 6},
        {"Group", std::nullopt},
        {"GroupCodes", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [column, value] : cases) {
        EXPECT_EQ(row.has(column), value.has_value()) << column.toString();
        if (value) {
            EXPECT_EQ(row.integer(column), *value) << column.toString();
        }
    }
    EXPECT_THROW(row.integer("Group"), Error);
}

/// What a read gives, or that it failed.
QString readOrFailure(const auto& read)
{
    try {
        return QVariant::fromValue(read()).toString();
    } catch (const Error&) {
        return "fails";
    }
}

TEST_F(DatabaseTest, ARowReadInPlaceReadsAsARowDoes)
{
    const char* stored[] = {"NULL",
                            "0",
                            "-7",
                            "12.5",
                            "999999999999.5",
                            "'12.5 paid'",
                            "''",
                            "x'41'",
                            "'2024-02-29'",
                            "'2023-02-29'",
                            "'2024-13-01'",
                            "'2024-00-10'",
                            "'0000-01-01'",
                            "'9999-12-31'",
                            "'2024-1-01'",
                            "'2024/01/01'",
                            "'2024-03-04 10:00:00'",
                            "'2024-03-04T10:00'",
                            "'2024-03-041'",
                            "'20240304'",
                            "'２０２４-03-04'",
                            "'2024-03-4'",
                            "20240304",
                            "3000000000",
                            "-9223372036854775808"};
    for (const char* value : stored) {
        const Sql sql = QString("SELECT %1 AS v").arg(value);
        const Row row = db.first(sql).value();
        const Row sums = db.first("SELECT sum(v), total(v) FROM (" + sql + ")").value();
        int rows = 0;
        db.forEach(
            [&](const RowView& view) {
                ++rows;
                using enum RowView::Kind;
                const RowView::Kind kinds[] = {Null, Whole, Decimal, Text, Bytes};
                EXPECT_EQ(view.kind(0), kinds[row["v"].stored().index()]) << value;
                const auto* text = std::get_if<QString>(&row["v"].stored());
                const auto* bytes = std::get_if<QByteArray>(&row["v"].stored());
                EXPECT_EQ(view.storedBytes(0), text ? text->toUtf8() : bytes ? *bytes : QByteArray()) << value;
                // Adding a text up leaves it a text.
                CompensatedSum sum;
                view.addTo(sum, 0);
                EXPECT_EQ(sum.result(), sums.values()[0]) << value;
                EXPECT_EQ(sum.total(), sums.values()[1].toDouble()) << value;
                EXPECT_EQ(view[0], row["V"]) << value;
                EXPECT_EQ(view.date(0), row.date("v")) << value;
                EXPECT_EQ(view.text(0), row.text("v")) << value;
                EXPECT_EQ(view.flag(0), row.flag("v")) << value;
                EXPECT_EQ(view.isNull(0), row.isNull("v")) << value;
                EXPECT_EQ(view.isWhole(0), std::holds_alternative<qint64>(row["v"].stored())) << value;
                EXPECT_EQ(readOrFailure([&] { return view.money(0).toString(); }),
                          readOrFailure([&] { return row.money("v").toString(); }))
                    << value;
                EXPECT_EQ(readOrFailure([&] { return view.integer(0); }),
                          readOrFailure([&] { return row.integer("v"); }))
                    << value;
                EXPECT_EQ(readOrFailure([&] { return view.int64(0); }), readOrFailure([&] { return row.int64("v"); }))
                    << value;
                EXPECT_EQ(readOrFailure([&] { return view.optional<int>(0).value_or(-1); }),
                          readOrFailure([&] { return row.optional<int>("v").value_or(-1); }))
                    << value;
            },
            sql);
        EXPECT_EQ(rows, 1);
    }
}

TEST_F(DatabaseTest, ADifferenceReadInPlaceIsTheOneSqlGives)
{
    const char* stored[] = {"NULL",
                            "0",
                            "-7",
                            "12.5",
                            "0.00005",
                            "999999999999.5",
                            "3000000000",
                            "9223372036854775807",
                            "-9223372036854775808",
                            "1e999",
                            "'lots'",
                            "'12.5 paid'",
                            "'1e3 paid'",
                            "'9223372036854775806'",
                            "x'3132'"};
    for (const char* minuend : stored) {
        for (const char* subtrahend : stored) {
            const QString pair = QString("%1 - %2").arg(minuend, subtrahend);
            db.forEach(
                [&](const RowView& view) {
                    EXPECT_EQ(readOrFailure([&] { return view.moneyDifference(0, 1).toString(); }),
                              readOrFailure([&] { return view.money(2).toString(); }))
                        << pair;
                },
                QString("SELECT a, b, ifnull(a, 0) - ifnull(b, 0) FROM (SELECT %1 AS a, %2 AS b)")
                    .arg(minuend, subtrahend));
        }
    }
    db.runScript("CREATE TABLE Figures (a REAL, b REAL); INSERT INTO Figures VALUES (1000, 333.33), (x'3939', NULL)");
    db.forEach(
        [&](const RowView& view) { EXPECT_EQ(view.moneyDifference(0, 1), view.money(2)) << view.money(0).toString(); },
        "SELECT a, b, ifnull(a, 0) - ifnull(b, 0) FROM Figures");
}

TEST_F(DatabaseTest, RowsAddedUpInPlaceGiveTheDatabasesSum)
{
    const auto sumOf = [&](const QStringList& values) {
        const QString rows = "SELECT " + values.join(" AS v UNION ALL SELECT ") + " AS v";
        CompensatedSum sum;
        db.forEach([&](const RowView& row) { row.addTo(sum, 0); }, rows);
        const Row database = db.first("SELECT sum(v), total(v) FROM (" + rows + ")").value();
        EXPECT_EQ(sum.result(), database.values()[0]) << rows;
        // The database stores a total that is no number as Null.
        const double total = sum.total();
        EXPECT_EQ(std::isnan(total) ? Value() : Value(total), database.values()[1]) << rows;
        return sum.result();
    };
    // Without compensation the small amounts would be lost beside the large ones.
    EXPECT_EQ(sumOf({"0.1", "1e16", "0.2", "-1e16", "'0.3'", "NULL", "'2 paid'", "x'35'"}).toMoney(), 7.6_rs);
    EXPECT_EQ(sumOf({"7", "'-3'", "NULL"}), Value(4));
    EXPECT_EQ(sumOf({"NULL"}), Value());
    // A decimal sum that is no number, as infinities of both signs give, is stored as Null.
    EXPECT_EQ(sumOf({"1e999", "-1e999"}), Value());
    EXPECT_EQ(CompensatedSum().total(), 0);

    CompensatedSum tooLarge;
    db.forEach([&](const RowView& row) { row.addTo(tooLarge, 0); }, "SELECT 9223372036854775807 UNION ALL SELECT 1");
    EXPECT_THROW(tooLarge.result(), DatabaseError);
    EXPECT_THROW(db.first("SELECT sum(v) FROM (SELECT 9223372036854775807 AS v UNION ALL SELECT 1)"), DatabaseError);
}

TEST_F(DatabaseTest, MistakesInAStatementAreNotPassedOver)
{
    add(1);
    EXPECT_THROW(db.first("SELECT id FROM book")->text("Name"), Error);
    EXPECT_THROW(db.run("DELETE FROM book WHERE id = ? OR id = ?", 1), DatabaseError);
    EXPECT_THROW(db.run("DELETE FROM book; DELETE FROM book"), DatabaseError);
    EXPECT_THROW(db.update("book", {{"Name", "x"}}, {{"Nonsense", "Nonsense"}}), DatabaseError);
    EXPECT_THAT(ids(), ElementsAre(1));
}

TEST_F(DatabaseTest, AWriteMeetsATablesOwnConflictClauseByFailingAndARowUpdatedMustBeThere)
{
    db.runScript("CREATE TABLE ruled (id INTEGER PRIMARY KEY ON CONFLICT REPLACE, Name TEXT UNIQUE ON CONFLICT IGNORE, "
                 "Day TEXT NOT NULL ON CONFLICT REPLACE DEFAULT 'today')");
    db.insert("ruled", {{"id", 1}, {"Name", "a"}, {"Day", "d"}});
    db.insert("ruled", {{"id", 2}, {"Name", "b"}, {"Day", "d"}});
    const auto rows = [&] { return db.column<QString>("SELECT id || Name || Day FROM ruled ORDER BY id"); };
    EXPECT_THROW(db.insert("ruled", {{"id", 1}, {"Name", "c"}, {"Day", "d"}}), DatabaseError);
    EXPECT_THROW(db.insert("ruled", {{"id", 3}, {"Name", "a"}, {"Day", "d"}}), DatabaseError);
    EXPECT_THROW(db.insert("ruled", {{"id", 3}, {"Name", "c"}, {"Day", Value()}}), DatabaseError);
    EXPECT_THROW(db.update("ruled", {{"Name", "a"}}, {{"id", 2}}), DatabaseError);
    EXPECT_THROW(db.update("ruled", {{"id", 1}}, {{"id", 2}}), DatabaseError);
    EXPECT_THAT(rows(), ElementsAre("1ad", "2bd"));

    db.updateRow("ruled", {{"Day", "e"}}, {{"id", 2}});
    EXPECT_THAT(rows(), ElementsAre("1ad", "2be"));
    for (const auto& [key, refusal] :
         {std::pair{Fields{{"id", 3}}, "The record cannot be saved: its row of ruled is missing."},
          {Fields{{"Day", "d"}}, "The record cannot be saved: 2 rows of ruled stand where one should."}}) {
        db.run("UPDATE ruled SET Day = 'd'");
        try {
            db.updateRow("ruled", {{"Name", Value()}}, key);
            ADD_FAILURE() << refusal;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), refusal);
        }
        EXPECT_THAT(rows(), ElementsAre("1ad", "2bd"));
    }
}

TEST_F(DatabaseTest, ACachedStatementServesNestedReadsAndAChangedTable)
{
    add(1);
    add(2);
    const Sql all = "SELECT * FROM book";
    int pairs = 0;
    for ([[maybe_unused]] const Row& outer : db.query(all))
        pairs += static_cast<int>(db.all(all).size());
    EXPECT_EQ(pairs, 4);

    db.run("ALTER TABLE book ADD COLUMN Extra DEFAULT 7");
    EXPECT_EQ(db.first(all)->integer("Extra"), 7);
}

TEST_F(DatabaseTest, AnInnerTransactionUndoesOnlyItsOwnPart)
{
    Transaction outer(db);
    add(1);
    {
        const Transaction inner(db);
        add(2);
    }
    add(3);
    outer.commit();
    EXPECT_THAT(ids(), ElementsAre(1, 3));
}

TEST_F(DatabaseTest, AFailureUndoesCommittedInnerTransactionsToo)
{
    const auto write = [this] {
        Transaction outer(db);
        Transaction inner(db);
        add(1);
        inner.commit();
        add(1);
        outer.commit();
    };
    EXPECT_THROW(write(), DatabaseError);
    EXPECT_THAT(ids(), ElementsAre());
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(DatabaseTest, NothingIsWrittenAfterTheEngineHasEndedTheTransaction)
{
    {
        const Transaction transaction(db);
        add(1);
        EXPECT_THROW(db.run("INSERT OR ROLLBACK INTO book (id) VALUES (1)"), DatabaseError);
        EXPECT_THROW(add(2), DatabaseError);
    }
    EXPECT_THAT(ids(), ElementsAre());
}

struct HeldFileCase {
    const char* held;
    std::vector<const char*> written;
};

void PrintTo(const HeldFileCase& testCase, std::ostream* out)
{
    *out << "read elsewhere: " << testCase.held;
}

/// A workarea with the control database attached, as the program keeps them.
class HeldFiles : public DatabaseTest, public testing::WithParamInterface<HeldFileCase>
{
protected:
    HeldFiles()
    {
        Database(folder.filePath("control.vrd"), "secret", OpenMode::Create).runScript("CREATE TABLE book (id)");
        db.attach(folder.filePath("control.vrd"), "control", "secret");
        db.setBusyTimeout(std::chrono::milliseconds(10));
    }

    /// Runs the work while another program holds a read of the file open, or, begun immediate, a write.
    void whileReadElsewhere(const QString& file, const std::function<void()>& work, const char* begin = "BEGIN")
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t reader = fork();
        if (reader == 0) {
            Database other(folder.filePath(file), "secret");
            other.runScript(begin);
            other.scalar<int>("SELECT count(*) FROM book");
            write(ready[1], "!", 1);
            pause();
            _exit(0);
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        work();
        kill(reader, SIGKILL);
        waitpid(reader, nullptr, 0);
    }

    static void expectRefusedByTheHeldFile(const std::function<void()>& write)
    {
        try {
            write();
            ADD_FAILURE() << "The write went through";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.kind(), DatabaseError::Kind::Locked);
            EXPECT_THAT(error.message().toStdString(),
                        StartsWith(QString("%1 is in use by another program").arg(GetParam().held).toStdString()));
        }
    }
};

TEST_P(HeldFiles, AWriteThatWaitsAtItsCommitOnAnotherProgramsReadNamesTheFileThatIsRead)
{
    whileReadElsewhere(GetParam().held, [&] {
        expectRefusedByTheHeldFile([&] {
            Transaction transaction(db);
            for (const char* schema : GetParam().written)
                db.run(Sql(QString("INSERT INTO %1.book (id) VALUES (1)").arg(schema)));
            transaction.commit();
        });
    });
    EXPECT_THAT(ids(), ElementsAre());
}

TEST_P(HeldFiles, AWriteThatWaitsToBeginOnAnotherProgramsWriteNamesTheFileThatIsWritten)
{
    whileReadElsewhere(
        GetParam().held,
        [&] {
            expectRefusedByTheHeldFile([&] { const Transaction transaction(db); });
            // A read waits for none.
            EXPECT_THAT(ids(), ElementsAre());
        },
        "BEGIN IMMEDIATE");
}

INSTANTIATE_TEST_SUITE_P(, HeldFiles,
                         testing::Values(HeldFileCase{"control.vrd", {"main"}},
                                         HeldFileCase{"control.vrd", {"control"}},
                                         HeldFileCase{"control.vrd", {"main", "control"}},
                                         HeldFileCase{"books.vrd", {"main", "control"}},
                                         HeldFileCase{"books.vrd", {"control"}}));

/// Whether another program, the database engine's own shell, could begin to write the file now.
std::optional<bool> writableElsewhere(const QString& path)
{
    const QString shell = QStandardPaths::findExecutable("sqlcipher");
    if (shell.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(shell, {path, "PRAGMA cipher_default_compatibility = 3; PRAGMA key = 'secret'; BEGIN IMMEDIATE; "
                                "SELECT 'began'; ROLLBACK;"});
    process.waitForFinished();
    return process.readAllStandardOutput().contains("began");
}

TEST_F(DatabaseTest, AHeldFileKeepsOtherOpeningsOutAndTheEnginesOwnLocksIn)
{
    const QString path = db.path();
    if (!writableElsewhere(path))
        GTEST_SKIP() << "The sqlcipher shell is not installed, or cannot write the file";
    const auto isHeld = [&] { return Database(path, "secret").holdFile() == Locking::HeldByAnother; };
    ASSERT_EQ(db.holdFile(), Locking::Taken);
    EXPECT_TRUE(isHeld());

    // Held while the engine has the file locked, which closing another handle of the file in this process would undo.
    db.letGoOfFile();
    db.runScript("BEGIN IMMEDIATE");
    ASSERT_EQ(db.holdFile(), Locking::Taken);
    EXPECT_EQ(db.holdFile(), Locking::Taken);
    EXPECT_EQ(writableElsewhere(path), false);
    db.letGoOfFile();
    EXPECT_EQ(writableElsewhere(path), false);
    db.runScript("COMMIT");
    EXPECT_FALSE(isHeld());

    // The hold goes with the connection, and ends with it.
    ASSERT_EQ(db.holdFile(), Locking::Taken);
    Database other;
    other.swap(db);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(isHeld());
    EXPECT_EQ(writableElsewhere(path), true);
    other.close();
    EXPECT_FALSE(isHeld());
}

TEST_F(DatabaseTest, AFileIsHeldWhileAnotherThreadOpensAndClosesItMeanwhile)
{
    // A raw key, so that the openings are quick.
    const QString path = folder.filePath("held.vrd");
    const QString key = "x'" + QString(64, u'c') + "'";
    Database(path, key, OpenMode::Create).runScript("CREATE TABLE book (id INTEGER PRIMARY KEY)");
    const QByteArray name = QFile::encodeName(path);
    std::atomic<bool> stop = false;
    std::thread other([&] {
        while (!stop) {
            if (const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC); handle >= 0)
                ::close(handle);
        }
    });
    const auto stopOther = qScopeGuard([&] {
        stop = true;
        other.join();
    });

    int notHeld = 0;
    QStringList refusals;
    for (int opening = 0; opening < 400; ++opening) {
        try {
            Database held;
            Locking locking = Locking::NotKept;
            held.open(path, key, OpenMode::ReadWrite, [&](Database& file) { locking = file.holdFile(); });
            held.first("SELECT id FROM book");
            if (locking != Locking::Taken || Database(path, key).holdFile() != Locking::HeldByAnother)
                ++notHeld;
        } catch (const DatabaseError& error) {
            refusals += error.message();
        }
    }
    EXPECT_EQ(notHeld, 0);
    EXPECT_THAT(refusals, testing::IsEmpty());
}

TEST_F(DatabaseTest, AFileReplacedWhileItIsOpenedIsNotHeldAndSaysSo)
{
    const QString path = db.path();
    db.close();
    Database opened;
    try {
        opened.open(path, "secret", OpenMode::ReadWrite, [&](Database& file) {
            // As a backup put back moves the file that was there aside and puts another in its place.
            QFile::rename(path, path + ".old");
            QFile::copy(path + ".old", path);
            file.holdFile();
        });
        ADD_FAILURE() << "A file that was replaced was held";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("was replaced while it was opened"));
    }
    EXPECT_FALSE(opened.isOpen());
    EXPECT_EQ(Database(path, "secret").holdFile(), Locking::Taken);
}

TEST_F(DatabaseTest, AConnectionSwappedIntoAnotherNotesItsFiguresThere)
{
    db.runScript("CREATE TABLE dtMtg (ClBal REAL); INSERT INTO dtMtg VALUES (5), ('lots')");
    Database taken;
    {
        Database opened(db.path(), "secret");
        taken.swap(opened);
    }
    // The sums of the connection, made where it was opened, now note in what the one that took it holds.
    FigureFaults faults;
    {
        const FiguresNotedIn noted(taken, faults);
        EXPECT_EQ(taken.scalar<Money>("SELECT sum(ClBal) FROM dtMtg"), 5_rs);
        EXPECT_EQ(taken.scalar<Money>("SELECT figures(ClBal, 1) FROM dtMtg WHERE ClBal = 'lots'"), 1_rs);
    }
    EXPECT_EQ(faults.all().size(), 1u);
}

} // namespace vittaram
