#include "core/files.h"
#include "exchange/exchange_test.h"
#include "exchange/reader/stored_values.h"
#include "exchange/screens/farmer_import_screen.h"
#include "exchange/screens/online_import_screen.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QtEndian>

#include <mdbtools.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <numeric>
#include <thread>

namespace vittaram {

namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

std::string refusalOf(const QString& path, const SourceReader& reader = SourceReader::installed())
{
    try {
        const SourceFile file(path, reader);
        return "none";
    } catch (const Error& error) {
        return error.what();
    }
}

class Sources : public ExchangeTest
{
protected:
    QString fileOf(const QByteArray& content)
    {
        const QString path = folder.filePath("file");
        writePrivateFile(path, content);
        return path;
    }
};

TEST_F(Sources, WhatIsNoSoundDatabaseIsRefusedAndTheCopyGoes)
{
    EXPECT_THAT(refusalOf({}), HasSubstr("No file"));
    EXPECT_THAT(refusalOf(folder.filePath("missing.mdb")), HasSubstr("was not found"));
    EXPECT_THAT(refusalOf(fileOf("A letter")), HasSubstr("is not a database"));
    const QByteArray sound = readFile(context.folder.exportTemplate(1));
    EXPECT_THAT(refusalOf(fileOf(sound.left(sound.size() / 2))), HasSubstr("is damaged"));

    const QString copy = SourceFile(fileOf(sound)).database().path();
    EXPECT_FALSE(QFileInfo(copy).dir().exists());
}

TEST_F(Sources, AReaderThatHangsOrCrashesIsStopped)
{
    // The shell takes the source for its script.
    const SourceReader shell{"sh", 200ms};
    for (const char* hang : {"sleep 5", "while :; do echo no progress; done"}) {
        EXPECT_THAT(refusalOf(fileOf(hang), shell),
                    EndsWith("gave no sign of being read for 0.2 seconds, so nothing was read from it. Please try "
                             "again; if it happens again, the file may be damaged."))
            << hang;
    }
    EXPECT_THAT(refusalOf(fileOf("kill -KILL $$"), shell), HasSubstr("is damaged"));
    // Whatever it says of its progress, a file of this size takes no longer.
    const SourceReader busy{.program = "sh", .patience = 200ms, .leastTime = 1s};
    EXPECT_THAT(refusalOf(fileOf("while :; do printf '\\006'; sleep 0.01; done"), busy),
                HasSubstr("takes longer to read than a file of its size can, so nothing was read from it."));
}

TEST_F(Sources, ASoundFileWhoseCheckTakesLongerThanThePatienceIsRead)
{
    // The engine checks the whole file in one step, which takes twice the patience or more, while the reader starts
    // up well within it, also on a busy machine.
    const QString made = folder.filePath("large.db");
    Database(made, {}, OpenMode::Create)
        .runScript(
            "PRAGMA journal_mode = OFF; CREATE TABLE k (a INTEGER PRIMARY KEY); "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO k SELECT i FROM n; "
            "CREATE TABLE t (a INTEGER PRIMARY KEY); INSERT INTO t SELECT NULL FROM k, k AS j WHERE j.a <= 2000; "
            "CREATE INDEX ta ON t (a)");
    SourceReader reader = SourceReader::installed();
    reader.patience = 250ms;
    SourceFile file(made, reader);
    EXPECT_EQ(file.database().scalar<qint64>("SELECT count(*) FROM t"), 6000000);
}

TEST_F(Sources, ACopyThatHoldsMoreThanTablesIsRefusedBeforeARowOfItIsRead)
{
    const QString made = folder.filePath("made.db");
    Database(made, {}, OpenMode::Create).runScript("CREATE TABLE t (a); CREATE VIEW v AS SELECT * FROM t");
    const SourceReader shell{"sh", 5s};
    EXPECT_THAT(refusalOf(fileOf(("cp '" + made + "' \"$1\"").toUtf8()), shell),
                EndsWith("holds more than tables, so nothing was read from it: the view v."));
}

TEST_F(Sources, EventsAreHandledWhileTheReaderWorks)
{
    // A timer that is due at once fires while the reader is still at work, and finds the file not yet refused.
    const SourceReader shell{"sh", 5s};
    bool refused = false;
    bool firedWhileReading = false;
    const QObject timerOwner;
    QTimer::singleShot(0, &timerOwner, [&] { firedWhileReading = !refused; });
    EXPECT_THAT(refusalOf(fileOf("sleep 0.5; printf '\\002cannot\\nbe read.'; exit 1"), shell),
                EndsWith("cannot\nbe read."));
    refused = true;
    EXPECT_TRUE(firedWhileReading);
}

class AccessFiles : public Sources
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(onlineFile) || !QFile::exists(farmersFile))
            GTEST_SKIP() << "The sample sources are not in " SAMPLES_FOLDER;
    }

    /// How the reader ended on a file that it read as it is, with no bound of its memory, as the build with the address
    /// sanitizer runs it: whether by itself within the time allowed, what it printed, how long it took and the most
    /// memory that it held.
    struct ReaderRun {
        bool ended = false;
        std::string printed;
        qint64 milliseconds = 0;
        qint64 mostKilobytes = 0;
    };

    ReaderRun runReader(const QString& source, std::chrono::milliseconds patience)
    {
        const QByteArray program = QFile::encodeName(SourceReader::installed().program);
        const QByteArray path = QFile::encodeName(source);
        const QByteArray copy = QFile::encodeName(folder.filePath("copy"));
        const QString printed = folder.filePath("printed");
        QFile::remove(folder.filePath("copy"));
        posix_spawn_file_actions_t actions{};
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, QFile::encodeName(printed).constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::array<char*, 4> arguments{const_cast<char*>(program.constData()), const_cast<char*>(path.constData()),
                                       const_cast<char*>(copy.constData()), nullptr};
        QElapsedTimer timer;
        timer.start();
        pid_t child = 0;
        const int started = posix_spawn(&child, program.constData(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) {
            ADD_FAILURE() << "The reader cannot be started";
            return {};
        }
        int status = 0;
        rusage usage{};
        bool stopped = false;
        while (wait4(child, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::milliseconds(timer.elapsed()) > patience) {
                kill(child, SIGKILL);
                wait4(child, &status, 0, &usage);
                stopped = true;
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        return {.ended = !stopped && WIFEXITED(status),
                .printed = readFile(printed).toStdString(),
                .milliseconds = timer.elapsed(),
                .mostKilobytes = usage.ru_maxrss};
    }

    const QString onlineFile = SAMPLES_FOLDER "/online.mdb";
    const QString farmersFile = SAMPLES_FOLDER "/farmers.accdb";
    const QString calculatedFile = SAMPLES_FOLDER "/calculated.accdb";
};

/// The bytes of a sample, to be changed as those of a file that newer versions of Access wrote, or of a damaged one.
/// A bit of a file flipped, at a documented offset, and what that makes of the file.
struct Flip {
    const char* what;
    qsizetype offset;
    int bit;
    /// The table in which that damage lies, which the refusal names.
    const char* table = nullptr;
};

/// The end of the refusal of a damaged file, which names the table where the damage lies.
std::string damagedIn(const char* table = nullptr)
{
    return table ? std::string("is damaged or cut short, in its table ") + table + "." : "is damaged or cut short.";
}

class Sample
{
public:
    explicit Sample(const QString& path)
        : bytes(readFile(path))
        , m_mdb(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS))
    {
        mdb_read_catalog(m_mdb.get(), MDB_ANY);
    }

    /// Where the definition of a column of a table begins: the kind of the column is its first byte.
    qsizetype definitionOf(const char* table, const QString& column) const
    {
        const MdbFormatConstants& format = this->format();
        const qsizetype start = pageOf(table) * format.pg_size;
        const int columns = number<quint16>(start + format.tab_num_cols_offset);
        const qsizetype first = start + format.tab_cols_start_offset
                                + number<quint32>(start + format.tab_num_ridxs_offset) * format.tab_ridx_entry_size;
        // The names follow the definitions, each after its length in bytes.
        qsizetype name = first + qsizetype(columns) * format.tab_col_entry_size;
        for (int index = 0; index < columns; ++index) {
            const int length = number<quint16>(name);
            if (QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + name + 2), length / 2)
                == column)
                return first + qsizetype(index) * format.tab_col_entry_size;
            name += 2 + length;
        }
        ADD_FAILURE() << "No column " << column.toStdString();
        return 0;
    }

    /// Gives a column another kind, of so many bytes.
    void retype(const char* table, const QString& column, int type, int size)
    {
        const qsizetype definition = definitionOf(table, column);
        bytes[definition] = static_cast<char>(type);
        qToLittleEndian<quint16>(size, bytes.data() + definition + format().col_size_offset);
    }

    /// The page that defines the catalog, the table of all objects of the file.
    static constexpr int catalogDefinition = 2;

    /// Where the pages of the catalog's rows begin.
    std::vector<qsizetype> catalogPages() const
    {
        constexpr int dataPage = 1;
        constexpr int ownerAt = 4;
        std::vector<qsizetype> pages;
        for (qsizetype page = 0; page < bytes.size(); page += format().pg_size) {
            if (bytes[page] == dataPage && number<quint32>(page + ownerAt) == catalogDefinition)
                pages.push_back(page);
        }
        return pages;
    }

    /// A row of the catalog: where its offset is kept, and where it begins.
    struct CatalogRow {
        qsizetype offsetAt;
        qsizetype start;
    };

    /// The rows of the first page of the catalog that hold these bytes.
    std::vector<CatalogRow> catalogRowsWith(const QByteArray& content) const
    {
        constexpr int rowCountAt = 12;
        constexpr quint16 rowOffset = 0x1fff;
        constexpr quint16 deleted = 0xc000;

        const qsizetype page = catalogPages().front();
        qsizetype end = page + format().pg_size;
        std::vector<CatalogRow> found;
        for (int row = 0; row < number<quint16>(page + rowCountAt); ++row) {
            const qsizetype offsetAt = page + rowCountAt + 2 + 2 * row;
            const auto offset = number<quint16>(offsetAt);
            // The rows fill the page from its end.
            const qsizetype start = page + (offset & rowOffset);
            if ((offset & deleted) == 0 && bytes.mid(start, end - start).contains(content))
                found.push_back({offsetAt, start});
            end = start;
        }
        return found;
    }

    /// Deletes from the first page of the catalog the rows that hold these bytes, and lowers its count of rows to
    /// match. Gives how many it deleted.
    int removeFromCatalog(const QByteArray& content)
    {
        constexpr quint16 deleted = 0xc000;
        const std::vector<CatalogRow> found = catalogRowsWith(content);
        for (const CatalogRow& row : found)
            qToLittleEndian<quint16>(number<quint16>(row.offsetAt) | deleted, bytes.data() + row.offsetAt);
        const qsizetype rows = catalogDefinition * format().pg_size + format().tab_num_rows_offset;
        qToLittleEndian<quint32>(number<quint32>(rows) - static_cast<quint32>(found.size()), bytes.data() + rows);
        return static_cast<int>(found.size());
    }

    /// Has the catalog's row of a table name the definition of another. Its first column, after the row's count of
    /// columns, is the page of the definition.
    void pointCatalog(const char* table, const char* other)
    {
        const std::vector<CatalogRow> found = catalogRowsWith(utf16(QString::fromLatin1(table)));
        ASSERT_EQ(found.size(), 1);
        const qsizetype id = found.front().start + 2;
        ASSERT_EQ(number<quint32>(id), static_cast<quint32>(pageOf(table)));
        qToLittleEndian<quint32>(static_cast<quint32>(pageOf(other)), bytes.data() + id);
    }

    /// Clears the marks of the system's own tables in the catalog, so that they are read as a user's: tables that
    /// Access made and kept, with what its users' tables may hold too. Gives how many there are.
    int showSystemTables()
    {
        // The fixed part of a catalog row follows its count of columns: the kind of the object at 8, its flags at 26.
        constexpr qsizetype typeAt = 2 + 8;
        constexpr qsizetype flagsAt = 2 + 26;
        constexpr quint32 systemFlags = 0x8000'0002;
        constexpr int tableType = 1;
        // A row moved to this page when it grew keeps only this mark, the place that it left the other.
        constexpr quint16 passedOver = 0x4000;
        constexpr quint16 rowOffset = 0x1fff;
        constexpr int rowCountAt = 12;

        int shown = 0;
        for (const qsizetype page : catalogPages()) {
            for (int row = 0; row < number<quint16>(page + rowCountAt); ++row) {
                const auto offset = number<quint16>(page + rowCountAt + 2 + 2 * row);
                const qsizetype start = page + (offset & rowOffset);
                if ((offset & passedOver) != 0 || number<qint16>(start + typeAt) != tableType
                    || (number<quint32>(start + flagsAt) & systemFlags) == 0)
                    continue;
                qToLittleEndian<quint32>(number<quint32>(start + flagsAt) & ~systemFlags,
                                         bytes.data() + start + flagsAt);
                ++shown;
            }
        }
        return shown;
    }

    /// Encodes the file as the older formats of Access do, with a key in the header, and each page after it in RC4,
    /// keyed by the key and the page's number.
    void encode(quint32 key)
    {
        constexpr qsizetype keyAt = 0x3e;
        for (qsizetype at = 0; at < 4; ++at)
            bytes[keyAt + at] = static_cast<char>(bytes[keyAt + at] ^ (key >> (8 * at)));
        const int size = format().pg_size;
        for (qsizetype page = 1; page < bytes.size() / size; ++page) {
            const quint32 pageKey = key ^ static_cast<quint32>(page);
            std::array<uchar, 256> state{};
            std::iota(state.begin(), state.end(), 0);
            for (int i = 0, j = 0; i < 256; ++i) {
                j = (j + state[i] + static_cast<uchar>(pageKey >> (8 * (i % 4)))) % 256;
                std::swap(state[i], state[j]);
            }
            for (int at = 0, i = 0, j = 0; at < size; ++at) {
                i = (i + 1) % 256;
                j = (j + state[i]) % 256;
                std::swap(state[i], state[j]);
                bytes[page * size + at] =
                    static_cast<char>(bytes[page * size + at] ^ state[(state[i] + state[j]) % 256]);
            }
        }
    }

    /// Gives a column of a table another name of as many letters.
    void rename(const char* table, const QString& column, const QString& name)
    {
        const qsizetype definition = pageOf(table) * format().pg_size;
        const qsizetype at = bytes.indexOf(utf16(column), definition);
        ASSERT_TRUE(at >= 0 && at < definition + format().pg_size) << column.toStdString();
        bytes.replace(at, column.size() * 2, utf16(name));
    }

    /// Takes bytes out of a row of the newer formats, at an offset from the row's start. Each row ends where the one
    /// before it on the page begins, so the bytes before them move on, with the rows after it, into the page's free
    /// space; and the row's offsets of the values after them follow.
    void cutRow(qsizetype page, int row, qsizetype at, qsizetype size) { resizeRow(page, row, at, -size); }

    /// Puts bytes of 0 into a row of the newer formats, at an offset from the row's start, as cutRow() takes them out,
    /// the other way round: out of the page's free space, with the values from there on.
    void widenRow(qsizetype page, int row, qsizetype at, qsizetype size) { resizeRow(page, row, at, size); }

    /// Grows a row by so many bytes at an offset, or shrinks it where that is below 0, with the page's count of free
    /// bytes.
    void resizeRow(qsizetype page, int row, qsizetype at, qsizetype growth)
    {
        constexpr int freeRoomAt = 2;
        constexpr int rowCountAt = 12;
        constexpr quint16 rowOffset = 0x1fff;
        const qsizetype start = page * format().pg_size;
        const auto offsetAt = [&](int index) { return start + rowCountAt + 2 + 2 * index; };
        const auto startOf = [&](int index) { return start + (number<quint16>(offsetAt(index)) & rowOffset); };
        const auto move = [&](qsizetype place, qsizetype by) {
            qToLittleEndian<quint16>(static_cast<quint16>(number<quint16>(place) + by), bytes.data() + place);
        };
        const qsizetype end = row == 0 ? start + format().pg_size : startOf(row - 1);
        const qsizetype rowStart = startOf(row);
        qsizetype freeEnd = rowStart;
        for (int index = row; index < number<quint16>(start + rowCountAt); ++index) {
            freeEnd = std::min(freeEnd, startOf(index));
            move(offsetAt(index), -growth);
        }
        move(start + freeRoomAt, -growth);
        if (growth > 0) {
            bytes.remove(freeEnd - growth, growth);
            bytes.insert(rowStart - growth + at, QByteArray(growth, '\0'));
        } else {
            bytes.remove(rowStart + at, -growth);
            bytes.insert(freeEnd, QByteArray(-growth, '\0'));
        }
        // The row ends with its Null marks, and before them its count of values of varying length, which the offsets
        // of their end and of each precede, the last first. A value that begins where bytes are put in moves with
        // them; one that begins where they are taken out stays.
        const qsizetype marks = (number<quint16>(rowStart - growth) + 7) / 8;
        const qsizetype count = number<quint16>(end - marks - 2);
        for (qsizetype offset = end - marks - 4; offset >= end - marks - 4 - 2 * count; offset -= 2) {
            if (number<quint16>(offset) > at || (growth > 0 && number<quint16>(offset) == at))
                move(offset, growth);
        }
    }

    /// Gives a table further columns of the kind of one of its own, which none of its rows hold, each numbered next and
    /// placed last among those of varying length, and continues its definition, which then takes more than its page,
    /// on a page added at the end of the file. Each page after the first begins with its kind, the page's free room
    /// less 8 and the number of the page that continues it, and the definition's length counts its bytes on them all
    /// after those. Gives where the length of the last column's name lies in the file.
    qsizetype addColumns(const char* table, const QString& model, const QStringList& names)
    {
        constexpr qsizetype lengthAt = 8;
        constexpr qsizetype freeRoomAt = 2;
        constexpr qsizetype nextPageAt = 4;
        constexpr qsizetype pageHeader = 8;
        const MdbFormatConstants& format = this->format();
        const qsizetype size = format.pg_size;
        const qsizetype start = pageOf(table) * size;
        if (number<quint32>(start + nextPageAt) != 0) {
            ADD_FAILURE() << table << " goes on over a page already";
            return 0;
        }
        QByteArray definition = bytes.mid(start, number<quint32>(start + lengthAt));
        const auto numberIn = [&](qsizetype at) { return qFromLittleEndian<quint16>(definition.constData() + at); };
        const auto setIn = [&](qsizetype at, qsizetype value) {
            qToLittleEndian<quint16>(static_cast<quint16>(value), definition.data() + at);
        };
        const qsizetype columnsAt = format.tab_num_cols_offset;
        const qsizetype columns = numberIn(columnsAt);
        const qsizetype entries = format.tab_cols_start_offset
                                  + number<quint32>(start + format.tab_num_ridxs_offset) * format.tab_ridx_entry_size;
        qsizetype namesEnd = entries + columns * format.tab_col_entry_size;
        for (qsizetype column = 0; column < columns; ++column)
            namesEnd += 2 + numberIn(namesEnd);

        const QByteArray modelEntry = bytes.mid(definitionOf(table, model), format.tab_col_entry_size);
        QByteArray addedEntries;
        QByteArray addedNames;
        const qsizetype ever = numberIn(columnsAt - 4);
        const qsizetype variables = numberIn(columnsAt - 2);
        for (qsizetype index = 0; index < names.size(); ++index) {
            QByteArray entry = modelEntry;
            qToLittleEndian<quint16>(static_cast<quint16>(ever + index), entry.data() + format.col_num_offset);
            qToLittleEndian<quint16>(static_cast<quint16>(ever + index), entry.data() + format.tab_row_col_num_offset);
            qToLittleEndian<quint16>(static_cast<quint16>(variables + index), entry.data() + format.tab_col_offset_var);
            addedEntries += entry;
            QByteArray name(2, '\0');
            qToLittleEndian<quint16>(static_cast<quint16>(2 * names[index].size()), name.data());
            addedNames += name + utf16(names[index]);
        }
        const qsizetype lastLength = namesEnd + addedEntries.size() + addedNames.size() - 2 * names.back().size() - 2;
        definition.insert(namesEnd, addedNames);
        definition.insert(entries + columns * format.tab_col_entry_size, addedEntries);
        setIn(columnsAt - 4, ever + names.size());
        setIn(columnsAt - 2, variables + names.size());
        setIn(columnsAt, columns + names.size());
        qToLittleEndian<quint32>(static_cast<quint32>(definition.size()), definition.data() + lengthAt);
        if (definition.size() <= size || definition.size() > 2 * size - pageHeader) {
            ADD_FAILURE() << "A definition of " << definition.size() << " bytes, not one over two pages";
            return 0;
        }

        const qsizetype next = bytes.size() / size;
        QByteArray page(size, '\0');
        page[0] = bytes[start];
        page[1] = bytes[start + 1];
        const qsizetype rest = definition.size() - size;
        qToLittleEndian<quint16>(static_cast<quint16>(size - pageHeader - rest - pageHeader), page.data() + freeRoomAt);
        page.replace(pageHeader, rest, definition.sliced(size));
        definition.truncate(size);
        qToLittleEndian<quint16>(0, definition.data() + freeRoomAt);
        qToLittleEndian<quint32>(static_cast<quint32>(next), definition.data() + nextPageAt);
        bytes.replace(start, size, definition);
        bytes += page;
        return lastLength < size ? start + lastLength : next * size + pageHeader + lastLength - size;
    }

    static QByteArray utf16(const QString& text)
    {
        return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2};
    }

    /// Flips one bit of one byte.
    void flip(qsizetype offset, int bit) { bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit)); }
    void flip(const Flip& flip) { this->flip(flip.offset, flip.bit); }

    const MdbFormatConstants& format() const { return *m_mdb->fmt; }

    /// The page that holds the definition of a table.
    qsizetype pageOf(const char* table) const
    {
        return static_cast<qsizetype>(mdb_get_catalogentry_by_name(m_mdb.get(), table)->table_pg);
    }

    template <typename T>
    T number(qsizetype offset) const
    {
        return qFromLittleEndian<T>(bytes.constData() + offset);
    }

    QByteArray bytes;

