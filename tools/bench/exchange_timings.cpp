#include "bench/bench.h"
#include "core/files.h"
#include "data/transaction.h"
#include "exchange/export.h"
#include "exchange/export_file_import.h"
#include "exchange/online_import.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

constexpr double copiesAllowed = 3;
/// An import takes no more than twice a plain copy of its rows.
constexpr double importCopiesAllowed = 2;
constexpr double megabytesAllowed = 300;

const QStringList meetingTables{"dtMtg",    "dtMtgDet",    "dtMtgDetLoan",           "dtMtgDetLoanTxn",
                                "dtLoanGp", "dtLoanGpTxn", "Financial_Transactions", "Financial_Transactions_Oth"};

/// Times the work in turn with a plain copy, three times, and reports the median time, held to the median ratio, with
/// the note at its end, and, where the system tells it, the most memory that the program held in any run of the work.
/// Gives the times.
Bench::TimesInTurn measure(Bench& bench, const QString& what, const Bench::Timed& work,
                           const Bench::Timed& plainCopying, double copies, const QString& note = {})
{
    constexpr int runs = 3;
    std::optional<double> megabytes;
    // The watch is set after the run's set-up and read before its clear-up, untimed, so that the work's time holds
    // nothing that the plain copy's leaves out.
    std::optional<PeakMemory> peak;
    Bench::Timed watched = work;
    watched.before = [&] {
        work.before();
        peak.emplace();
    };
    watched.after = [&] {
        if (const std::optional<double> held = peak->megabytes())
            megabytes = std::max(megabytes.value_or(0), *held);
        peak.reset();
        work.after();
    };
    // The runs are too large for caches to count, so none is left uncounted.
    const Bench::TimesInTurn times = Bench::timeInTurn(watched, plainCopying, runs, false);
    // The target is the copies allowed of the plain copy that the median ratio gives, so that the verdict is the
    // ratio's.
    const QString inTurn = QString("the median of %1 runs in turn with a plain copy").arg(runs);
    bench.report(what, times.measured, copies * times.measured / times.ratio, "ms",
                 note.isEmpty() ? inTurn : note + ", " + inTurn);
    if (megabytes)
        bench.report(what + ", memory", *megabytes, megabytesAllowed, "MB");
    return times;
}

QString afterReading(double reading)
{
    return QString("after %1 ms of reading the file").arg(reading, 0, 'f', 1);
}

/// The yardstick: the meetings copied between the connection's workarea and a plain file, attached as "plain". Without
/// its condition SQLite would hand the stored rows over unread, which no filtered copy can do.
void plainCopy(Database& gConn, const QString& plainFile, const QString& to, const QString& from)
{
    const Attachment plain(gConn, plainFile, "plain");
    Transaction transaction(gConn);
    for (const QString& table : meetingTables)
        gConn.run(QString("INSERT OR FAIL INTO %1.%3 SELECT * FROM %2.%3 WHERE 1").arg(to, from, table));
    transaction.commit();
}

/// The plain copy into a new workarea of the rows that a plain file holds, timed beside an import.
Bench::Timed plainCopyIntoNewBooks(std::optional<TestInstallation>& copying, const QString& plainFile)
{
    return {.work = [&copying, plainFile] { plainCopy(copying->db(), plainFile, "main", "plain"); },
            .before = [&copying] { copying.emplace(); },
            .after = [&copying] { copying.reset(); }};
}

/// Gives an export file the online system's table names, and the tables that it lacks.
void makeOnlineSource(const QString& path)
{
    Database file(path, {});
    for (const QString& table : meetingTables)
        file.run(QString("ALTER TABLE %1 RENAME TO tbl%1").arg(table));
    for (const QString table : {"District", "Block", "Cluster", "Village", "Bank", "Bank_Branch"}) {
        file.run("CREATE TABLE tblMst" + table
                 + " (StateCode, DistrictCode, DistrictName, BlockCode, BlockName, ClusterCode, ClusterName,"
                   " VillageCode, VillageName, BankCode, BankName, BankType, BranchCode, BranchName, IFSCCode)");
    }
}

const Timing exchange("exchange", [](Bench& bench) {
    Context& context = bench.district();
    const QTemporaryDir folder;
    const QString plainFile = folder.filePath("plain.vrE");
    const QString plainTemplate = context.folder.exportTemplate(context.gClientID);

    // Each export and each plain copy starts from nothing exported, the copy into a plain file anew.
    const ExportRequest everything{.folder = folder.path(), .period = {{1960, 1, 1}, {2099, 12, 31}}};
    measure(bench, "Export of everything",
            {.work = [&] { PrepareExportFile(context, everything); },
             .after = [&] { context.gConn.run("UPDATE dtMtg SET Export_Flag = 0"); }},
            {.work = [&] { plainCopy(context.gConn, plainFile, "plain", "main"); },
             .before = [&] { copyFile(plainTemplate, plainFile); }},
            copiesAllowed);

    const QString exported = folder.filePath(exportFileName({}, context.clock.now()));
    makeOnlineSource(exported);
    // The user waits for the reader's copy of the file before the import, so its time is shown beside the import's.
    std::optional<SourceFile> source;
    const double reading = Bench::time([&] { source.emplace(exported); }, 1);
    std::optional<TestInstallation> importing;
    std::optional<TestInstallation> copying;
    measure(bench, "Online import of that export",
            {.work = [&] { importOnlineData(importing->db(), *source, {}, context.clock.today()); },
             .before = [&] { importing.emplace(); },
             .after = [&] { importing.reset(); }},
            plainCopyIntoNewBooks(copying, plainFile), importCopiesAllowed, afterReading(reading));
});

