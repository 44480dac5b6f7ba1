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
double plainCopyTime(Database& gConn, const QString& plainFile, const QString& to, const QString& from)
{
    const Attachment plain(gConn, plainFile, "plain");
    const auto copy = [&] {
        Transaction transaction(gConn);
        for (const QString& table : meetingTables)
            gConn.run(QString("INSERT OR FAIL INTO %1.%3 SELECT * FROM %2.%3 WHERE 1").arg(to, from, table));
        transaction.commit();
    };
    return Bench::time(copy, 1);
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
    // The yardstick's workarea is closed before the import is measured, as it is for the online import, so that the
    // memory it holds is not counted as the import's.
    const double plainImport = plainCopyTime(TestInstallation().db(), plainFile, "main", "plain");

    // The file is read anew, as it is when a user picks it, and the user waits for that before the import, as for the
    // online import.
    std::optional<SourceFile> source;
    const double reading = measure(bench, "Reading an export file", plainImport, [&] { source.emplace(file); });
    TestInstallation empty;
    copyAreas(context.gConn, empty);
    measure(
        bench, "Export-file import", plainImport,
        [&] {
            importExportFile(empty.db(), *source, *inspectExportFile(*source).area, ImportMode::Add, ImportMode::Add,
                             context.clock.today());
        },
        importCopiesAllowed, afterReading(reading));
});

} // namespace

} // namespace vittaram