private:
    std::unique_ptr<MdbHandle, decltype([](MdbHandle* mdb) { mdb_close(mdb); })> m_mdb;
};

TEST_F(AccessFiles, TheOnlineDatabaseArrivesWhole)
{
    EXPECT_THAT(import(openOn<frmImportOnlineData>(onlineFile)).toStdString(),
                HasSubstr("Branch Added : 3\nGroups Added: 3\nMember Added: 9\nMeeting Added: 9\n"));
    EXPECT_THAT(rows("SELECT VillageCode, Group_Name, Group_Name_H, Bank_Acc, length(Remarks) FROM tblMstGp"),
                ElementsAre("0417|Asha|आशा|1|580", "0417|Women's Union|Null|0|Null", "0520|Jyoti|ज्योति|1|Null"));
    EXPECT_THAT(rows("SELECT MtgDate, ClBal FROM dtMtg WHERE MtgNo = 3"),
                ElementsAre("2024-06-05|12809", "2024-06-05|829.5", "2024-06-05|809"));
    EXPECT_THAT(rows("SELECT DISTINCT Loan_Org FROM dtMtgDetLoanTxn"), ElementsAre("200"));
    EXPECT_THAT(rows("SELECT GroupCode, MtgDate, InterestRate FROM dtLoanGpTxn"), ElementsAre("101|2024-06-05|12.5"));
}