/// Gives an export file what the export leaves to the office that sends it: what it holds, for which district, and the
/// members, which the export writes for another client.
void makeExportFile(Database& books, const QString& path, const QString& district)
{
    {
        const Attachment office(books, path, "office");
        QStringList members = books.columnsOf("tblMstGpMem", "office");
        std::ranges::transform(members, members.begin(), quotedName);
        books.run("INSERT INTO office.tblMstGpMem (" + members.join(", ") + ") SELECT " + members.join(", ")
                  + " FROM main.tblMstGpMem");
    }
    Database file(path, {});
    file.runScript(R"(
        CREATE TABLE tblExportInfo (a, b, c, d, Content);
        INSERT INTO tblExportInfo (Content) VALUES ('Group'), ('GroupMeeting');
        CREATE TABLE tblVillageExportInfo (ExportLevel, districtcode, blockcode, clustercode);
        ALTER TABLE tblMstGp ADD GroupCodeOffline;
        UPDATE tblMstGp SET GroupCodeOffline = GroupCode;
        CREATE TABLE tblGpFundingAgency (GroupCode, FundingAgency, Date);
        CREATE TABLE tblSHGGrading (GroupCode, GradingYear, GradingMonth);
        CREATE TABLE tblTimeSeries (GroupCode, Date))");
    file.run("INSERT INTO tblVillageExportInfo VALUES ('D', ?, NULL, NULL)", district);
}

/// Gives a new installation the district's areas, which an office that takes in the district's books knows.
void copyAreas(Database& books, TestInstallation& to)
{
    books.attach(to.context().folder.controlDatabase(), "newcontrol", TestInstallation::databasePassword,
                 PageCache::Small);
    books.attach(to.db().path(), "newbooks", TestInstallation::databasePassword, PageCache::Small);
    for (const QString table :
         {"tblMst1State", "tblMst2District", "tblMst3Block", "tblMst4Cluster", "tblMst4Panchayat"})
        books.run(QString("INSERT INTO newcontrol.%1 SELECT * FROM control.%1 EXCEPT SELECT * FROM newcontrol.%1")
                      .arg(table));
    books.run("INSERT INTO newbooks.tblMst5Village SELECT * FROM main.tblMst5Village");
    books.detach("newbooks");
    books.detach("newcontrol");
}

const Timing exportFile("exchange export file", [](Bench& bench) {
    Context& context = bench.district();
    const QTemporaryDir folder;
    PrepareExportFile(context, {.folder = folder.path(), .period = {{1960, 1, 1}, {2099, 12, 31}}});
    context.gConn.run("UPDATE dtMtg SET Export_Flag = 0");
    const QString file = folder.filePath(exportFileName({}, context.clock.now()));
    makeExportFile(context.gConn, file, context.gConn.scalar<QString>("SELECT DistrictCode FROM tblMstGp LIMIT 1"));

    const QString plainFile = folder.filePath("plain.vrE");
    copyFile(context.folder.exportTemplate(context.gClientID), plainFile);
    plainCopy(context.gConn, plainFile, "plain", "main");

    // The file is read anew, as it is when a user picks it, and the user waits for that before the import, as for the
    // online import.
    std::optional<SourceFile> source;
    const PeakMemory readingPeak;
    const double reading = Bench::time([&] { source.emplace(file); }, 1);
    const std::optional<double> readingMegabytes = readingPeak.megabytes();

    // Each import and each plain copy goes into a new workarea. The plain copy's workarea is closed before the import
    // runs, so that the memory it holds is not counted as the import's.
    std::optional<TestInstallation> importing;
    std::optional<TestInstallation> copying;
    const Bench::TimesInTurn import =
        measure(bench, "Export-file import",
                {.work =
                     [&] {
                         importExportFile(importing->db(), *source, *inspectExportFile(*source).area, ImportMode::Add,
                                          ImportMode::Add, context.clock.today());
                     },
                 .before =
                     [&] {
                         importing.emplace();
                         copyAreas(context.gConn, *importing);
                     },
                 .after = [&] { importing.reset(); }},
                plainCopyIntoNewBooks(copying, plainFile), importCopiesAllowed, afterReading(reading));
    bench.report("Reading an export file", reading, copiesAllowed * import.yardstick);
    if (readingMegabytes)
        bench.report("Reading an export file, memory", *readingMegabytes, megabytesAllowed, "MB");
});

} // namespace

} // namespace vittaram
