#include "exchange/export.h"

#include "areas/area_filter.h"
#include "core/files.h"
#include "core/noted_drafts.h"
#include "data/database_error.h"
#include "data/transaction.h"
#include "exchange/export_file_checks.h"
#include "exchange/meeting_dates.h"
#include "exchange/source_values.h"
#include "exchange/tables.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace vittaram {

namespace {

const QString fileAlias = QStringLiteral("export");

/// One table of the books. In its SQL "x" is the table's row and "m" the meeting that the row belongs to.
struct MeetingTable {
    const char* name;
    /// Whether its rows carry the meeting's date.
    bool dated;
    // For client 1:
    const char* label;
    const char* historyColumn;
    const char* condition = "1";
    /// The saved query that is read in place of the table.
    const char* query = nullptr;
    /// Whether the import of an export file reads it.
    bool imported = true;
};

constexpr auto ofListedMember = "EXISTS (SELECT 1 FROM main.dtMtgDet d WHERE d.GroupCode = x.GroupCode "
                                "AND d.MtgNo = x.MtgNo AND d.Group_M_Code = x.Group_M_Code)";
constexpr auto onMeetingDay = "date(x.MtgDate) = date(m.MtgDate)";
const QString memberTable = QStringLiteral("tblMstGpMem");
/// Those that the member screen saved.
constexpr auto exportedMembers = "x.loan_product = 1";

constexpr MeetingTable meetingTables[] = {
    {"dtMtg", true, "Meetings : ", "Meetings"},
    {"dtMtgDet", true, "Meetings Details : ", "MeetingDetails"},
    {"dtMtgDetLoan", true, "Members Loan : ", "MemberLoans", ofListedMember},
    {"dtMtgDetLoanTxn", true, "Members Loan Transactions : ", "MemberLoanTxns"},
    {"Financial_Transactions", false, "Financial Transactions : ", "FinancialTxns", "1", "tblFinanical_Transactionex",
     false},
    {"Financial_Transactions_Oth", false, "Financial Transactions Others : ", "OtherTxns", "1", nullptr, false},
    {"dtLoanGp", true, "Groups Loan : ", "GroupLoans", onMeetingDay},
    {"dtLoanGpTxn", true, "Groups Loan Transactions : ", "GroupLoanTxns", onMeetingDay},
};

/// The caption of the box in which a user corrects a value of a column that the import holds to its box: on the group's
/// or the member's pane of Group Entry, or, for a meeting's rows, where the meeting's window shows the figure.
struct Correction {
    const char* table;
    const char* column;
    const char* caption;
    /// The meetings carry a copy, so the box takes a change only until the group first meets.
    bool beforeTheGroupMeets = false;
};

const Correction corrections[] = {
    {"tblMstGp", "Group_Name", "Name"},
    {"tblMstGp", "SHGCode", "SHG Code"},
    {"tblMstGp", "MnthCompSaving", "Comp. Saving"},
    {"tblMstGp", "InterestRate", "Monthly Inter- loaning Rate(%)"},
    {"tblMstGp", "Bank_Branch", "Branch Name"},
    {"tblMstGp", "Bank_AccNo", "Account No"},
    {"tblMstGpMem", "MemberName", "Name", true},
    {"tblMstGpMem", "MemberName_H", "second-language name"},
    {"tblMstGpMem", "Father/Husband/MothNm", "Father/Husband Name"},
    {"tblMstGpMem", "MobileNo", "MobileNo"},
    {"tblMstGpMem", "Age", "Age"},
    {"tblMstGpMem", "BPLNo", "BPL No"},
    {"tblMstGpMem", "HouseHold_Code", "HH#"},
    {"tblMstGpMem", "Head_Household", "Head"},
    {"tblMstGpMem", "Description", "Description"},
    {"tblMstGpMem", "DisabilityPer", "Dis. %"},
    {"tblMstGpMem", "AadhaarNo", "Aadhaar No."},
    {"tblMstGpMem", "Manrega_No", "NREGA No."},
    {"tblMstGpMem", "Bank_AccNo", "Account No"},
    {"tblMstGpMem", "Bank_IFSC", "IFSC Code"},
    {"dtMtgDet", "ZeroMtgAttn", "Members, Att."},
    {"dtMtgDet", "Sav_Comp", "Members, Comp. Saving Today"},
    {"dtMtgDet", "Sav_Vol", "Members, Vol. Saving Today"},
    {"dtMtgDet", "Withdrawal", "Members, Withdrawal"},
    {"dtMtgDet", "Penalty", "Members, Penalty"},
    {"dtMtgDet", "Loan_Availed", "Members, Loan Disbursement (Alt+2) Amount"},
    {"dtMtgDet", "Loan1_Repaid", "Members, Loan Repayment (Alt+1) Today"},
    {"dtMtgDet", "Loan2_Repaid", "Members, Loan Repayment (Alt+1) Today"},
    {"dtMtgDet", "Loan3_Repaid", "Members, Loan Repayment (Alt+1) Today"},
    {"dtMtgDet", "Interest1_Repaid", "Members, Loan Repayment (Alt+1) Interest"},
    {"dtMtgDet", "Interest2_Repaid", "Members, Loan Repayment (Alt+1) Interest"},
    {"dtMtgDet", "Interest3_Repaid", "Members, Loan Repayment (Alt+1) Interest"},
    {"dtMtgDet", "PrinDemand", "Members, Loan Repayment (Alt+1) Principal Demand"},
    {"dtMtgDet", "IntDemand", "Members, Loan Repayment (Alt+1) Interest Demand"},
    {"dtMtgDetLoan", "Amount", "Members, Loan Disbursement (Alt+2) Amount"},
    {"dtMtgDetLoan", "InterestRate", "Members, Loan Disbursement (Alt+2) Int.%"},
    {"dtMtgDetLoan", "Period", "Members, Loan Disbursement (Alt+2) Period"},
    {"dtMtgDetLoanTxn", "Loan_Paid", "Members, Loan Repayment (Alt+1) Today"},
    {"dtMtgDetLoanTxn", "Loan_PaidInt", "Members, Loan Repayment (Alt+1) Interest"},
    {"dtLoanGp", "Amount", "Loans Received (Alt+3), Amount"},
    {"dtLoanGp", "InterestRate", "Loans Received (Alt+3), Int.%"},
    {"dtLoanGp", "LoanPeriod", "Loans Received (Alt+3), Period"},
    {"dtLoanGp", "DrawingLimit", "New Group Loan, Drawing Limit"},
    {"dtLoanGp", "Amount_Approved", "New Group Loan, Loan Sanctioned"},
    {"dtLoanGp", "Date_LoanTaken", "Loans Received (Alt+3), Date Loan Taken"},
    {"dtLoanGpTxn", "Paid", "Loans Repayments (Alt+4), Today Prin."},
    {"dtLoanGpTxn", "InterestPaid", "Loans Repayments (Alt+4), Today Int."},
    {"Financial_Transactions", "UserClosingBalance", "Bank Transactions, Closing Amt in Bank"},
    {"Financial_Transactions", "DepositedCash", "Payment Summary, Bank Deposit"},
    {"Financial_Transactions", "WithdrawnCash", "Receipt Summary, Today Cash Withdrawn  From Bank"},
};

/// The groups of the chosen area, never beyond the user's scope: a list that came out empty does not widen it.
Sql groupsOf(const AreaPath& area, const AreaPath& scope)
{
    Fields codes;
    for (const AreaLevel level : areaLevels) {
        if (!scope[level].isEmpty())
            codes.push_back({areaColumn(level), scope[level]});
        else if (!area[level].isEmpty() && area[level] != allCode)
            codes.push_back({areaColumn(level), area[level]});
    }
    return "(SELECT GroupCode FROM main.tblMstGp WHERE " + (codes.empty() ? Sql("1") : allEqual(codes)) + ")";
}

class Export
{
public:
    Export(Context& context, const ExportRequest& request, QDateTime now)
        : m_context(context)
        , m_gConn(context.gConn)
        , m_request(request)
        , m_now(std::move(now))
        , m_bySaveDate(context.gClientID == 1)
        , m_groups(groupsOf(request.area, listScope(context)))
    {
    }