TEST_F(AccessFiles, TheFarmerDatabaseArrivesWhole)
{
    EXPECT_EQ(import(openOn<frmImportOData>(farmersFile)),
              "Household Added : 3\nColumns added to tblMstFarmer: FarmerName\nMicro Enterprise Added : 3\n"
              "Columns added to tblMstMEDetail: Enterprise\nMember Added: 3\n"
              "Columns added to tblmstFarmerFamily: PersonName\n");
    context.gClientID = 3;
    EXPECT_EQ(import(openOn<frmImportOData>(farmersFile)), "Household Added : 3\n");
    EXPECT_THAT(
        rows("SELECT DistrictCode, nameoffarmer, totalland, hex(ApImage), CreateDate FROM TblMstHousehod LIMIT 1"),
        ElementsAre("5|रानी देवी|1.25|000102FF|2024-02-10"));
}

TEST_F(AccessFiles, TheScreenSaysThatItReadsTheFileWhileTheReaderWorks)
{
    // A timer that is due at once fires while the reader works, since the screen repaints meanwhile. The file dialog
    // answers at once, so that it does not fire there.
    desktop.boxLoop = std::chrono::milliseconds(0);
    auto& screen = open<frmImportOnlineData>();
    const QWidget& note = control(screen, "lblReading");
    EXPECT_TRUE(note.isHidden());
    const QWidget& fileName = control(screen, "TxtLocation");
    const int widthBefore = fileName.width();
    std::optional<bool> shownWhileReading;
    std::optional<int> widthWhileReading;
    const QObject timerOwner;
    QTimer::singleShot(0, &timerOwner, [&] {
        shownWhileReading = !note.isHidden();
        widthWhileReading = fileName.width();
    });
    desktop.expectPath(onlineFile);
    click(screen, "cmdSelect");
    EXPECT_EQ(shownWhileReading, true);
    // The file's name neither narrows nor moves while the note shows.
    EXPECT_EQ(widthWhileReading, widthBefore);
    EXPECT_TRUE(note.isHidden());
    EXPECT_TRUE(control(screen, "cmdImport").isEnabled());
}

