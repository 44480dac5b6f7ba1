#include "masters/accountants.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

Fields keyOf(const AreaPath& village, int code)
{
    Fields key = areaFields(village);
    key.push_back({"AccountantCode", code});
    return key;
}

int nextCode(Context& context, const AreaPath& village)
{
    const Sql inVillage(" AND DistrictCode = ? AND BlockCode = ? AND PanchayatCode = ? AND VillageCode = ?",
                        village.district, village.block, village.panchayat, village.village);
    std::vector<int> states = context.gClientStates;
    states.push_back(village.state.toInt());
    return following(context.gConn.scalar<int>("SELECT max(AccountantCode) FROM tblMstAccountent WHERE StateCode IN "
                                               + Sql::list(states) + inVillage),
                     "accountant of the village");
}

} // namespace

std::vector<VillageAccountant> villageAccountants(Database& gConn, const AreaPath& village)
{
    const auto read = [](const Row& row) {
        return VillageAccountant{row.integer("AccountantCode"), row.text("AccountantName"), row.optional<int>("Age"),
                                 row.text("Education")};
    };
    return gConn.collect(read,
                         "SELECT * FROM tblMstAccountent WHERE " + allEqual(areaFields(village)) + " ORDER BY rowid");
}

Choices accountantEducations(Context& context)
{
    return context.gConn.choices("SELECT eduCode, Education FROM tblLuEducation WHERE ClientId = ? ORDER BY rowid",
                                 context.gClientID);
}

Choices accountantDistricts(Context& context)
{
    Sql sql = "SELECT DistCode, DistName FROM tblMst2District WHERE StateCode IN " + Sql::list(context.gClientStates);
    if (!context.gUserDistCode.isEmpty() && context.gUserLevel <= districtUserLevel)
        sql += Sql(" AND DistCode = ?", context.gUserDistCode);
    return context.gConn.choices(sql + " ORDER BY DistCode + 0");
}

bool isAccountantAge(int age)
{
    return age >= 16 && age <= 60;
}

bool saveAccountant(Context& context, const AreaPath& village, const VillageAccountant& accountant)
{
    Database& gConn = context.gConn;
    Fields fields{{"AccountantName", accountant.name}, {"Age", accountant.age}};
    if (accountant.code) {
        fields.push_back({"Education", accountant.education});
        return gConn.update("tblMstAccountent", fields, keyOf(village, *accountant.code)) > 0;
    }

    // The files of every release mark "no education chosen" with this text.
    fields.push_back({"Education", accountant.education.isEmpty() ? "NULL" : accountant.education});
    Transaction transaction(gConn);
    const Fields key = keyOf(village, nextCode(context, village));
    fields.insert(fields.end(), key.begin(), key.end());
    gConn.insert("tblMstAccountent", fields);
    transaction.commit();
    return true;
}

std::optional<Refusal> refuseAccountantDeletion(Database& gConn, const AreaPath& village)
{
    if (gConn.exists("SELECT 1 FROM tblMstGp WHERE " + allEqual(areaFields(village))))
        return Refusal{"Record existing in group information "};
    return std::nullopt;
}

void deleteAccountant(Database& gConn, const AreaPath& village, int code)
{
    gConn.run("DELETE FROM tblMstAccountent WHERE " + allEqual(keyOf(village, code)));
}

} // namespace vittaram