    QString ExportGroups(const QString& path)
    {
        const Attachment file(m_gConn, path, fileAlias);
        Transaction transaction(m_gConn);
        QString summary;
        if (m_request.groups) {
            m_gConn.run("CREATE TABLE export.tblMstGp AS SELECT * FROM main.tblMstGp WHERE 0");
            summary += countLine("Groups Exported : ", copy("tblMstGp", "1"));
        }
        int members = 0;
        if (m_request.members) {
            if (m_bySaveDate)
                members = copy(memberTable, exportedMembers, nullptr, localMemberColumns());
            summary += countLine("Members : ", members);
        }
        if (m_request.meetings)
            summary += m_bySaveDate ? copySavedMeetings(members) : copyDatedMeetings();
        m_gConn.run("INSERT INTO export.VersionData (Version, ReleasedDate) "
                    "SELECT Version, ? FROM main.VersionData WHERE Version <> '' LIMIT 1",
                    m_context.gReleaseDate);
        transaction.commit();
        return summary;
    }

    /// Throws an Error that names the first value or row that the books would write and the import of the file would
    /// refuse, with its group, member and meeting, so that it is put right before anything is written.
    void refuseWhatTheImportWouldRefuse()
    {
        std::vector<std::pair<QString, Sql>> written;
        if (m_request.groups)
            written.emplace_back("tblMstGp", "1");
        if (m_request.members && m_bySaveDate)
            written.emplace_back(memberTable, exportedMembers);
        for (const MeetingTable& table : meetingTables) {
            if (m_request.meetings && table.imported)
                written.emplace_back(table.name, meetingRows(table));
        }
        for (const auto& [table, condition] : written) {
            const Sql rows = "x.GroupCode IN " + m_groups + " AND " + condition;
            refuseValues(table, rows);
            refuseNamesNotHeld(table, rows);
            refuseMeetingsAfterToday(table, rows);
            if (table == "tblMstGp")
                refuseGroupsOfUnknownArea(rows);
        }
    }