TEST_F(AccessFiles, AColumnNameThatTheFarmerImportDoesNotKnowIsNamed)
{
    // The last letter of PersonName in the definition of tblDataFarmerFamily.
    Sample sample(farmersFile);
    sample.flip(495853, 0);
    EXPECT_THAT(import(openOn<frmImportOData>(fileOf(sample.bytes))).toStdString(),
                EndsWith("Member Added: 3\nColumns added to tblmstFarmerFamily: PersonNamd\n"));
}

TEST_F(AccessFiles, AProtectedOrShortenedFileIsRefused)
{
    // The header is masked as it is stored, so that a byte changed there changes the same bits of what it says.
    // Its password begins at 0x42, a character of two bytes in the newer formats, and what follows it is clear.
    constexpr int passwordOffset = 0x42;
    constexpr int page = 4096;
    for (const QString& sample : {onlineFile, farmersFile, calculatedFile}) {
        QByteArray bytes = readFile(sample);
        for (const qsizetype size : {qsizetype(3 * page), bytes.size() - 100, bytes.size() - 8 * page})
            EXPECT_THAT(refusalOf(fileOf(bytes.left(size))), HasSubstr("is damaged or cut short")) << size;
        const QByteArray password = Sample::utf16("Vendura 2024");
        for (qsizetype at = 0; at < password.size(); ++at)
            bytes[passwordOffset + at] = static_cast<char>(bytes[passwordOffset + at] ^ password[at]);
        EXPECT_THAT(refusalOf(fileOf(bytes)), HasSubstr("is protected by a password")) << sample.toStdString();
    }
}

TEST_F(AccessFiles, AHeaderThatSaysNothingOfAPasswordIsDamaged)
{
    const Flip cases[] = {
        {"the first character of the password made a control character", 0x42, 0},
        {"the second character of the password set, the first not", 0x44, 6},
        {"the last character of the password set", 0x68, 1},
        {"the key of the pages' encryption set, though they are clear", 0x3e, 3},
        {"the day on which the file was made, by which the password is masked, raised", 0x78, 0},
        {"the day on which the file was made, made larger than any date", 0x79, 5},
        {"the version of the format made one of the other engine", 0x14, 1},
    };
    for (const QString& path : {onlineFile, farmersFile, calculatedFile}) {
        Sample zeroed(path);
        zeroed.bytes.replace(20, 4096 - 20, QByteArray(4096 - 20, '\0'));
        EXPECT_THAT(refusalOf(fileOf(zeroed.bytes)), EndsWith("is damaged or cut short.")) << path.toStdString();
        for (const Flip& entry : cases) {
            Sample sample(path);
            sample.flip(entry);
            EXPECT_THAT(refusalOf(fileOf(sample.bytes)), EndsWith("is damaged or cut short."))
                << path.toStdString() << ": " << entry.what;
        }
    }
}

TEST_F(AccessFiles, AColumnThatCannotBeReadArrivesEmptyAndIsNamed)
{
    constexpr int attachmentType = 0x12;
    constexpr int extendedDateType = 0x14;
    constexpr int extendedFlagsAt = 16;
    constexpr char calculatedFlags = '\xc0';

    constexpr int extendedDateSize = 42;
    constexpr int householdRows = 111;
    constexpr qsizetype createDateEnd = 2 + 104 + 8;

    Sample sample(farmersFile);
    // Attachments and lists of values keep a key of their hidden tables in the row; the newer dates take 42 bytes, so
    // the rows of households make room for them after their last value of fixed size.
    sample.retype("TblMstHousehod", "caste", attachmentType, 4);
    sample.retype("TblMstHousehod", "CreateDate", extendedDateType, extendedDateSize);
    for (int row = 0; row < 3; ++row)
        sample.widenRow(householdRows, row, createDateEnd, extendedDateSize - 8);
    sample.bytes[sample.definitionOf("TblMstHousehod", "totalland") + extendedFlagsAt] |= calculatedFlags;
    context.gClientID = 3;
    EXPECT_THAT(
        import(openOn<frmImportOData>(fileOf(sample.bytes))).toStdString(),
        EndsWith(
            "Household Added : 3\n\nThese columns of the file could not be read. Rows that were added have them "
            "empty, and rows that were updated keep their own values:\nTblMstHousehod: caste, totalland, CreateDate\n"));
    EXPECT_THAT(rows("SELECT DISTINCT caste, totalland, CreateDate FROM TblMstHousehod"),
                ElementsAre("Null|Null|Null"));
}

