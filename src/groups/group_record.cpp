#include "groups/group_record.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "data/transaction.h"
#include "groups/group_columns.h"
#include "groups/settings_history.h"

namespace vittaram {

namespace {

std::vector<GroupFunding> fundingsOf(Database& gConn, int groupCode)
{
    const auto read = [](const Row& row) {
        return GroupFunding{{row.text("FundingAgency"), row.text("AgencyName")}, row.text("Amount"), row.date("Date")};
    };
    // An agency that has gone from the list is shown by its code: what is not shown would be lost at the next save.
    return gConn.collect(read, R"(
        SELECT f.*, ifnull((SELECT AgencyName FROM tblLuFundAgency WHERE AgencyCode = f.FundingAgency),
                           f.FundingAgency) AS AgencyName
        FROM tblGpFundingAgency f WHERE GroupCode = ? ORDER BY UID)",
                         groupCode);
}

void replaceFundings(Database& gConn, int groupCode, const std::vector<GroupFunding>& fundings)
{
    gConn.run("DELETE FROM tblGpFundingAgency WHERE GroupCode = ?", groupCode);
    for (const GroupFunding& funding : fundings) {
        if (funding.agency.code.isEmpty() || !funding.date.isValid())
            continue;
        gConn.insert("tblGpFundingAgency", {{"GroupCode", groupCode},
                                            {"FundingAgency", funding.agency.code},
                                            {"Amount", Money::parse(funding.amount)},
                                            {"Date", funding.date}});
    }
}

std::variant<SavedGroup, Refusal> insertGroup(Database& gConn, const AreaPath& village, ColumnValues columns,
                                              QDate today)
{
    if (gConn.exists(Sql("SELECT 1 FROM tblMstGp WHERE Group_Name = ? AND ", columns["Group_Name"])
                     + allEqual(areaFields(village))))
        return Refusal{"The Group with same name already exists."};

    const int code = following(gConn.scalar<int>("SELECT ifnull(max(GroupCode), 0) FROM tblMstGp"), "group");
    columns.set(areaFields(village));
    columns.set({{"GroupCode", code},
                 {"ClusterCode", clusterOfVillage(gConn, village)},
                 {"createdOn", today},
                 {"ContactDetails", ""}});
    gConn.insert("tblMstGp", columns.fields());
    recordGroupSettings(gConn, code, columns, today);
    return SavedGroup{code};
}

std::variant<SavedGroup, Refusal> updateGroup(Database& gConn, int code, ColumnValues columns, QDate today)
{
    const std::optional<GroupRecord> before = loadGroupRecord(gConn, code);
    if (!before)
        return Refusal{"Record not found"};

    columns.remove("RegistrationNo");
    columns.set({{"ModifiedOn", today}, {"InsuranceScheme", nullIfEmpty(columns.text("InsuranceScheme"))}});
    gConn.update("tblMstGp", columns.fields(), {{"GroupCode", code}});

    const QString changed = changedGroupSettings(before->columns, columns);
    if (!changed.isEmpty())
        recordGroupSettings(gConn, code, columns, today);
    return SavedGroup{code, changed};
}

} // namespace

std::optional<GroupRecord> loadGroupRecord(Database& gConn, int groupCode)
{
    const std::optional<Row> row = gConn.first("SELECT * FROM tblMstGp WHERE GroupCode = ?", groupCode);
    if (!row)
        return std::nullopt;
    GroupRecord group{groupCode, areaOf(*row), ColumnValues(*row), fundingsOf(gConn, groupCode)};
    dropUnusedGroupDetails(group.columns);
    return group;
}

std::variant<SavedGroup, Refusal> saveGroupRecord(Context& context, GroupRecord group)
{
    Database& gConn = context.gConn;
    const QDate today = context.clock.today();
    const auto isKept = [&group](const BookColumns& book) { return !group.columns.text(book.mark).isEmpty(); };
    dropUnusedGroupDetails(group.columns);
    group.columns.set({{"bookKeeping_Status", std::ranges::any_of(bookColumns, isKept)},
                       {"CreatedBy", "admin"},
                       {"MachineID", context.gMachineID}});

    Transaction transaction(gConn);
    auto outcome = group.code ? updateGroup(gConn, *group.code, group.columns, today)
                              : insertGroup(gConn, group.area, group.columns, today);
    if (const auto* saved = std::get_if<SavedGroup>(&outcome)) {
        replaceFundings(gConn, saved->code, group.fundings);
        transaction.commit();
    }
    return outcome;
}

void deleteGroup(Database& gConn, int groupCode)
{
    Transaction transaction(gConn);
    for (const QString table :
         {"tblMstGp", "tblMstGpMem", "tblControl", "tblLeadInfo", "tblSHGGrading", "tblTimeSeries",
          "tblGpFundingAgency", "tblMstFederationGroups", "tblMstFederationMember", "dtMtg", "dtMtgDet", "dtMtgDetLoan",
          "dtMtgDetLoanTxn", "dtLoanGp", "dtLoanGpTxn", "Financial_Transactions", "Financial_Transactions_Oth",
          "TblMstMtgLoanTxn", "tblMeetAcTxn"})
        gConn.run("DELETE FROM main." + table + " WHERE GroupCode = ?", groupCode);
    transaction.commit();
}

bool isOtherGroupsAccount(Database& gConn, const BankAccountKey& account, std::optional<int> groupCode,
                          const QString& groupName)
{
    const Sql other = groupCode ? Sql(" AND GroupCode <> ?", *groupCode) : Sql(" AND Group_Name <> ?", groupName);
    return gConn.exists("SELECT 1 FROM tblMstGp WHERE " + account.condition() + other);
}

QString clusterOfVillage(Database& gConn, const AreaPath& village)
{
    const auto cluster =
        gConn.scalar<QString>(R"(
        SELECT ClusterCode FROM tblMst5Village
        WHERE StateCode = ? AND DistrictCode = ? AND BlockCode = ? AND PanchayatCode = ? AND VillCode = ?
        ORDER BY rowid)",
                              village.state, village.district, village.block, village.panchayat, village.village);
    return cluster.isEmpty() ? village.panchayat : cluster;
}

} // namespace vittaram