    void markMeetings()
    {
        if (m_request.meetings)
            m_gConn.run("UPDATE OR ABORT main.dtMtg SET Export_Flag = 1 WHERE GroupCode IN " + m_groups + " AND "
                        + exported("dtMtg"));
    }

private:
    Sql inPeriod(const QString& column) const
    {
        return Sql(column + " >= ? AND " + column + " < ?", m_request.period.from, m_request.period.to.addDays(1));
    }

    Sql exported(const QString& meeting) const
    {
        if (m_bySaveDate)
            return inPeriod(meeting + ".CreatedOn") + QString(" AND " + meeting + ".Flag_Open = 'C'");
        return inPeriod(meeting + ".MtgDate");
    }

    void refuseValues(const QString& table, const Sql& rows)
    {
        std::vector<SourceColumn> columns = checkedColumns(m_gConn, table);
        if (table == memberTable)
            std::erase_if(columns,
                          [](const SourceColumn& column) { return hasName(localMemberColumns(), column.name); });
        const std::optional<FoundRefusal> found = firstRefusedValue(m_gConn, "main." + table, columns, rows, "x");
        if (!found)
            return;
        refuse(table, found->row, found->column.name,
               QString("%1 holds %2").arg(found->column.name, found->value.words(found->column)));
    }

