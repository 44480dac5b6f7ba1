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

/// Reports the time of the work, with the note at its end, and, where the system tells it, the most memory that the
/// program held meanwhile. Gives the time.
double measure(Bench& bench, const QString& what, double plainTime, const std::function<void()>& work,
               double copies = copiesAllowed, const QString& note = {})
{
    const PeakMemory peak;
    const double time = Bench::time(work, 1);
    bench.report(what, time, copies * plainTime, "ms", note);
    if (const std::optional<double> megabytes = peak.megabytes())
        bench.report(what + ", memory", *megabytes, megabytesAllowed, "MB");
    return time;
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

double plainCopyTime(Database& gConn, const QString& plainFile, const QString& to, const QString& from)
{
    return Bench::time([&] { plainCopy(gConn, plainFile, to, from); }, 1);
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
    copyFile(context.folder.exportTemplate(context.gClientID), plainFile);

    const ExportRequest everything{.folder = folder.path(), .period = {{1960, 1, 1}, {2099, 12, 31}}};
    measure(bench, "Export of everything", plainCopyTime(context.gConn, plainFile, "plain", "main"),
            [&] { PrepareExportFile(context, everything); });
    context.gConn.run("UPDATE dtMtg SET Export_Flag = 0");

    const QString exported = folder.filePath(exportFileName({}, context.clock.now()));
    makeOnlineSource(exported);
    // The user waits for the reader's copy of the file before the import, so its time is shown beside the import's.
    std::optional<SourceFile> source;
    const double reading = Bench::time([&] { source.emplace(exported); }, 1);
    const double plainImport = plainCopyTime(TestInstallation().db(), plainFile, "main", "plain");
    TestInstallation empty;
    measure(
        bench, "Online import of that export", plainImport,
        [&] { importOnlineData(empty.db(), *source, {}, context.clock.today()); }, importCopiesAllowed,
        afterReading(reading));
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
    plainCopyTime(context.gConn, plainFile, "plain", "main");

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
    double megabytes = 0;
    bool memoryTold = false;
    constexpr int runs = 3;
    const Bench::TimesInTurn import =
        Bench::timeInTurn({.work =
                               [&] {
                                   const PeakMemory peak;
                                   importExportFile(importing->db(), *source, *inspectExportFile(*source).area,
                                                    ImportMode::Add, ImportMode::Add, context.clock.today());
                                   if (const std::optional<double> held = peak.megabytes()) {
                                       megabytes = std::max(megabytes, *held);
                                       memoryTold = true;
                                   }
                               },
                           .before =
                               [&] {
                                   importing.emplace();
                                   copyAreas(context.gConn, *importing);
                               },
                           .after = [&] { importing.reset(); }},
                          {.work = [&] { plainCopy(copying->db(), plainFile, "main", "plain"); },
                           .before = [&] { copying.emplace(); },
                           .after = [&] { copying.reset(); }},
                          runs, false);
    bench.report("Reading an export file", reading, copiesAllowed * import.yardstick);
    if (readingMegabytes)
        bench.report("Reading an export file, memory", *readingMegabytes, megabytesAllowed, "MB");
    // The target is twice the plain copy that the median ratio gives, so that the verdict is the ratio's.
    bench.report("Export-file import", import.measured, importCopiesAllowed * import.measured / import.ratio, "ms",
                 afterReading(reading) + QString(", the median of %1 runs in turn with a plain copy").arg(runs));
    if (memoryTold)
        bench.report("Export-file import, memory", megabytes, megabytesAllowed, "MB");
});

} // namespace

} // namespace vittaram