TEST_F(AccessFiles, AColumnThatCannotBeReadStillPlacesTheValuesAfterIt)
{
    // Table1's Salary, of the 8 bytes after ID, made one of the newer dates, which take 42: each row's fixed part then
    // ends at 2 + 4 + 42 = 48, where its texts begin, though the reader cannot read the date.
    constexpr int extendedDateType = 0x14;
    constexpr int extendedDateSize = 42;
    constexpr int table1Rows = 90;
    constexpr qsizetype salaryEnd = 2 + 4 + 8;
    Sample sample(calculatedFile);
    sample.retype("Table1", "Salary", extendedDateType, extendedDateSize);
    for (int row = 0; row < 4; ++row)
        sample.widenRow(table1Rows, row, salaryEnd, extendedDateSize - 8);
    {
        SourceFile file(fileOf(sample.bytes));
        EXPECT_THAT(file.unreadColumns(), Contains("Table1: Salary"));
        EXPECT_THAT(rowsOf(file.database(), "SELECT FirstName, LastName, Salary FROM Table1 ORDER BY ID"),
                    ElementsAre("Bruce|Wayne|Null", "Bart|Simpson|Null", "John|Doe|Null", "Test|User|Null"));
    }
    // Bruce Wayne's first name begun at 49, past the mark of a compressed text, so that its 6 bytes would read as 3
    // other letters.
    sample.flip({"Table1's first row, its first text begun a byte late", 372729, 0, "Table1"});
    EXPECT_THAT(refusalOf(fileOf(sample.bytes)), EndsWith(damagedIn("Table1")));
}

TEST_F(AccessFiles, CalculatedColumnsArriveWithTheirValues)
{
    // Each calculated column of the file is named by its expression in the table's properties; the values that the
    // sample's own notes give are those of Bruce Wayne, and the others follow from the expressions.
    SourceFile file(calculatedFile);
    EXPECT_THAT(file.unreadColumns(), ElementsAre());
    EXPECT_THAT(rowsOf(file.database(), "SELECT LastFirst, LastFirstLen, AllNames, Salary, SalaryTest, Popularity, "
                                        "DecimalTest FROM Table1 WHERE ID = 1"),
                ElementsAre("Wayne, Bruce|12|Wayne, Bruce=Wayne, Bruce|1000000|1000000|50.325|50.325"));
    EXPECT_THAT(rowsOf(file.database(), "SELECT MonthlySalary, WeeklySalary, IsRich, BoolTest, FloatTest, BigNumTest "
                                        "FROM Table1 ORDER BY ID"),
                ElementsAre("83333.3333|19230.7692307692|1|1|2583.209|56505085819.42479129657228018",
                            "-0.0833|-0.0192307692307692|0|1|0.003588959|-0.0784734499180612994241100748",
                            "0|0|0|1|0|0",
                            "8.3333|1.92307692307692|0|1|0.000000000127413|0.000000278701928982421698083"));

    // Access 2019 keeps a result that is Null as its wrapping alone, of length 0, and does not mark it Null: 23 bytes,
    // all 0, as every wrapping of the sample is a header of 16 bytes 0, the length of its value, the value and three
    // bytes 0. The row of ID 3 begins at 2773 of page 90, and its values LastFirst and LastFirstLen, a text and a
    // number, are wrapped at 0x19 and 0x44 of it; each becomes that form when its length is 0 and its value goes.
    Sample sample(calculatedFile);
    const qsizetype row = 90 * 4096 + 2773;
    constexpr qsizetype emptyWrapping = 23;
    std::vector<std::pair<qsizetype, quint32>> cuts;
    for (const qsizetype wrapping : {0x44, 0x19}) {
        cuts.emplace_back(wrapping + 20, sample.number<quint32>(row + wrapping + 16));
        qToLittleEndian<quint32>(0, sample.bytes.data() + row + wrapping + 16);
    }
    for (const auto& [at, size] : cuts)
        sample.cutRow(90, 2, at, size);
    // The row now begins as many bytes later as the values took, and LastFirstLen as many earlier in it as LastFirst's.
    const qsizetype cutRow = row + cuts.front().second + cuts.back().second;
    for (const qsizetype wrapping : {qsizetype(0x19), 0x44 - qsizetype(cuts.back().second)})
        ASSERT_EQ(sample.bytes.mid(cutRow + wrapping, emptyWrapping), QByteArray(emptyWrapping, '\0')) << wrapping;
    SourceFile emptied(fileOf(sample.bytes));
    EXPECT_THAT(rowsOf(emptied.database(), "SELECT LastFirst, City, LastFirstLen, AllNames FROM Table1 WHERE ID = 3"),
                ElementsAre("Null|Nowhere|Null|Doe, John=Doe, John"));
}

TEST_F(AccessFiles, EveryTableThatAccessWroteIsRead)
{
    // The tables that Access keeps for itself hold what no sample's own tables do: rows moved to other pages when they
    // grew, columns of fixed kinds kept among those of varying length, attachments. No check may refuse them.
    struct Case {
        QString path;
        int systemTables;
        QStringList unread;
    };
    const Case cases[] = {
        {onlineFile, 9, {}},
        {farmersFile, 21, {"MSysResources: Data"}},
        {calculatedFile, 25, {"MSysResources: Data"}},
    };
    for (const Case& entry : cases) {
        Sample sample(entry.path);
        EXPECT_EQ(sample.showSystemTables(), entry.systemTables) << entry.path.toStdString();
        SourceFile file(fileOf(sample.bytes));
        EXPECT_EQ(file.unreadColumns(), entry.unread) << entry.path.toStdString();
        // In the newer files five of the rows of its storage grew, and were moved.
        EXPECT_THAT(rowsOf(file.database(), "SELECT count(*) FROM MSysAccessStorage"), ElementsAre("23"))
            << entry.path.toStdString();
    }
}