    /// A row that names a meeting or a loan that the books do not hold would be taken by the import only where the
    /// workarea that imports it happened to hold one of that number. A file that brings no register leaves its
    /// members to the register of that workarea.
    void refuseNamesNotHeld(const QString& table, const Sql& rows)
    {
        const bool bringsRegister = m_request.members && m_bySaveDate;
        std::vector<const Reference*> checked;
        QStringList notHeld;
        for (const Reference& reference : fileReferences()) {
            if (table.compare(reference.table, Qt::CaseInsensitive) != 0
                || (!bringsRegister && memberTable.compare(reference.heldIn, Qt::CaseInsensitive) == 0))
                continue;
            checked.push_back(&reference);
            notHeld += namesWhatIsNotHeld(reference, "x", "x.GroupCode");
        }
        if (checked.empty())
            return;
        // The table is read once for all that its rows name; only a row that is refused is looked at again.
        const QString from = "FROM main." + quotedName(table) + " x WHERE ";
        const std::optional<Row> row = m_gConn.first(Sql("SELECT x._rowid_ AS ExportedRow " + from) + rows + " AND ("
                                                     + notHeld.join(" OR ") + ") ORDER BY x._rowid_ LIMIT 1");
        if (!row)
            return;
        for (size_t at = 0; at < checked.size(); ++at) {
            const Reference& reference = *checked[at];
            const std::optional<Row> named =
                m_gConn.first(QString("SELECT x.%1 AS Named ").arg(reference.column) + from + "x._rowid_ = ? AND "
                                  + notHeld[static_cast<qsizetype>(at)],
                              (*row)["ExportedRow"]);
            if (named)
                refuse(table, (*row)["ExportedRow"], reference.column,
                       QString("%1 names in %2 %3 %4, which the workarea's table %5 does not hold")
                           .arg(table, reference.column, reference.named, named->text("Named"), reference.heldIn));
        }
    }

    /// The import refuses a meeting's date after its day, which would keep the group from ever meeting again or
    /// misplace its figures.
    void refuseMeetingsAfterToday(const QString& table, const Sql& rows)
    {
        const std::optional<DatedAfter> found = firstDatedAfter(
            m_gConn, "main." + quotedName(table), "x", meetingDateColumns(table), rows, m_context.clock.today());
        if (found)
            refuse(table, found->row, found->column,
                   QString("%1 holds %2, after today").arg(found->column, slashDate(found->date)));
    }

    /// The import places a group only in an area that the workarea that imports it holds, as this one should.
    void refuseGroupsOfUnknownArea(const Sql& rows)
    {
        const std::optional<Row> group =
            m_gConn.first(Sql("SELECT x._rowid_ AS ExportedRow FROM main.tblMstGp x WHERE ") + rows + " AND NOT "
                          + isOfKnownArea(m_gConn, "x") + " ORDER BY x._rowid_ LIMIT 1");
        if (group)
            refuse("tblMstGp", (*group)["ExportedRow"], {},
                   unknownAreaOf(m_gConn, "main.tblMstGp", (*group)["ExportedRow"])
                       + " names an area that the workarea does not hold",
                   "Please add the area under Masters > Administrative, and export again.");
    }

    /// "In the group Asha (code 1), member Rani (number 1), meeting 2, " and what the column holds, then where it is
    /// corrected.
    [[noreturn]] void refuse(const QString& table, const Value& row, const QString& column, const QString& what,
                             const QString& correction = {})
    {
        const Row exported = *m_gConn.first("SELECT * FROM main." + quotedName(table) + " WHERE _rowid_ = ?", row);
        const int group = exported.integer("GroupCode");
        QString where =
            QString("the group %1 (code %2)")
                .arg(m_gConn.scalar<QString>("SELECT Group_Name FROM main.tblMstGp WHERE GroupCode = ?", group))
                .arg(group);
        const std::optional<Row> member =
            exported.has("Group_M_Code")
                ? m_gConn.first("SELECT MemberName FROM main.tblMstGpMem WHERE GroupCode = ? AND Group_M_Code = ?",
                                group, exported["Group_M_Code"])
                : std::nullopt;
        if (member)
            where += QString(", member %1 (number %2)")
                         .arg(member->text("MemberName"))
                         .arg(exported.integer("Group_M_Code"));
        if (table != "tblMstGp" && table != memberTable)
            where += QString(", meeting %1").arg(exported.integer("MtgNo"));
        throw Error(QString("Nothing was exported, as the import of the file would refuse it: in %1, %2. %3")
                        .arg(where, what, correction.isEmpty() ? correctionOf(table, column, exported) : correction));
    }

