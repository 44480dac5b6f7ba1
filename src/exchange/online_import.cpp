#include "exchange/online_import.h"

#include "areas/area_filter.h"
#include "data/loan_amounts.h"
#include "exchange/meeting_dates.h"
#include "exchange/tables.h"

#include <ranges>

namespace vittaram {

namespace {

struct Master {
    const char* label;
    /// The deepest level that narrows it; banks and branches belong to no area.
    std::optional<AreaLevel> level;
    MergeRule rule;
};

// clang-format off
const Master masters[] = {
    {"Districts Added : ", AreaLevel::District,
     {.source = "tblMstDistrict", .target = "tblMst2District",
      .keys = {"StateCode", "DistCode"}, .columns = QStringList(),
      .renamed = {{"DistCode", "DistrictCode"}, {"DistName", "DistrictName"}}}},
    {"Blocks Added : ", AreaLevel::Block,
     {.source = "tblMstBlock", .target = "tblMst3Block",
      .keys = {"StateCode", "DistrictCode", "BlockCode"}, .columns = QStringList{"BlockName"}}},
    {"Panchayats Added : ", AreaLevel::Panchayat,
     {.source = "tblMstCluster", .target = "tblMst4Panchayat",
      .keys = {"StateCode", "DistrictCode", "BlockCode", "PanchayatCode"}, .columns = QStringList(),
      .renamed = {{"PanchayatCode", "ClusterCode"}, {"PanchayatName", "ClusterName"}}}},
    {"Villages Added : ", AreaLevel::Village,
     {.source = "tblMstVillage", .target = "tblMst5Village",
      .keys = {"StateCode", "DistrictCode", "BlockCode", "PanchayatCode", "VillCode"}, .columns = QStringList(),
      .renamed = {{"PanchayatCode", "ClusterCode"}, {"VillCode", "VillageCode"}, {"VillName", "VillageName"}}}},
    {"\nBank Added : ", {},
     {.source = "tblMstBank", .target = "tblLuBank",
      .keys = {"BankCode"}, .columns = QStringList{"BankName", "BankType", "IFSCCode"},
      .computed = {{"ClientID", "1"}, {"BankName_Lang", "''"}}}},
    {"Branch Added : ", {},
     {.source = "tblMstBank_Branch", .target = "Tbl_MstBank_Branch",
      .keys = {"BranchCode"}, .columns = QStringList{"BankCode", "BranchName", "IFSCCode"}}},
};
// clang-format on

/// The source's table is called "tbl" and the name. It begins with row numbers of the online system's own.
struct MeetingTable {
    QString name;
    QStringList keys;
    /// How many leading columns are not added, and how many are not overwritten.
    int notAdded;
    int notOverwritten;
    RepeatedKeys repeats = RepeatedKeys::Kept;
};

const MeetingTable meetingTables[] = {
    {"dtMtg", {"GroupCode", "MtgNo"}, 1, 1},
    {"dtMtgDet", {"GroupCode", "MtgNo", "Group_M_Code"}, 2, 2},
    {"dtMtgDetLoan", {"GroupCode", "MtgNo", "Group_M_Code", "LoanNo"}, 1, 1},
    {"dtMtgDetLoanTxn", {"GroupCode", "MtgNo", "Group_M_Code", "Loan_Ref"}, 2, 3},
    {"dtLoanGp", {"GroupCode", "LoanNo", "InstallmentNo"}, 0, 2},
    {"dtLoanGpTxn", {"GroupCode", "LoanNo", "MtgNo"}, 1, 1},
    {"Financial_Transactions", {"GroupCode", "MtgNo"}, 1, 1},
    {"Financial_Transactions_Oth", {"GroupCode", "MtgNo"}, 1, 1, RepeatedKeys::Replace},
};

/// What the user chose to import; masters always go in.
enum class Chosen { Masters, Groups, Members, Meetings };

const QStringList areaColumns{"StateCode", "DistrictCode", "BlockCode", "ClusterCode", "PanchayatCode", "VillageCode"};

class OnlineImport
{
public:
    OnlineImport(Database& gConn, const OnlineImportRequest& request, QDate today, SourceRefusals& refusals)
        : m_gConn(gConn)
        , m_request(request)
        , m_today(today)
        , m_refusals(refusals)
    {
    }

