#include "groups/office_terms.h"

#include "data/transaction.h"

namespace vittaram {

namespace {

/// "P", "S" or "T".
QString postLetter(Office office)
{
    return officeCaption(office).left(1);
}

Sql termsOf(int groupCode, Office office)
{
    return {" FROM tblLeadInfo WHERE GroupCode = ? AND Post = ?", groupCode, postLetter(office)};
}

Sql openTermsLike(const OfficeTerm& term)
{
    return "SELECT 1" + termsOf(term.member.groupCode, term.office) + " AND DateOfLeaving IS NULL";
}

std::optional<Refusal> refuseOtherOpenTerm(Database& gConn, const OfficeTerm& term)
{
    if (gConn.exists(openTermsLike(term) + " AND UID <> ?", term.uid))
        return Refusal{"Please give leaving date for Ex-" + officeCaption(term.office)};
    return std::nullopt;
}

/// Brings the member's office in line after a write to one of her terms.
void followTerms(Database& gConn, const OfficeTerm& term, bool wasOpen)
{
    Fields member = term.member.fields();
    if (gConn.exists(openTermsLike(term) + " AND Group_M_Code = ?", term.member.memberCode)) {
        gConn.update("tblMstGpMem", {{"Designation_Code", term.office}}, member);
    } else if (wasOpen) {
        member.push_back({"Designation_Code", term.office});
        gConn.update("tblMstGpMem", {{"Designation_Code", Office::None}}, member);
    }
}

} // namespace

std::vector<OfficeTerm> officeTerms(Database& gConn, int groupCode, Office office)
{
    const auto read = [&](const Row& row) {
        return OfficeTerm{row.int64("UID"),           {groupCode, row.integer("Group_M_Code")},
                          row.text("Name"),           office,
                          row.date("DateOfElection"), row.date("DateOfLeaving")};
    };
    return gConn.collect(read, "SELECT *" + termsOf(groupCode, office) + " ORDER BY DateOfElection DESC, UID DESC");
}

Choices officeCandidates(Database& gConn, int groupCode)
{
    return gConn.choices("SELECT Group_M_Code, MemberName FROM tblMstGpMem "
                         "WHERE GroupCode = ? AND Post IN (0, 4) AND Status = ? ORDER BY Group_M_Code",
                         groupCode, statusCode(MemberStatus::Active));
}

std::optional<Refusal> addOfficeTerm(Database& gConn, const OfficeTerm& term)
{
    const int groupCode = term.member.groupCode;
    if (auto refusal = refuseOtherOpenTerm(gConn, term))
        return refusal;
    const auto lastLeft = gConn.scalar<QDate>("SELECT max(DateOfLeaving)" + termsOf(groupCode, term.office));
    if (lastLeft.isValid() && term.elected <= lastLeft)
        return Refusal{.message = "Please enter valid date of election", .control = "txtJoiningDt"};
    if (auto refusal = refuseHeldOffice(gConn, groupCode, term.office, std::nullopt))
        return refusal;

    Transaction transaction(gConn);
    gConn.insert("tblLeadInfo", {{"GroupCode", groupCode},
                                 {"Group_M_Code", term.member.memberCode},
                                 {"Name", term.name},
                                 {"Post", postLetter(term.office)},
                                 {"DateOfElection", term.elected},
                                 {"DateOfLeaving", term.left}});
    followTerms(gConn, term, false);
    transaction.commit();
    return std::nullopt;
}

std::optional<Refusal> setTermLeavingDate(Database& gConn, const OfficeTerm& term, QDate left)
{
    if (!left.isValid()) {
        if (auto refusal = refuseOtherOpenTerm(gConn, term))
            return refusal;
        if (auto refusal = refuseHeldOffice(gConn, term.member.groupCode, term.office, term.member.memberCode))
            return refusal;
    }
    Transaction transaction(gConn);
    gConn.update("tblLeadInfo", {{"DateOfLeaving", left}}, {{"UID", term.uid}});
    followTerms(gConn, term, !term.left.isValid());
    transaction.commit();
    return std::nullopt;
}

void deleteOfficeTerm(Database& gConn, const OfficeTerm& term)
{
    Transaction transaction(gConn);
    gConn.run("DELETE FROM tblLeadInfo WHERE UID = ?", term.uid);
    followTerms(gConn, term, !term.left.isValid());
    transaction.commit();
}

} // namespace vittaram