    /// The screen and the box where the value of the row is corrected, or that none corrects it. Of the meetings only
    /// the group's latest, the last with rows of its members, opens for a change, until it is exported, through Enter
    /// Data, which the group list offers for a closed meeting once it is reopened.
    QString correctionOf(const QString& table, const QString& column, const Row& row)
    {
        const auto* found = std::ranges::find_if(corrections, [&](const Correction& correction) {
            return table.compare(correction.table, Qt::CaseInsensitive) == 0
                   && column.compare(correction.column, Qt::CaseInsensitive) == 0;
        });
        const int group = row.integer("GroupCode");
        const bool ofMeeting = table != "tblMstGp" && table != memberTable;
        const std::optional<Row> changeable =
            ofMeeting ? m_gConn.first("SELECT ifnull(Flag_Open, '') = 'C' COLLATE NOCASE AS Closed FROM main.dtMtg "
                                      "WHERE GroupCode = ? AND MtgNo = ? AND NOT ifnull(Export_Flag, 0) AND MtgNo = "
                                      "(SELECT max(MtgNo) FROM main.dtMtgDet WHERE GroupCode = ?)",
                                      group, row["MtgNo"], group)
                      : std::nullopt;
        const QString meetingScreen =
            QString("Group Meeting Entry (Meeting > %1 in Group Entry)")
                .arg(changeable && changeable->flag("Closed") ? "Reopen Meeting, then Enter Data," : "Enter Data");
        if (found == std::end(corrections)) {
            if (!changeable)
                return "No screen of the program corrects that.";
            return QString("No box of the program corrects that, but Delete Meeting in %1 removes that meeting, the "
                           "group's latest, with all its rows, so that it can be generated and entered again; then "
                           "export again.")
                .arg(meetingScreen);
        }
        const QString box = ofMeeting ? QString("%1, under %2").arg(meetingScreen, found->caption)
                                      : QString("Group Entry, in the %1's %2 box")
                                            .arg(table == "tblMstGp" ? "group" : "member", found->caption);
        QString until;
        if (ofMeeting && !changeable)
            until = "only in the group's latest meeting before it is exported";
        else if (found->beforeTheGroupMeets && m_gConn.exists("SELECT 1 FROM main.dtMtg WHERE GroupCode = ?", group))
            until = "only before the group's first meeting";
        if (until.isEmpty())
            return "Please correct it in " + box + ", and export again.";
        return QString("It is corrected in %1, which takes a change %2, so no screen of the program corrects it now.")
            .arg(box, until);
    }

    /// The rows "x" of a meeting table that go into the file.
    Sql meetingRows(const MeetingTable& table) const
    {
        if (m_bySaveDate)
            return ofExportedMeeting(table.condition);
        return table.dated ? inPeriod("x.MtgDate") : ofExportedMeeting();
    }

    Sql ofExportedMeeting(const char* condition = "1") const
    {
        return "EXISTS (SELECT 1 FROM main.dtMtg m WHERE m.GroupCode = x.GroupCode AND m.MtgNo = x.MtgNo AND "
               + exported("m") + " AND " + condition + ")";
    }

    /// Copies the rows "x" of the area's groups that meet the condition, by column name.
    int copy(const QString& table, const Sql& condition, const char* query = nullptr, const QStringList& leftOut = {})
    {
        const QString schema = query ? "temp" : "main";
        const QString from = query ? query : table;
        QStringList columns = without(m_gConn.columnsOf(from, schema), leftOut);
        // An upgraded workarea can be ahead of the template.
        addMissingColumns(m_gConn, fileAlias, table, columns);
        std::ranges::transform(columns, columns.begin(), quotedName);
        return m_gConn.run(
            Sql(QString("INSERT OR FAIL INTO export.%1 (%2) SELECT %2 FROM %3.%4 x WHERE x.GroupCode IN ")
                    .arg(table, columns.join(", "), schema, from))
            + m_groups + " AND " + condition);
    }

    QString copySavedMeetings(int members)
    {
        // Open meetings count here too.
        m_gConn.run(R"(
            INSERT INTO export.TblGrpMtgHistory (StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode,
                                                 GroupCode, MinOfMtgNo, MaxOfMtgNo)
            SELECT g.StateCode, g.DistrictCode, g.BlockCode, g.PanchayatCode, g.VillageCode,
                   g.GroupCode, min(m.MtgNo), max(m.MtgNo)
            FROM tblMstGpEx g JOIN main.dtMtg m ON m.GroupCode = g.GroupCode
            WHERE g.GroupCode IN )"
                    + m_groups + " AND " + inPeriod("m.CreatedOn") + " GROUP BY g.GroupCode");

