#include "groups/register_lists.h"

#include "areas/area_filter.h"

namespace vittaram {

namespace {

Choices afterBlankEntry(Choices choices)
{
    choices.insert(choices.begin(), blankEntry);
    return choices;
}

/// A survey numbers its places, so its households lie in district "5" where the hierarchy may say "05".
Sql surveyedIn(const AreaPath& village)
{
    Sql condition = "1";
    for (const AreaLevel level : areaLevels) {
        condition += Sql(" AND " + areaColumn(level) + " IN (?, ?)", village[level],
                         QString::number(village[level].toLongLong()));
    }
    return condition;
}

} // namespace

RegisterLists::RegisterLists(Context& context)
{
    Database& gConn = context.gConn;
    const int client = context.gClientID;

    activities = gConn.choices("SELECT Activity_code, Activity_Description FROM tblMstActivities ORDER BY 2");
    promoters =
        gConn.choices("SELECT AgencyCode, AgencyName FROM tblLuPromotedBy WHERE ClientId = ? ORDER BY rowid", client);
    fundingAgencies = gConn.choices("SELECT AgencyCode, AgencyName FROM tblLuFundAgency ORDER BY rowid");
    banks = gConn.choices("SELECT BankCode, BankName FROM tblLuBank WHERE BankType = 'B' AND ClientId = ? ORDER BY 2",
                          client);
    enterpriseCategories = gConn.choices("SELECT CategoryCode, Category FROM tblLuCategory ORDER BY rowid");
    sectors = gConn.choices("SELECT SectorCode, Sector FROM tblLuSector ORDER BY rowid");

    educations =
        gConn.choices("SELECT eduCode, Education FROM tblLuEducation WHERE ClientId = ? ORDER BY rowid", client);
    maritalStatuses = gConn.choices("SELECT MaritalCode, MaritalStatus FROM tblLuMaritalStatus ORDER BY rowid");
    occupations = gConn.choices("SELECT OccupationCode, OccupationName FROM tblLuOccupation ORDER BY rowid");
    associations = gConn.choices("SELECT AssociationCode, Association FROM tblLuAssociation ORDER BY rowid");
    socialCategories = gConn.choices("SELECT ID, SocialCat FROM tblLuSocCat WHERE ClientId = ? ORDER BY ID", client);
    designations = gConn.choices(
        "SELECT DesignationCode, Designation FROM tblLuDesignation WHERE clientId = ? ORDER BY 2", client);

    secondNameCaption =
        gConn.scalar<QString>("SELECT hindiname FROM LabelConversion WHERE EnglishName = 'Name' ORDER BY rowid");
}

Choices branchesOfBank(Database& gConn, const QString& bankCode)
{
    return gConn.choices("SELECT BranchCode, BranchName FROM Tbl_MstBank_Branch WHERE BankCode = ? ORDER BY BranchName",
                         nullIfEmpty(bankCode));
}

std::optional<QString> branchIfsc(Database& gConn, const QString& bankCode, const QString& branchCode)
{
    return gConn.scalar<std::optional<QString>>("SELECT IFSCCode FROM Tbl_MstBank_Branch WHERE BankCode = ? "
                                                "AND BranchCode = ? AND IFSCCode IS NOT NULL ORDER BY rowid",
                                                bankCode, branchCode);
}

Choices accountantsOfVillage(Database& gConn, const AreaPath& village)
{
    Choices accountants = gConn.choices("SELECT DISTINCT AccountantCode, AccountantName FROM tblMstAccountent WHERE "
                                        + allEqual(areaFields(village)) + " ORDER BY AccountantCode");
    // Without an accountant anywhere there is no choice to decline, and a group keeps no code for one.
    if (!gConn.exists("SELECT 1 FROM tblMstAccountent"))
        return accountants;
    return afterBlankEntry(std::move(accountants));
}

Choices householdsOfVillage(Database& gConn, const AreaPath& village)
{
    return afterBlankEntry(gConn.choices("SELECT DISTINCT HouseholdCd, nameoffarmer FROM TblMstHousehod WHERE "
                                         + surveyedIn(village) + " ORDER BY nameoffarmer, HouseholdCd"));
}

std::optional<SurveyedFarmer> surveyedFarmer(Database& gConn, const AreaPath& village, const QString& household)
{
    const std::optional<Row> row = gConn.first(Sql("SELECT * FROM TblMstHousehod WHERE HouseholdCd = ? AND ", household)
                                               + surveyedIn(village) + " ORDER BY rowid");
    if (!row)
        return std::nullopt;
    return SurveyedFarmer{row->text("nameoffarmer"), row->text("FatherName"), row->text("age"),
                          row->text("contactno"),    row->text("caste"),      row->text("levelofliteracy"),
                          row->text("Occupation")};
}

QString villageContact(Database& gConn, const AreaPath& village)
{
    return gConn.scalar<QString>(R"(
        SELECT ifnull(ContactPerson, '') || '-' || ifnull(nullif(ContactNumber, 'NULL'), '') FROM tblMst5Village
        WHERE StateCode = ? AND DistrictCode = ? AND BlockCode = ? AND PanchayatCode = ? AND VillCode = ?
        ORDER BY rowid)",
                                 village.state, village.district, village.block, village.panchayat, village.village);
}

} // namespace vittaram