TEST_F(AccessFiles, AFileThatAccessEncodedArrivesWhole)
{
    const auto everyRow = [](SourceFile& file) {
        QStringList all;
        for (const QString& table : file.database().column<QString>("SELECT name FROM sqlite_master ORDER BY rowid"))
            all += table + ": " + rowsOf(file.database(), "SELECT * FROM " + quotedName(table)).join(", ");
        return all;
    };
    SourceFile plain(onlineFile);
    Sample sample(onlineFile);
    sample.encode(0x2f6a'93c1);
    SourceFile encoded(fileOf(sample.bytes));
    EXPECT_EQ(everyRow(encoded), everyRow(plain));
}

TEST_F(AccessFiles, AnUpdateKeepsWhatItCannotRead)
{
    constexpr int attachmentType = 0x12;
    import(openOn<frmImportOnlineData>(onlineFile));

    Sample sample(onlineFile);
    sample.retype("tblmstgp", "Group_Name_H", attachmentType, 4);
    sample.retype("tbldtMtg", "ClBal", attachmentType, 4);
    auto& screen = openOn<frmImportOnlineData>(fileOf(sample.bytes));
    click(screen, "OptnAddUpdate1");
    EXPECT_THAT(import(screen).toStdString(),
                EndsWith("Groups Updated: 3\nMember Added: 0\nMember Updated: 9\nMeeting updated: 9\n"
                         "Other Transactions Added: 0\nOther Transactions Replaced: 0\n\n"
                         "These columns of the file could not be read. Rows that were added have them empty, and "
                         "rows that were updated keep their own values:\ntblmstgp: Group_Name_H\ntbldtMtg: ClBal\n"));
    EXPECT_THAT(rows("SELECT Group_Name_H FROM tblMstGp"), ElementsAre("आशा", "Null", "ज्योति"));
    EXPECT_THAT(rows("SELECT ClBal FROM dtMtg WHERE MtgNo = 3"), ElementsAre("12809", "829.5", "809"));
}

TEST_F(AccessFiles, DecimalsAndReplicationIdsKeepTheirForm)
{
    constexpr int decimalType = 0x10;
    constexpr int replicationIdType = 0x0f;
    // Access keeps a decimal's precision here, and its scale in the byte after it.
    constexpr int precisionAt = 11;

    // The wider kinds take in the bytes of the currency columns that follow: 0, 100 and 100 for the decimal, a loan of
    // 200 and nothing repaid for the replication ID. Those become attachments, which are not read.
    constexpr int attachmentType = 0x12;
    Sample sample(onlineFile);
    for (const char* covered : {"Sav_Comp", "Sav_Comp_CB", "Loan1_Repaid"})
        sample.retype("tbldtMtgDet", covered, attachmentType, 4);
    sample.retype("tbldtMtgDet", "Sav_Comp_OB", decimalType, 17);
    const qsizetype decimal = sample.definitionOf("tbldtMtgDet", "Sav_Comp_OB");
    sample.bytes[decimal + precisionAt] = 28;
    sample.bytes[decimal + precisionAt + 1] = 4;
    sample.retype("tbldtMtgDet", "Loan1_OB", replicationIdType, 16);
    SourceFile file(fileOf(sample.bytes));
    EXPECT_THAT(rowsOf(file.database(), "SELECT Sav_Comp_OB, Loan1_OB FROM tbldtMtgDet ORDER BY _rowid_ LIMIT 1"),
                ElementsAre("1980704062856610117560198.7584|{001E8480-0000-0000-0000-000000000000}"));
}

TEST_F(AccessFiles, ADamagedStructureIsCalledDamaged)
{
    // Two columns of one name.
    Sample online(onlineFile);
    online.bytes.replace(Sample::utf16("StateName"), Sample::utf16("StateCode"));
    auto& screen = open<frmImportOnlineData>();
    desktop.expectPath(fileOf(online.bytes));
    desktop.expectMessage("…");
    click(screen, "cmdSelect");
    EXPECT_THAT(desktop.lastMessage().text.toStdString(), EndsWith(damagedIn("tblMstState")));
    EXPECT_FALSE(control(screen, "cmdImport").isEnabled());

    // The last page of the catalog, which names the farmer tables, is lost.
    Sample farmers(farmersFile);
    const std::vector<qsizetype> pages = farmers.catalogPages();
    ASSERT_EQ(pages.size(), 2);
    farmers.bytes.replace(pages.back(), farmers.format().pg_size, QByteArray(farmers.format().pg_size, '\0'));
    EXPECT_THAT(refusalOf(fileOf(farmers.bytes)), EndsWith("is damaged or cut short."));

    // The catalog's rows of the user tables are gone, and its count of rows agrees.
    Sample empty(onlineFile);
    const int removed = empty.removeFromCatalog(Sample::utf16("tbl"));
    EXPECT_EQ(removed, 17);
    EXPECT_THAT(refusalOf(fileOf(empty.bytes)), EndsWith("is damaged, or holds no tables."));
}

TEST_F(AccessFiles, ColumnsKeepTheirPlacesApartFromTheirNumbers)
{
    // A column's number is that of its Null mark in the rows, and its place is kept apart: the tables that Access
    // makes for itself have every place 0, nor need the places follow the numbers, as where a column was put between
    // others.
    const auto rowsOfDistricts = [&](const QByteArray& bytes) {
        SourceFile file(fileOf(bytes));
        return rowsOf(file.database(), "SELECT * FROM tblMstDistrict ORDER BY _rowid_");
    };
    Sample sample(onlineFile);
    const QStringList sound = rowsOfDistricts(sample.bytes);
    ASSERT_EQ(sound.size(), 2);
    const auto placeOf = [&](const char* column) {
        return sample.definitionOf("tblMstDistrict", column) + sample.format().tab_row_col_num_offset;
    };
    for (const char* column : {"StateCode", "DistrictCode", "DistrictName"})
        qToLittleEndian<quint16>(0, sample.bytes.data() + placeOf(column));
    EXPECT_EQ(rowsOfDistricts(sample.bytes), sound);
    qToLittleEndian<quint16>(2, sample.bytes.data() + placeOf("StateCode"));
    qToLittleEndian<quint16>(1, sample.bytes.data() + placeOf("DistrictName"));
    EXPECT_EQ(rowsOfDistricts(sample.bytes), sound);
}

TEST_F(AccessFiles, WhatContradictsItselfIsRefused)
{
    const std::pair<QString, Flip> cases[] = {
        // Definitions.
        {onlineFile, {"DistrictName, a text of 510 bytes, made a byte", 221297, 3, "tblMstDistrict"}},
        {farmersFile,
         {"the number of Farmerid, the family's second column, made its fifth", 495709, 2, "tblDataFarmerFamily"}},
        {onlineFile,
         {"the number of VillageName, the villages' last column, raised to 7 of the 6 they ever had", 274625, 1,
          "tblMstVillage"}},
        {onlineFile,
         {"BankCode of the branches at the 8193rd place of the row's texts", 307271, 5, "tblMstBank_Branch"}},
        {onlineFile, {"MtgFreq of the groups moved a byte into the column before it", 324118, 0, "tblmstgp"}},
        {onlineFile, {"the count of tblMstVillage's columns lowered from 6 to 2", 274477, 2, "tblMstVillage"}},
        {onlineFile,
         {"the name of DistrictCode cut to 8 letters, so that the next runs on from its last", 221342, 3,
          "tblMstDistrict"}},
        {farmersFile, {"tblMstState's last name of a column, StateNm, cut to 6 letters", 344193, 1, "tblMstState"}},
        {farmersFile, {"tblMstState's last name of a column, StateNm, cut to 5 letters", 344193, 2, "tblMstState"}},
        {farmersFile, {"tblMstState's last name of a column, StateNm, cut to 3 letters", 344193, 3, "tblMstState"}},
        // Kinds that the column's own definition contradicts.
        {calculatedFile, {"Table1's ID, an AutoNumber, made a Single", 352331, 1, "Table1"}},
        {onlineFile, {"the groups' MnthCompSaving, a Currency, made a Yes/No of 8 bytes", 323947, 2, "tblmstgp"}},
        {onlineFile, {"DistrictName, a text of 510 bytes, made a date among the texts", 221297, 1, "tblMstDistrict"}},
        // The catalog's own definition and rows, which libmdb reads apart from a table's.
        {onlineFile, {"the place of the catalog's Flags moved onto DateUpdate's", 8400, 3}},
        {onlineFile, {"the number of the catalog's Flags made that of Owner", 8384, 0}},
        {onlineFile, {"the kind of the catalog's Flags made a Single, which shows its tables to the user", 8379, 1}},
        {onlineFile,
         {"the catalog's row of MSysACEs that marks its flags Null, which shows the table to the user", 61020, 7}},
        {onlineFile, {"a row of the catalog begun two bytes late", 57404, 1}},
        {onlineFile, {"the last row of the catalog's first page begun in the page's free space", 57438, 1}},
        {onlineFile, {"the catalog's row of tblMstDistrict that marks its name Null, and holds it", 59064, 2}},
        {onlineFile, {"the catalog's name of tblMstBank_Branch with a control character for its _", 58585, 6}},
        // Pages whose count of rows is raised from 2 to 1026, the rows that it adds lying at offset 0.
        {onlineFile, {"a page of tblMstBlock", 249869, 2, "tblMstBlock"}},
        {onlineFile, {"a page of the meetings", 368652, 4, "tbldtMtg"}},
        {onlineFile, {"a page of the members", 385036, 5, "tbldtMtgDet"}},
        // Rows.
        {onlineFile, {"a row of tblMstBlock that marks its texts but counts none", 253949, 2, "tblMstBlock"}},
        {onlineFile, {"a row of tblMstBlock whose name of the block begins a byte late", 253941, 0, "tblMstBlock"}},
        {onlineFile, {"a row of tblMstBlock whose first text begins where the second does", 253947, 2, "tblMstBlock"}},
        {onlineFile,
         {"a row of tblMstBlock that marks the name of its block Null, and holds it", 253912, 3, "tblMstBlock"}},
        {onlineFile,
         {"a row of tblMstDistrict that counts 19 columns, of the 3 that the table ever had", 237510, 4,
          "tblMstDistrict"}},
        {onlineFile,
         {"the last row of a page of tblFinancial_Transactions begun in the page's free space", 471071, 3,
          "tblFinancial_Transactions"}},
        {onlineFile,
         {"the first row of a page of tblFinancial_Transactions, which has no column of varying length, begun 2 bytes "
          "late, so that it counts one column and holds the others' bytes",
          471054, 1, "tblFinancial_Transactions"}},
        // Table1 of the file that Access 2010 wrote counts 3 rows of the 4 that it holds, so that a row that libmdb
        // passes over leaves the count whole.
        {calculatedFile, {"the fourth row of Table1, counting 16 columns of its 17", 370994, 0, "Table1"}},
        {calculatedFile, {"the fourth row of Table1, begun 2 bytes early", 368660, 1, "Table1"}},
        // A row's end of its texts, which the offset before its offsets keeps, lowered into its last text.
        {farmersFile,
         {"tblMstState's row of Vendura, ending the name after its fourth letter", 356343, 2, "tblMstState"}},
        {farmersFile,
         {"a row of tblMstStateDist, ending the district's name after its fourth letter", 389074, 3,
          "tblMstStateDist"}},
        // A row whose AutoNumber is Null.
        {calculatedFile, {"Table1's row of Bruce Wayne, marking his ID Null", 372733, 0, "Table1"}},
        // A calculated value whose wrapping contradicts its length: Bruce Wayne's MonthlySalary begun 8 bytes late, so
        // that its wrapping reads a length of 0 among other bytes, and LastFirstLen's runs on past its value.
        {calculatedFile,
         {"Table1's row of Bruce Wayne, beginning his MonthlySalary 8 bytes late", 372719, 3, "Table1"}},
        // A map of a table's pages that points past the end of the file, which libmdb would pass over to take the rows
        // of every page that was ever the table's, twice.
        {onlineFile, {"the map of tblMstState's pages", 212970, 0, "tblMstState"}},
        {farmersFile, {"the map of tblmstClient's pages", 368623, 0, "tblmstClient"}},
    };
    for (const auto& [path, flip] : cases) {
        Sample sample(path);
        sample.flip(flip);
        EXPECT_THAT(refusalOf(fileOf(sample.bytes)), EndsWith(damagedIn(flip.table))) << flip.what;
    }

    // A Long made a Single of its 4 bytes contradicts nothing that the file shows, and is read as one.
    Sample single(onlineFile);
    single.retype("tblmstgp", "GroupCode", MDB_FLOAT, 4);
    SourceFile read(fileOf(single.bytes));
    EXPECT_THAT(rowsOf(read.database(), "SELECT DISTINCT typeof(GroupCode) FROM tblMstGp"), ElementsAre("real"));

    // Two tables, one definition.
    Sample shared(onlineFile);
    shared.pointCatalog("tblMstBlock", "tblMstDistrict");
    EXPECT_THAT(refusalOf(fileOf(shared.bytes)), EndsWith("is damaged or cut short."));

    // Page 81 holds the long remark of group 101. Over it, a page of rows of another kind, and a page of long values
    // of other lengths.
    for (const int other : {80, 22}) {
        constexpr int remarks = 81;
        Sample sample(onlineFile);
        const int size = sample.format().pg_size;
        sample.bytes.replace(remarks * size, size, sample.bytes.mid(other * size, size));
        EXPECT_THAT(refusalOf(fileOf(sample.bytes)), EndsWith(damagedIn("tblmstgp"))) << other;
    }
}

TEST_F(AccessFiles, ADefinitionOverTwoPagesIsReadAndCheckedToItsEnd)
{
    // Table1 with 89 columns of text more, column1 to column89, which take its definition to 4,751 bytes.
    Sample sample(calculatedFile);
    QStringList added;
    for (int column = 1; column <= 89; ++column)
        added += "column" + QString::number(column);
    const qsizetype lastLength = sample.addColumns("Table1", "City", added);
    {
        SourceFile file(fileOf(sample.bytes));
        const QStringList columns = file.database().columnsOf("Table1");
        ASSERT_EQ(columns.size(), 17 + 89);
        EXPECT_EQ(columns.mid(17), added);
        EXPECT_THAT(rowsOf(file.database(), "SELECT LastFirst, City, column1, column89 FROM Table1 WHERE ID = 1"),
                    ElementsAre("Wayne, Bruce|Gotham|Null|Null"));
    }

    // The last name's length, which lies on the second page, raised by a byte or a character, or lowered by one.
    for (const int change : {1, 2, -2}) {
        QByteArray damaged = sample.bytes;
        qToLittleEndian<quint16>(static_cast<quint16>(sample.number<quint16>(lastLength) + change),
                                 damaged.data() + lastLength);
        EXPECT_THAT(refusalOf(fileOf(damaged)), EndsWith(damagedIn("Table1"))) << change;
    }
}

TEST_F(AccessFiles, WhatWouldBeReadOnAndOnIsRefusedAtOnce)
{
    // The properties of a catalog row of the online file's page 14, which begin at 60197: a block of the name
    // KeepLocal, and a block of one property that is named by it. Where a length runs past the block, libmdb reads on
    // into whatever memory follows, and went on and on. The properties of a catalog row of the file that Access 2010
    // wrote, a long value whose first row, on page 172, names the next: libmdb's walk of it ran on without end when it
    // named another row of that page, and took gigabytes. The definition of the catalog, on page 2, which names no
    // page that continues it: a definition read as far as a page that continues none went round the file's pages.
    // Each copy is made a gigabyte longer by empty pages, which the file system does not store.
    const std::pair<QString, Flip> cases[] = {
        {onlineFile, {"the length of the block of properties", 60228, 0}},
        {onlineFile, {"the length of the property", 60239, 4}},
        {onlineFile, {"the place of the property's name among the names", 60243, 0}},
        {onlineFile, {"the length of the property's value", 60245, 2}},
        {calculatedFile, {"the row that the first row of the properties names", 704533, 0}},
        {calculatedFile, {"the catalog's definition continued on its own page", 8196, 1}},
    };
    std::vector<ReaderRun> runs;
    for (const auto& [path, flip] : cases) {
        Sample sample(path);
        sample.flip(flip);
        const QString copy = fileOf(sample.bytes);
        ASSERT_TRUE(QFile::resize(copy, sample.bytes.size() + (qint64(1) << 30)));
        runs.push_back(runReader(copy, 2s));
    }
    // Reading the whole file takes more memory than refusing one. A program that this one starts is counted with what
    // this one held, which does not shrink, so that one is read last.
    const ReaderRun sound = runReader(calculatedFile, 10s);
    ASSERT_TRUE(sound.ended);
    for (size_t index = 0; index < runs.size(); ++index) {
        const char* what = cases[index].second.what;
        EXPECT_TRUE(runs[index].ended) << what;
        EXPECT_THAT(runs[index].printed, EndsWith("\x02is damaged or cut short.")) << what;
        EXPECT_LT(runs[index].milliseconds, 1'000) << what;
        EXPECT_LT(runs[index].mostKilobytes, sound.mostKilobytes + 4 * 1024) << what;
    }
}

TEST_F(AccessFiles, AChainOfALongValueThatComesBackIsRefusedAtOnce)
{
    // The reference of group 101's remark, a long value in the one row of page 81, is made that of a chain whose rows
    // each name the next: the row names itself, with its text or, moved to the end of the page, with nothing more.
    // The file is made longer by empty pages, which took the reader a while for each when it went round a chain.
    constexpr qsizetype page = 81 * 4096;
    constexpr qsizetype reference = 339923;
    constexpr qsizetype inOneRowFlag = reference + 3;
    constexpr qsizetype rowOffset = page + 14;
    for (const quint16 start : {0xb78, 0xffc}) {
        Sample sample(onlineFile);
        ASSERT_EQ(sample.number<quint32>(reference + 4), quint32(81) << 8);
        sample.bytes[inOneRowFlag] = 0;
        qToLittleEndian<quint16>(start, sample.bytes.data() + rowOffset);
        qToLittleEndian<quint32>(quint32(81) << 8, sample.bytes.data() + page + start);
        sample.bytes += QByteArray(4096 * 4096, '\0');
        QElapsedTimer timer;
        timer.start();
        EXPECT_THAT(refusalOf(fileOf(sample.bytes)), EndsWith(damagedIn("tblmstgp"))) << start;
        EXPECT_LT(timer.elapsed(), 2'000) << start;
    }
}

TEST_F(AccessFiles, TheReaderRefusesAMapOfPagesBeyondItsPageRatherThanCrash)
{
    // The row of the map of the catalog's pages, 32 rows beyond those of its page, which libmdb would copy from
    // wherever the offsets beyond them point.
    constexpr qsizetype catalogMapRow = 2 * 4096 + 55;
    for (const QString& path : {onlineFile, farmersFile, calculatedFile}) {
        Sample sample(path);
        sample.flip(catalogMapRow, 5);
        QProcess reader;
        reader.start(SourceReader::installed().program, {fileOf(sample.bytes), folder.filePath("copy")});
        ASSERT_TRUE(reader.waitForFinished(10'000));
        EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << path.toStdString();
        EXPECT_THAT(reader.readAllStandardOutput().toStdString(), EndsWith("\x02is damaged or cut short."));
    }
}

TEST_F(AccessFiles, TextLosesNoCharacterOfItsCodePage)
{
    using Handle = std::unique_ptr<MdbHandle, decltype([](MdbHandle* mdb) { mdb_close(mdb); })>;
    // The header of the online file with the version of Access 97 at 0x14, which libmdb opens as a file of the oldest
    // format in the code page of Western Europe, as that file keeps it.
    QByteArray oldest = readFile(onlineFile).left(2 * 4096);
    oldest[0x14] = 0;
    const Handle jet3(mdb_open(QFile::encodeName(fileOf(oldest)).constData(), MDB_NOFLAGS));
    ASSERT_TRUE(jet3);
    ASSERT_EQ(jet3->f->jet_version, MDB_VER_JET3);
    ASSERT_EQ(jet3->f->code_page, 1252);
    // Windows-1252 leaves 0x81, 0x8d, 0x8f, 0x90 and 0x9d undefined, and Windows reads each as the character of its
    // number.
    EXPECT_EQ(storedText(*jet3, "\x80\x81\x8d\x8f\x90\x9d\x9f\xe9?"),
              QString::fromUtf16(u"\u20ac\u0081\u008d\u008f\u0090\u009d\u0178\u00e9?"));

    // The newer formats keep two bytes a character, or one after the mark of the compressed form.
    const Handle newer(mdb_open(QFile::encodeName(onlineFile).constData(), MDB_NOFLAGS));
    ASSERT_TRUE(newer);
    EXPECT_EQ(storedText(*newer, QByteArray("a\0\x81\0\x28\x09", 6)), QString::fromUtf16(u"a\u0081\u0928"));
    EXPECT_EQ(storedText(*newer, "\xff\xfe"
                                 "ab"),
              "ab");
}

TEST_F(AccessFiles, WhatIsNoAccessFileIsNotCalledProtected)
{
    const QByteArray sound = readFile(onlineFile);
    const int page = 4096;
    for (const QByteArray& bytes : {QByteArray(), QByteArray(page, '\0'), QByteArray(page, '\0') + sound.mid(page)})
        EXPECT_THAT(refusalOf(fileOf(bytes)), EndsWith("is not a database, or is damaged.")) << bytes.size();
}

TEST_F(AccessFiles, TheFarmerImportNamesWhatTheFileLacks)
{
    struct Case {
        const char* table;
        const char* column;
        /// Whether the lists of the file's areas and clients need it, or only the import.
        bool listed;
    };
    const Case cases[] = {
        {"tblmstClient", "ClientId", true},         {"tblMstState", "StateCd", true},
        {"tblMstStateDist", "DistrictCd", true},    {"tblMstStateDistBlock", "BlockCd", true},
        {"tblMstStateDistBlock", "ClientID", true}, {"tblMasterFarmer", "DistrictCd", false},
        {"tblMasterFarmer", "ClientID", false},     {"tblDataFarmerFamily", "ClientID", false},
    };
    for (const Case& entry : cases) {
        Sample sample(farmersFile);
        const QString column = entry.column;
        sample.rename(entry.table, column, column.left(column.size() - 1) + 'Q');
        auto& screen = open<frmImportOData>();
        desktop.expectPath(fileOf(sample.bytes));
        if (entry.listed)
            desktop.expectMessage("…");
        click(screen, "cmdSelect");
        if (!entry.listed) {
            // The lists are those of the district, so that the family's farmers are looked for too.
            pick(screen, "CmbState", "Vendura");
            pick(screen, "cmbDist", "Hill");
            import(screen);
        }
        EXPECT_EQ(desktop.lastMessage().text, QString("The file's table %1 has no column %2.").arg(entry.table, column))
            << entry.table;
        screen.close();
    }
    EXPECT_THAT(rows("SELECT count(*) FROM tblMstFarmer"), ElementsAre("0"));
}

} // namespace

} // namespace vittaram
