#include "reports/grading/grading_records.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "data/compensated_sum.h"
#include "data/transaction.h"
#include "groups/member_codes.h"
#include "meetings/stored_figures.h"
#include "reports/layout/area_query.h"

namespace vittaram {

namespace {

QDate firstOfMonth(QDate day)
{
    return {day.year(), day.month(), 1};
}

Sql inMonthOf(QDate day, const QString& dateColumn)
{
    const QDate first = firstOfMonth(day);
    return {QString("%1 >= ? AND %1 < ?").arg(dateColumn), first, first.addMonths(1)};
}

/// What describes the group as it is today, and so is the same in every record of one run.
Fields presentStanding(Database& gConn, const Row& group)
{
    const int groupCode = group.integer("GroupCode");
    Fields fields;
    for (const GradedBook& book : gradedBooks) {
        if (const QString mark = group.text(book.groupColumn); !mark.isEmpty())
            fields.push_back({book.gradingColumn, leadingInteger(mark)});
    }

    const QString countMembers = "SELECT count(*) AS Members, total(" + memberIsPoor
                                 + ") AS Poor "
                                   "FROM tblMstGpMem WHERE GroupCode = ? AND Status = ?";
    const Row members = gConn.first(countMembers, groupCode, statusCode(MemberStatus::Active)).value();
    if (members.integer("Members") > 0)
        fields += {{"MemberCount", members.integer("Members")}, {"Composition", members.integer("Poor")}};

    const auto instalmentsDue = gConn.scalar<std::optional<Money>>(
        "SELECT sum(CASE WHEN Amount IS NOT NULL THEN 1.0 * figures(Amount) / Period END) FROM dtMtgDetLoan "
        "WHERE GroupCode = ? AND NOT ifnull(CompletionFlag, 0)",
        groupCode);
    fields.push_back({"MemberLoanRepaid", instalmentsDue});
    return fields;
}

/// Known only for a monthly group, and for a weekly one that has its weekday.
std::optional<int> meetingsExpected(const Row& group, QDate day)
{
    const QString frequency = group.text("MeetingFrequency");
    if (frequency == u"M")
        return 1;
    const std::optional<int> weekday = group.optional<int>("MtgFreqValue");
    if (frequency != u"W" || !weekday)
        return std::nullopt;

    int meetings = 0;
    for (QDate date = firstOfMonth(day); date.month() == day.month(); date = date.addDays(1))
        meetings += date.dayOfWeek() == *weekday;
    return meetings;
}

Fields expectations(const Row& group, QDate day)
{
    const std::optional<int> meetings = meetingsExpected(group, day);
    Fields fields{{"NoofMeetings", meetings}};
    // RegularSavings is what one member has to save, in whole rupees.
    if (const auto saving = group.optional<Money>("MnthCompSaving"); saving && meetings)
        fields.push_back({"RegularSavings", (*saving * *meetings).roundedHalfEven()});
    return fields;
}

/// What happened at the month's meetings. Without member rows the counts are 0 and the sums empty.
Fields achievements(Database& gConn, int groupCode, QDate day)
{
    const Sql ofMonth =
        Sql(" WHERE GroupCode = ? AND " + isActivityMeeting + " AND ", groupCode) + inMonthOf(day, "MtgDate");
    // The counts compare figures that the sums beside them add, and that note each of them that is no number.
    const Sql sums = QString(R"(
        SELECT sum(Loan_Availed) AS InterLoaning,
               sum(%1) AS MemberLoanRepaidActual,
               sum(%2) AS InterLoaningInterestActual,
               sum(CASE WHEN Sav_Comp > 0 THEN Sav_Comp END) AS RegularSavingsActual,
               total(Attendance = 'P') AS MemberCountactual,
               total(Loan_Availed > 0) AS MemberLoanNew,
               total(Loan1_Repaid > 0 OR Loan2_Repaid > 0 OR Loan3_Repaid > 0) AS NoMembersLoanRepaid
        FROM dtMtgDet)")
                         .arg(figuresAdded({"Loan1_Repaid", "Loan2_Repaid", "Loan3_Repaid"}),
                              figuresAdded({"Interest1_Repaid", "Interest2_Repaid", "Interest3_Repaid"}));
    const Row month = gConn.first(sums + ofMonth).value();

    Fields fields{{"NoofMeetingsActual", gConn.scalar<int>("SELECT count(MtgNo) FROM dtMtg" + ofMonth)}};
    for (const char* sum :
         {"InterLoaning", "MemberLoanRepaidActual", "InterLoaningInterestActual", "RegularSavingsActual"})
        fields.push_back({sum, month.optional<Money>(sum)});
    for (const char* count : {"MemberCountactual", "MemberLoanNew", "NoMembersLoanRepaid"})
        fields.push_back({count, month.integer(count)});
    return fields;
}

/// For how many months each office bearer has served, and for how many the one before her.
Fields tenures(Database& gConn, int groupCode, QDate day)
{
    static constexpr std::array<std::array<const char*, 3>, 3> posts{{
        {"P", "LeadershipP", "LeadershipP_prev"},
        {"S", "LeadershipS", "LeadershipS_prev"},
        {"T", "LeadershipT", "LeadershipT_prev"},
    }};
    Fields fields;
    for (const auto& [post, currentTerm, previousTerm] : posts) {
        const auto elections =
            gConn.column<QDate>("SELECT DateOfElection FROM tblLeadInfo WHERE GroupCode = ? AND Post = ? "
                                "AND DateOfElection < ? ORDER BY DateOfElection DESC LIMIT 2",
                                groupCode, post, day);
        if (!elections.empty())
            fields.push_back({currentTerm, monthsBetween(elections[0], day)});
        if (elections.size() > 1)
            fields.push_back({previousTerm, monthsBetween(elections[1], elections[0])});
    }
    return fields;
}

/// One month's interest on a loan; empty when the loan lacks a figure that its type needs.
std::optional<double> monthlyInterest(const Row& loan)
{
    const auto interestOn = [&](const char* principal) -> std::optional<double> {
        if (loan.isNull(principal) || loan.isNull("InterestRate"))
            return std::nullopt;
        return loan.money(principal).toDouble() * (loan.figure("InterestRate") / 100);
    };
    const QString type = loan.text("LoanType");
    if (type == u"Flat")
        return interestOn("Amount");
    if (type == u"Reducing")
        return interestOn("Loan_Cl");

    const int remaining = loan.wholeFigure("Period") - loan.integer("InstalmentsPaid");
    if (type != u"EMI" || remaining <= 0)
        return 0;
    const std::optional<double> interest = interestOn("Loan_Cl");
    return interest ? std::optional(*interest / remaining) : std::nullopt;
}

/// The interest that the open loans should bring. Only the month of the group's latest meeting has it.
std::optional<double> interestExpected(Database& gConn, int groupCode, QDate day)
{
    const Sql openLoans(R"(
        SELECT l.Amount, l.InterestRate, l.Period, l.LoanType, t.Loan_Cl,
               (SELECT count(CASE WHEN figures(Loan_Paid) > 0 THEN 1 END) FROM dtMtgDetLoanTxn
                WHERE GroupCode = l.GroupCode AND Loan_Ref = l.LoanNo AND Group_M_Code = l.Group_M_Code
                    AND MtgDate <= ?) AS InstalmentsPaid
        FROM dtMtgDetLoan l
        CROSS JOIN dtMtgDetLoanTxn t
            ON t.GroupCode = l.GroupCode AND t.Loan_Ref = l.LoanNo AND t.Group_M_Code = l.Group_M_Code
        WHERE l.GroupCode = ? AND NOT ifnull(l.CompletionFlag, 0)
            AND t.MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = l.GroupCode) AND )",
                        firstOfMonth(day), groupCode);
    double sum = 0;
    for (const Row& loan : gConn.query(openLoans + inMonthOf(day, "t.MtgDate"))) {
        const std::optional<double> interest = monthlyInterest(loan);
        if (!interest)
            return std::nullopt;
        sum += *interest;
    }
    return sum > 0 ? std::optional(sum) : std::nullopt;
}

} // namespace

