#include "support/builders.h"

#include "data/transaction.h"

namespace vittaram {

namespace {

Fields::iterator findField(Fields& fields, const QString& column)
{
    return std::ranges::find_if(
        fields, [&](const Field& field) { return field.column.compare(column, Qt::CaseInsensitive) == 0; });
}

void addDefaults(Fields& fields, const Fields& defaults)
{
    for (const Field& field : defaults) {
        if (findField(fields, field.column) == fields.end())
            fields.push_back(field);
    }
}

void addEmptyTexts(Fields& fields, const QStringList& columns)
{
    for (const QString& column : columns)
        addDefaults(fields, {{column, ""}});
}

void addIfMissing(Database& gConn, const QString& table, Fields key, const Fields& fields)
{
    if (gConn.exists(Sql("SELECT 1 FROM " + table + " WHERE ") + allEqual(key)))
        return;
    addDefaults(key, fields);
    gConn.insert(table, key);
}

/// The first code that the active client has in one of its lists.
Value firstCode(Database& gConn, const QString& table, const QString& column)
{
    return gConn.scalar<Value>(
        QString("SELECT %1 FROM %2 WHERE ClientId = (SELECT ClientID FROM mstClient WHERE active) ORDER BY rowid")
            .arg(column, table));
}

} // namespace

AreaPath addArea(Database& gConn, const AreaPath& codes, const AreaPath& names)
{
    const Field state{"StateCode", codes.state.toInt()};
    const Field district{"DistrictCode", codes.district};
    const Field block{"BlockCode", codes.block};
    const Field panchayat{"PanchayatCode", codes.panchayat};
    const Field cluster{"ClusterCode", codes.panchayat};

    Transaction transaction(gConn);
    addIfMissing(gConn, "tblMst1State", {state}, {{"StateName", names.state}});
    addIfMissing(gConn, "tblMst2District", {state, {"DistCode", codes.district}}, {{"DistName", names.district}});
    addIfMissing(gConn, "tblMst3Block", {state, district, block}, {{"BlockName", names.block}});
    addIfMissing(gConn, "tblMst4Panchayat", {state, district, block, panchayat}, {{"PanchayatName", names.panchayat}});
    addIfMissing(gConn, "tblMst4Cluster", {state, district, block, cluster}, {{"ClusterName", names.panchayat}});
    addIfMissing(gConn, "tblMst5Village", {state, district, block, panchayat, {"VillCode", codes.village}},
                 {cluster, {"VillName", names.village}});
    transaction.commit();
    return codes;
}

int addGroup(Database& gConn, const AreaPath& area, const QString& name, Fields extra)
{
    const QDate formed(2023, 1, 10);
    addDefaults(extra, {{"StateCode", area.state.toInt()},
                        {"DistrictCode", area.district},
                        {"BlockCode", area.block},
                        {"PanchayatCode", area.panchayat},
                        {"VillageCode", area.village},
                        {"GroupCode", gConn.scalar<int>("SELECT max(GroupCode) FROM tblMstGp") + 1},
                        {"Group_Name", name},
                        {"Status", 1},
                        {"GroupType_code", 2},
                        {"Mode", "New"},
                        {"Group_FormationDt", formed},
                        {"MnthCompSaving", 50},
                        {"InterestRate", 2},
                        {"PromotedBy", firstCode(gConn, "tblLuPromotedBy", "AgencyCode")},
                        {"MainActivity", 1},
                        {"MeetingFrequency", "M"},
                        {"MtgFreq", 5},
                        {"MtgFreqValue", 10},
                        {"CreatedBy", "admin"},
                        {"createdOn", formed},
                        {"MachineID", "3C4D5E"}});
    addEmptyTexts(extra,
                  {"RegistrationNo", "BankCode", "Bank_Branch", "Bank_AccNo", "IFSCCode", "ResponsiblePerson",
                   "Description", "Remarks", "ContactDetails", "AccountantName", "Group_Name_H", "SHGCode",
                   "bokKeep_AtendanceRecord", "bokKeep_MetingRecord", "bokKeep_LoanRagstr", "bokKeep_Grp_Passbook",
                   "bokKeep_Membr_Passbook", "bokKeep_Balance_Sheet", "bokKeep_Combined_Register"});
    gConn.insert("tblMstGp", extra);
    return findField(extra, "GroupCode")->value.toInt();
}

int addMember(Database& gConn, int groupCode, const QString& name, Fields extra)
{
    const Row group =
        gConn
            .first("SELECT StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode, Group_FormationDt "
                   "FROM tblMstGp WHERE GroupCode = ?",
                   groupCode)
            .value();
    for (const char* column : {"StateCode", "DistrictCode", "BlockCode", "PanchayatCode", "VillageCode"})
        addDefaults(extra, {{column, group[column]}});
    addDefaults(extra,
                {{"Group_M_Code",
                  gConn.scalar<int>("SELECT max(Group_M_Code) FROM tblMstGpMem WHERE GroupCode = ?", groupCode) + 1}});

    const int memberCode = findField(extra, "Group_M_Code")->value.toInt();
    const QDate joined = group.date("Group_FormationDt");
    addDefaults(extra, {{"GroupCode", groupCode},
                        {"Group_M_Code_Online", memberCode},
                        {"MemberName", name},
                        {"Father/Husband/MothNm", "Ram Lal"},
                        {"Status", "A"},
                        {"Designation_Code", 4},
                        {"Gender", 2},
                        {"JoiningDate", joined},
                        {"createdOn", joined},
                        {"AGeOption", "0"},
                        {"Age", 30},
                        {"AgeAsOn", joined},
                        {"wellbeingCategory", 2},
                        {"CastCategory", 3},
                        {"BPLYesNo", "0"},
                        {"EducationLevel", firstCode(gConn, "tblLuEducation", "eduCode")},
                        {"MaritalStatus", 1},
                        {"Occupation", 1},
                        {"AssociationLevel", 1},
                        {"loan_product", 1}});
    addEmptyTexts(extra, {"CreatedBy", "BPLNo", "Manrega_No", "AadhaarNo"});
    gConn.insert("tblMstGpMem", extra);
    return memberCode;
}

} // namespace vittaram