        QString summary;
        Fields history{{"UserName", m_context.gUserName},
                       {"ExportDate", m_now.date()},
                       {"ExportTime", m_now.toString("HH:mm:ss")},
                       {"FromDate", m_request.period.from},
                       {"ToDate", m_request.period.to},
                       {"Members", members}};
        for (const MeetingTable& table : meetingTables) {
            const int rows = copy(table.name, meetingRows(table), table.query);
            summary += countLine(table.label, rows);
            history.push_back({table.historyColumn, rows});
        }
        m_gConn.insert("TblMstExportHistory", history);
        return summary + openMeetingsNote();
    }

    /// Only a closed meeting goes into the file, and the meeting screen's own close leaves a meeting open.
    QString openMeetingsNote()
    {
        const int open =
            m_gConn.scalar<int>("SELECT count(*) FROM main.dtMtg m WHERE m.GroupCode IN " + m_groups + " AND "
                                + inPeriod("m.CreatedOn") + " AND ifnull(m.Flag_Open, '') <> 'C' COLLATE NOCASE");
        if (open == 0)
            return {};
        return "Meetings left out, still open: " + QString::number(open)
               + " (Close Meeting in the group list closes a meeting)\n";
    }

    QString copyDatedMeetings()
    {
        std::vector<int> rows;
        for (const MeetingTable& table : meetingTables)
            rows.push_back(copy(table.name, meetingRows(table)));
        return "Meetings Exported : " + QString::number(rows.front());
    }

    Context& m_context;
    Database& m_gConn;
    const ExportRequest& m_request;
    QDateTime m_now;
    bool m_bySaveDate;
    Sql m_groups;
};

} // namespace

QString exportFileName(const AreaPath& names, const QDateTime& now)
{
    static const QRegularExpression unfit(R"([\x00-\x1f/\\:*?"<>|])");
    QString name = names.state + names.district;
    name.replace(unfit, "_");
    const QDate day = now.date();
    const QTime time = now.time();
    for (const int part : {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()})
        name += QString::number(part);
    return name + exportFileEnding;
}

WrittenExport PrepareExportFile(Context& context, const ExportRequest& request)
{
    const QDateTime now = context.clock.now();
    const QString path = QDir(request.folder).filePath(exportFileName(request.names, now));
    const QString draft = draftOf(path);
    removeDrafts(request.folder, "*" + exportFileEnding);
    // The folder is the user's, often on a pen drive: the note tells a start after a kill where the draft lies.
    const NotedDraft noted(context.folder.draftNotesFolder(), draft);
    const auto removeDraft = qScopeGuard([&] { QFile::remove(draft); });

    Export run(context, request, now);
    run.refuseWhatTheImportWouldRefuse();
    copyFile(context.folder.exportTemplate(context.gClientID), draft);
    QString summary;
    try {
        summary = run.ExportGroups(draft);
    } catch (const DatabaseError& error) {
        // Nothing but the draft is written meanwhile, so a disk that fills is the export file's. A commit does not
        // tell which of its files filled it.
        if (error.kind() != DatabaseError::Kind::Full)
            throw;
        throw DatabaseError(error.kind(), QString("The disk is full. The file %1 cannot be written, and nothing was "
                                                  "exported.")
                                              .arg(QDir::toNativeSeparators(path)));
    }

    // The mark locks a meeting, so it lasts only once the complete file has its name.
    Transaction transaction(context.gConn);
    run.markMeetings();
    // In one step, so that a kill leaves the earlier file of this name or the new one, never neither.
    replaceFile(draft, path);
    auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    transaction.commit();
    removeFile.dismiss();
    const QString separator = summary.isEmpty() ? "" : summary.endsWith('\n') ? "\n" : "\n\n";
    return {path, summary + separator + "Saved in the file " + QDir::toNativeSeparators(path)};
}

} // namespace vittaram
