#pragma once

#include "groups/member_record.h"

namespace vittaram {

/// A member's time as her group's president, secretary or treasurer. Her Designation_Code follows her open term.
struct OfficeTerm {
    qint64 uid = 0;
    MemberKey member;
    QString name;
    Office office = Office::President;
    QDate elected;
    /// No date while the term runs.
    QDate left;
};

/// The latest election first.
std::vector<OfficeTerm> officeTerms(Database& gConn, int groupCode, Office office);

/// The members who can be elected.
Choices officeCandidates(Database& gConn, int groupCode);

std::optional<Refusal> addOfficeTerm(Database& gConn, const OfficeTerm& term);
/// No date opens the term again, unless somebody else has the office.
std::optional<Refusal> setTermLeavingDate(Database& gConn, const OfficeTerm& term, QDate left);
void deleteOfficeTerm(Database& gConn, const OfficeTerm& term);

} // namespace vittaram
