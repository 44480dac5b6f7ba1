#pragma once

#include "core/area_path.h"
#include "data/database.h"

namespace vittaram {

/// What a report adds to the query that walks the groups of an area. In it `g` is the group and `v` its village; the
/// aliases `d`, `b` and `p` are taken too. Left empty, it gives one row for each group.
struct AreaQuery {
    enum class Per { JoinedRow, Group, Village };

    /// Further columns, without a leading comma.
    Sql columns;
    /// "JOIN dtMtg m ON m.GroupCode = g.GroupCode"
    Sql joins;
    Sql condition;
    /// What one row of the result stands for, and so what its aggregates run over.
    Per per = Per::JoinedRow;
    /// Terms that order the rows of a group or village. Where rows are aggregated, these terms also divide them.
    QString thenBy;
    /// The groups of a village follow their codes, not their names.
    bool groupsByCode = false;
};

/// The rows in the order of every report: by the names of district, block, panchayat, village and group, and namesakes
/// by their codes. A group whose area is missing from the hierarchy is left out.
/// Besides the query's own columns each row has what placeOf() reads, with GroupCode and Group_Name.
Rows areaRows(Database& gConn, const AreaPath& area, const AreaQuery& query = {});

/// Where a row of a report belongs.
struct ReportPlace {
    AreaPath codes;
    AreaPath names;
    int groupCode = 0;
    QString groupName;
};

ReportPlace placeOf(const Row& areaRow);

/// Whether a report on `groups` of the workarea's groups reads whole tables, each in one pass in the order that they
/// are stored, rather than each group's rows through an index. The whole tables take about the time that half of the
/// workarea's groups take one by one, and a small workarea is read quickly either way.
bool readsWholeTables(Database& gConn, qsizetype groups);

/// The groups of a village by name; none unless the codes lead to a single village.
Choices groupsOfVillage(Database& gConn, const AreaPath& village);

/// Holds for a meeting whose rows tell what a group did in its month: any but the opening meeting, whose rows bring in
/// what the group had before. Balances and sums to date take the opening meeting too.
inline const QString isActivityMeeting = QStringLiteral("MtgNo IS NOT 0");

/// The day on which a group received a disbursement of `dtLoanGp`, with `alias` ("l." or empty) naming the table: the
/// day of its meeting, or for one that the opening meeting brought in, the day it was taken before the books began
/// (without that day, the opening meeting's). Every report that shows a loan's taken day or counts from it asks this.
QString receivedOn(const QString& alias);

/// The number of the latest meeting of the group `g`, open or closed; Null for a group without any.
inline const QString latestMeetingNo = QStringLiteral("(SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = g.GroupCode)");

/// Holds for the position `t` of a member loan unless it repeats an earlier row, as an import can make it do.
inline const QString isNoRepeat = QStringLiteral(
    "t.UID = (SELECT min(UID) FROM dtMtgDetLoanTxn WHERE GroupCode = t.GroupCode AND Loan_Ref = t.Loan_Ref "
    "AND MtgNo = t.MtgNo)");

/// The same for the position `t` of a group loan.
inline const QString isNoGroupLoanRepeat =
    QStringLiteral("t.UID = (SELECT min(UID) FROM dtLoanGpTxn WHERE GroupCode = t.GroupCode AND LoanNo = t.LoanNo "
                   "AND MtgNo = t.MtgNo)");

} // namespace vittaram