    QString importMasters()
    {
        QString summary;
        for (const Master& master : masters) {
            MergeRule rule = master.rule;
            if (master.level)
                rule.filter = inArea(*master.level);
            summary += countLine(master.label, merge(rule, ImportMode::Add, Chosen::Masters).added);
        }
        return summary;
    }

    QString importGroups()
    {
        MergeRule rule{
            .source = "tblmstgp", .target = "tblMstGp", .keys = {"GroupCode"}, .filter = inArea(AreaLevel::Village)};
        // The source's clusters become panchayats, and a group without one would be in no village's list or report.
        const QStringList columns = sourceColumns(m_gConn, rule.source);
        if (!hasName(columns, "PanchayatCode") && hasName(columns, "ClusterCode"))
            rule.renamed = {{"PanchayatCode", "ClusterCode"}};
        return importRegister(rule, Chosen::Groups, "Groups Added: ", "Groups Updated: ");
    }

    QString importMembers()
    {
        return importRegister({.source = "tblMstGpMem",
                               .target = "tblMstGpMem",
                               .keys = {"GroupCode", "Group_M_Code"},
                               .kept = localMemberColumns(),
                               .filter = ofGroupsInArea(areaColumns, FourthLevel::Panchayat)},
                              Chosen::Members, "Member Added: ", "Member Updated: ");
    }

    QString importMeetings()
    {
        std::vector<MergeCount> counts;
        for (const MeetingTable& table : meetingTables) {
            const MergeRule rule = ruleOf(table);
            counts.push_back(merge(rule, m_request.mode, Chosen::Meetings));
            refuseMeetingsAfter(m_gConn, rule, m_today);
        }
        const MergeCount& others = counts.back();
        return (m_request.mode == ImportMode::Add ? countLine("Meeting Added: ", counts.front().added)
                                                  : countLine("Meeting updated: ", counts.front().updated))
               + countLine("Other Transactions Added: ", others.added)
               + countLine("Other Transactions Replaced: ", others.replaced);
    }

    /// Why an import that adds all that it finds changed nothing, in words of only what was chosen.
    QString nothingAddedNote()
    {
        if (m_request.mode != ImportMode::Add || m_changed > 0)
            return {};
        QStringList chosen{"areas", "banks", "branches"};
        QStringList updatable;
        for (const auto& [kind, name, asked] : {std::tuple(Chosen::Groups, "groups", m_request.groups),
                                                std::tuple(Chosen::Members, "members", m_request.members),
                                                std::tuple(Chosen::Meetings, "meetings", m_request.meetings)}) {
            if (!asked)
                continue;
            chosen += name;
            const auto ofKind = [&](const auto& merged) { return merged.first == kind; };
            // Masters are only ever added; Add + Update overwrites the rest.
            if (std::ranges::any_of(m_merged | std::views::filter(ofKind),
                                    [&](const auto& merged) { return takesRows(m_gConn, merged.second); }))
                updatable += name;
        }
        const bool holdsRows = !updatable.isEmpty() || std::ranges::any_of(m_merged, [&](const auto& merged) {
            return merged.first == Chosen::Masters && takesRows(m_gConn, merged.second);
        });
        if (!holdsRows)
            return QString("\nThe file holds no %1 for the chosen area.\n").arg(listed(chosen, "or"));
        QString note = QString("\nThe workarea already holds all the %1 that the file holds for the chosen area, so "
                               "nothing was added.")
                           .arg(listed(chosen, "and"));
        if (!updatable.isEmpty())
            note += QString(" Add + Update would update its %1 from the file.").arg(listed(updatable, "and"));
        return note + '\n';
    }

private:
    MergeCount merge(const MergeRule& rule, ImportMode mode, Chosen kind)
    {
        const MergeCount count = mergeTable(m_gConn, rule, mode, m_refusals);
        m_merged.emplace_back(kind, rule);
        m_changed += count.added + count.updated + count.replaced;
        return count;
    }

    static QString listed(QStringList names, const char* last)
    {
        const QString final = names.takeLast();
        return names.isEmpty() ? final : names.join(", ") + ' ' + last + ' ' + final;
    }

