#include "exchange/farmer_import.h"

#include "areas/area_source.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

struct Labels {
    const char* added;
    const char* addedWhenUpdating;
    const char* updated;
};

constexpr Labels householdLabels{"Household Added : ", "Household Added: ", "Household Updated: "};
constexpr Labels enterpriseLabels{
    "Micro Enterprise Added : ", "Micro Enterprise Added: ", "Micro Enterprise Updated: "};
constexpr Labels memberLabels{"Member Added: ", "HHMember Added: ", "HHMember Updated: "};

const QStringList placeKeys{"DistrictCode", "BlockCode", "PanchayatCode", "VillageCode"};

std::vector<MergeRule::Renamed> placeColumns(const char* cluster)
{
    return {{"DistrictCode", "DistrictCd"},
            {"BlockCode", "BlockCd"},
            {"PanchayatCode", cluster},
            {"VillageCode", "VillageCd"}};
}

class FarmerImport
{
public:
    FarmerImport(Context& context, const FarmerImportRequest& request, SourceRefusals& refusals)
        : m_gConn(context.gConn)
        , m_request(request)
        , m_refusals(refusals)
        , m_scope(listScope(context))
    {
    }

    /// The whole file's, unless the user is held to an area.
    QString importHouseholds()
    {
        MergeRule rule{.source = "TblMstHousehod",
                       .target = "TblMstHousehod",
                       .keys = placeKeys + QStringList{"StateCode", "HouseholdCd"},
                       .columns = m_gConn.columnsOf("TblMstHousehod"),
                       .renamed = placeColumns("ClusterCode"),
                       .repeats = m_request.mode == ImportMode::Add ? RepeatedKeys::Kept : RepeatedKeys::Folded};
        rule.renamed.push_back({"StateCode", "StateCd"});
        if (!m_scope.state.isEmpty() || !m_scope.district.isEmpty())
            rule.filter += " AND " + sameNumber("s.StateCd", m_request.state);
        if (!m_scope.district.isEmpty())
            rule.filter += " AND " + sameNumber("s.DistrictCd", m_scope.district);
        return merge(rule, householdLabels);
    }

    QString importFarmers()
    {
        return mergeWithColumns(placedRule("tblMasterFarmer", "tblMstFarmer", "Farmerid"), householdLabels);
    }

    QString importEnterprises()
    {
        return mergeWithColumns(placedRule("tblMEDetail", "tblMstMEDetail", "MEID"), enterpriseLabels);
    }

    /// The whole client's, unless the user is held to a district.
    QString importHouseholdMembers()
    {
        MergeRule rule{.source = "tblDataFarmerFamily",
                       .target = "tblmstFarmerFamily",
                       .keys = {"Farmerid", "Personid"},
                       .filter = sameNumber("s.ClientID", m_request.client),
                       .filtered = {"ClientID"},
                       .repeats = RepeatedKeys::Folded};
        if (!m_scope.district.isEmpty()) {
            requireSourceColumns(m_gConn, "tblMasterFarmer", {"Farmerid", "ClientID", "DistrictCd"});
            rule.filter += " AND s.Farmerid COLLATE NOCASE IN (SELECT f.Farmerid FROM source.tblMasterFarmer f WHERE "
                           + inDistrict("f") + ")";
        }
        return mergeWithColumns(rule, memberLabels);
    }

private:
    Sql inDistrict(const QString& row) const
    {
        Sql filter = sameNumber(row + ".ClientID", m_request.client);
        if (!m_request.district.isEmpty() && m_request.district != allCode)
            filter += " AND " + sameNumber(row + ".DistrictCd", m_request.district);
        return filter;
    }

    /// The source gives these rows no state: they keep the one that was chosen when they were added.
    MergeRule placedRule(const char* source, const char* target, const QString& identifier) const
    {
        return {.source = source,
                .target = target,
                .keys = placeKeys + QStringList(identifier),
                .renamed = placeColumns("ClusterCd"),
                .computed = {{"StateCode", Sql("CAST(? AS INTEGER)", m_request.state)}},
                .kept = {"StateCode"},
                .filter = inDistrict("s"),
                .filtered = {"ClientID"},
                .repeats = RepeatedKeys::Folded};
    }

    /// Every survey has columns of its own, and all of them are carried over. The summary names those that the
    /// workarea did not have yet, so that a name that a damaged file has changed does not come in unseen.
    QString mergeWithColumns(const MergeRule& rule, const Labels& labels)
    {
        const QStringList added = addMissingColumns(m_gConn, "main", rule.target, sourceColumns(m_gConn, rule.source));
        const QString summary = merge(rule, labels);
        if (added.isEmpty())
            return summary;
        return summary + QString("Columns added to %1: %2\n").arg(rule.target, added.join(", "));
    }

    QString merge(const MergeRule& rule, const Labels& labels)
    {
        const MergeCount count = mergeTable(m_gConn, rule, m_request.mode, m_refusals);
        if (m_request.mode == ImportMode::Add)
            return countLine(labels.added, count.added);
        return countLine(labels.addedWhenUpdating, count.added) + countLine(labels.updated, count.updated);
    }

    Database& m_gConn;
    const FarmerImportRequest& m_request;
    SourceRefusals& m_refusals;
    AreaPath m_scope;
};

} // namespace

bool hasNeededChoices(const Context& context, const FarmerImportRequest& request)
{
    const AreaPath scope = listScope(context);
    if (context.gClientID == farmersClient && (request.client.isEmpty() || request.state.isEmpty()))
        return false;
    return (scope.state.isEmpty() || !request.state.isEmpty())
           && (scope.district.isEmpty() || !request.district.isEmpty());
}

QString importFarmerData(Context& context, SourceFile& file, const FarmerImportRequest& request)
{
    const bool hasFarmers = context.gClientID == farmersClient;
    QString summary;
    importInOneTransaction(context.gConn, file, [&](SourceRefusals& refusals) {
        FarmerImport run(context, request, refusals);
        if (request.households)
            summary += hasFarmers ? run.importFarmers() : run.importHouseholds();
        if (hasFarmers && request.microEnterprises)
            summary += run.importEnterprises();
        if (hasFarmers && request.householdMembers)
            summary += run.importHouseholdMembers();
    });
    return summary;
}

std::vector<ImportFieldSetting> importFieldSettings(Database& gConn, int clientId)
{
    std::vector<ImportFieldSetting> settings;
    for (const Row& row : gConn.query("SELECT ChkValue, textform, labelform FROM tblSHGForms "
                                      "WHERE ClientId = ? AND Forms = 'import' AND Field NOTNULL ORDER BY rowid",
                                      clientId)) {
        for (const char* column : {"textform", "labelform"}) {
            if (!row.text(column).isEmpty())
                settings.push_back({row.text(column), row.flag("ChkValue")});
        }
    }
    return settings;
}

} // namespace vittaram
