#include "groups/member_record.h"

#include "areas/area_filter.h"
#include "core/dates.h"
#include "core/numbers.h"

namespace vittaram {

namespace {

constexpr std::array bankColumns{"BankCode", "Bank_AccNo", "Bank_Branch", "Bank_IFSC"};

void dropUnusedDetails(ColumnValues& member)
{
    if (!member.flag("Mem_BankAcct")) {
        for (const char* column : bankColumns)
            member.remove(column);
    }
    if (!member.flag("Insurance")) {
        for (const char* kind : {"HealthInsurance", "CropInsurance", "livestockInsurance", "homeInsurance",
                                 "LifeInsurance", "AutoInsurance"})
            member.set(kind, false);
    }
    if (!member.flag("Disability"))
        member.set({{"Disability_Type", {}}, {"DisabilityPer", {}}});
}

void prepareForWriting(ColumnValues& member)
{
    dropUnusedDetails(member);
    if (!member.flag("AGeOption"))
        member.set("DOB", {});
    for (const char* column : {"JoiningDate", "LeavingDate", "AgeAsOn", "wellbeingCategory"}) {
        if (member[column].isNull())
            member.remove(column);
    }
    if (member["Designation_Code"].isNull())
        member.set("Designation_Code", Office::Member);
    // The export takes the members that carry this mark.
    member.set("loan_product", 1);
}

} // namespace

std::vector<ListedMember> listMembers(Database& gConn, int groupCode, MemberStatusFilter filter)
{
    const auto read = [](const Row& row) {
        return ListedMember{row.integer("Group_M_Code"), row.text("MemberName"), row.text("Status")};
    };
    const Sql status = filter == MemberStatusFilter::Active ? Sql("Status = ?", statusCode(MemberStatus::Active))
                                                            : Sql("Status IS NOT ?", statusCode(MemberStatus::Removed));
    return gConn.collect(
        read, Sql("SELECT Group_M_Code, MemberName, Status FROM tblMstGpMem WHERE GroupCode = ? AND ", groupCode)
                  + status + " ORDER BY Group_M_Code");
}

MemberCounts countMembers(Context& context, int groupCode)
{
    static const QHash<QString, int MemberCounts::*> counters{
        {"SC", &MemberCounts::sc},           {"ST", &MemberCounts::st},         {"OBC", &MemberCounts::obc},
        {"General", &MemberCounts::general}, {"Others", &MemberCounts::others}, {"Minority", &MemberCounts::others}};

    MemberCounts counts;
    for (const Row& row :
         context.gConn.query("SELECT BPLYesNo, CastCategory FROM tblMstGpMem WHERE GroupCode = ?", groupCode)) {
        ++counts.total;
        ++(row.text("BPLYesNo") == "1" ? counts.bpl : counts.apl);
        if (const auto counter = counters.value(usualSocialCategory(row.integer("CastCategory"), context.gClientID)))
            ++(counts.*counter);
    }
    return counts;
}

std::optional<ColumnValues> loadMemberRecord(Database& gConn, MemberKey member)
{
    const std::optional<Row> row = gConn.first("SELECT * FROM tblMstGpMem WHERE " + allEqual(member.fields()));
    if (!row)
        return std::nullopt;
    ColumnValues columns(*row);
    dropUnusedDetails(columns);
    // Older files hold this word for nothing.
    for (const char* column : {"AadhaarNo", "Father/Husband/MothNm", "Description"}) {
        if (columns.text(column) == "Null")
            columns.set(column, {});
    }
    if (columns["Designation_Code"].as<Office>() == Office::None)
        columns.set("Designation_Code", Office::Member);
    return columns;
}

int nextMemberCode(Database& gConn, int groupCode)
{
    return following(
        gConn.scalar<int>("SELECT ifnull(max(Group_M_Code), 0) FROM tblMstGpMem WHERE GroupCode = ?", groupCode),
        "member of the group");
}

void insertMember(Context& context, MemberKey member, const AreaPath& village, ColumnValues columns)
{
    prepareForWriting(columns);
    columns.set(member.fields());
    columns.set(areaFields(village));
    columns.set({{"ClusterCode", clusterOfVillage(context.gConn, village)},
                 {"Group_M_Code_Online", member.memberCode},
                 {"CreatedBy", ""},
                 {"createdOn", context.clock.today()}});
    context.gConn.insert("tblMstGpMem", columns.fields());
}

std::optional<Refusal> updateMember(Database& gConn, MemberKey member, ColumnValues columns)
{
    prepareForWriting(columns);
    if (gConn.update("tblMstGpMem", columns.fields(), member.fields()) == 0)
        return Refusal{"Record not found"};
    return std::nullopt;
}

bool isOldEnoughToJoin(QDate born, QDate today)
{
    constexpr int daysPerYear = 365;
    return born.daysTo(today) > youngestMemberAge * daysPerYear;
}

std::optional<int> memberAgeOn(const Row& member, QDate day)
{
    const QDate born = member.date("DOB");
    if (!member.flag("AGeOption") || !born.isValid())
        return member.optional<int>("Age");
    if (born > day)
        return std::nullopt;
    return fullYearsBetween(born, day);
}

bool isMemberAge(int years)
{
    return years >= youngestMemberAge && years <= 99;
}

std::optional<Refusal> refuseHeldOffice(Database& gConn, int groupCode, Office office, std::optional<int> exceptMember)
{
    if (isBearerOffice(office)
        && gConn.exists("SELECT 1 FROM tblMstGpMem "
                        "WHERE GroupCode = ? AND Designation_Code = ? AND Group_M_Code IS NOT ? AND Status IS NOT ?",
                        groupCode, office, exceptMember, statusCode(MemberStatus::Removed)))
        return Refusal{officeCaption(office) + " Already exist."};
    return std::nullopt;
}

bool isOtherMembersAccount(Database& gConn, const BankAccountKey& account, std::optional<MemberKey> member)
{
    Sql sql = "SELECT 1 FROM tblMstGpMem WHERE " + account.condition();
    if (member)
        sql += " AND NOT (" + allEqual(member->fields()) + ")";
    return gConn.exists(sql);
}

bool hasMemberOfGender(Database& gConn, int groupCode, MemberGender gender)
{
    return gConn.exists("SELECT 1 FROM tblMstGpMem WHERE GroupCode = ? AND Gender = ?", groupCode, gender);
}

} // namespace vittaram