    bool narrows(AreaLevel level) const { return !m_request.area[level].isEmpty() && m_request.area[level] != allCode; }

    Sql hasCode(const QString& row, AreaLevel level, FourthLevel fourth = FourthLevel::Cluster) const
    {
        const QString column = row + '.' + areaColumn(level, fourth);
        const QString& code = m_request.area[level];
        return " AND " + (level == AreaLevel::State ? sameNumber(column, code) : Sql(column + " = ?", code));
    }

    Sql inArea(AreaLevel deepest) const
    {
        Sql filter = "1";
        for (const AreaLevel level : areaLevels) {
            if (level <= deepest && narrows(level))
                filter += hasCode("s", level);
        }
        return filter;
    }

    /// Tests a row by the area columns that it has, and otherwise by its group's. The state is always the group's.
    Sql ofGroupsInArea(const QStringList& columns, FourthLevel fourth) const
    {
        Sql filter = "1";
        Sql groups;
        for (const AreaLevel level : areaLevels) {
            if (!narrows(level))
                continue;
            if (level != AreaLevel::State && hasName(columns, areaColumn(level, fourth)))
                filter += hasCode("s", level, fourth);
            else
                groups += hasCode("g", level);
        }
        if (groups.text().isEmpty())
            return filter;
        sourceColumns(m_gConn, "tblmstgp");
        return filter + " AND CAST(s.GroupCode AS INTEGER) IN "
               + "(SELECT CAST(g.GroupCode AS INTEGER) FROM source.tblmstgp g WHERE 1" + groups + ")";
    }

    QString importRegister(const MergeRule& rule, Chosen kind, const char* addedLabel, const char* updatedLabel)
    {
        const MergeCount count = merge(rule, m_request.mode, kind);
        QString summary = countLine(addedLabel, count.added);
        // The rows just added count as updated too.
        if (m_request.mode == ImportMode::AddUpdate)
            summary += countLine(updatedLabel, count.added + count.updated);
        return summary;
    }

    MergeRule ruleOf(const MeetingTable& table) const
    {
        const QString source = "tbl" + table.name;
        const QStringList columns = sourceColumns(m_gConn, source);
        MergeRule rule{.source = source,
                       .target = table.name,
                       .keys = table.keys,
                       .skipped = columns.mid(0, table.notAdded) + areaColumns,
                       .kept = columns.mid(0, table.notOverwritten),
                       .filter = ofGroupsInArea(columns, FourthLevel::Cluster),
                       .repeats = table.repeats};
        // Voucher rows share the key of their meeting's bank and cash position, and neither may overwrite the other.
        if (table.name == "Financial_Transactions")
            rule.overwrites = hasName(columns, "VDate") ? "t.VDate IS NULL AND s.VDate IS NULL" : "t.VDate IS NULL";
        return rule;
    }

    Database& m_gConn;
    const OnlineImportRequest& m_request;
    QDate m_today;
    SourceRefusals& m_refusals;
    std::vector<std::pair<Chosen, MergeRule>> m_merged;
    /// The rows added, updated or replaced.
    int m_changed = 0;
};

} // namespace

void requireOnlineData(SourceFile& file)
{
    Database& copy = file.database();
    if (hasSourceTable(copy, "tblMstState", "main"))
        return;
    const QString remedy = " Please choose the database file (.mdb) that the online system gave.";
    // Every export file has the table of its exports' history, which no database of the online system has.
    if (hasSourceTable(copy, "TblMstExportHistory", "main"))
        throw Error("The file is an export file of this program, not a database of the online system." + remedy);
    throw Error("The file is not a database of the online system: it has no table tblMstState." + remedy);
}

QString importOnlineData(Database& gConn, SourceFile& file, const OnlineImportRequest& request, QDate today)
{
    QString summary;
    importInOneTransaction(gConn, file, [&](SourceRefusals& refusals) {
        OnlineImport run(gConn, request, today, refusals);
        summary = run.importMasters();
        if (request.groups)
            summary += run.importGroups();
        if (request.members)
            summary += run.importMembers();
        if (request.meetings)
            summary += run.importMeetings();
        repairLoanOrg(gConn);
        summary += run.nothingAddedNote();
    });
    return summary;
}

} // namespace vittaram