Choices groupsToGrade(Database& gConn, const AreaPath& village)
{
    if (village.village.isEmpty())
        return {};
    return gConn.choices("SELECT GroupCode, Group_Name FROM tblMstGp WHERE " + allEqual(areaFields(village))
                         + " ORDER BY rowid");
}

void generateGrading(Database& gConn, int groupCode, const AreaPath& village, const Period& period)
{
    Transaction transaction(gConn);
    // No month is graded on a figure that is no number, which would count as the number that it begins with.
    FigureFaults faults;
    const FiguresNotedIn noted(gConn, faults);
    const std::optional<Row> group = gConn.first("SELECT * FROM tblMstGp WHERE GroupCode = ?", groupCode);
    const QDate formed = group ? group->date("Group_FormationDt") : QDate();
    if (!formed.isValid() || !period.from.isValid())
        return;

    Fields everyMonth = presentStanding(gConn, *group);
    everyMonth += {{"DistrictCode", village.district},
                   {"BlockCode", village.block},
                   {"PanchayatCode", village.panchayat},
                   {"VillageCode", village.village}};

    // The first month is seen from the period's first day, each later one from its 1st.
    for (QDate day = period.from; day <= period.to; day = firstOfMonth(day).addMonths(1)) {
        Fields record{{"GroupCode", groupCode}, {"GradingYear", day.year()}, {"GradingMonth", day.month()}};
        const int age = monthsBetween(formed, day);
        if (age <= 0 || gConn.exists("SELECT 1 FROM tblSHGGrading WHERE " + allEqual(record)))
            continue;
        record += everyMonth;
        record += expectations(*group, day);
        record += achievements(gConn, groupCode, day);
        record += tenures(gConn, groupCode, day);
        record += {{"AgeofGroup", age}, {"InterLoaningInterest", interestExpected(gConn, groupCode, day)}};
        gConn.insert("tblSHGGrading", record);
    }
    if (!faults.isEmpty())
        refuseOver("SHG Grading was not generated", faults.first());
    transaction.commit();
}

} // namespace vittaram
