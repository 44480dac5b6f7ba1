#include "meetings/repairs.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "data/transaction.h"
#include "meetings/accrual.h"
#include "meetings/carry_forward.h"
#include "meetings/stored_figures.h"

namespace vittaram {

namespace {

/// How a repair refuses to write from a figure that reads as another than the one stored.
const char* const notRepaired = "Nothing was repaired.";

/// "GroupCode IN (…)": the groups of the user's scope.
Sql inScope(const AreaPath& scope)
{
    return "GroupCode IN (SELECT GroupCode FROM tblMstGp WHERE " + scopeFilter(scope) + ")";
}

MeetingKey meetingKeyOf(const Row& row)
{
    return {row.integer("GroupCode"), row.integer("MtgNo"), row.date("MtgDate")};
}

void rebuildPosition(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting, const Row& member, int slot)
{
    const int loanNo = member.integer(slotColumn("Loan%1_No", slot));
    if (loanNo == 0
        || gConn.exists("SELECT 1 FROM dtMtgDetLoanTxn WHERE GroupCode = ? AND Loan_Ref = ? AND MtgNo = ? "
                        "AND Group_M_Code = ?",
                        meeting.groupCode, loanNo, meeting.number, member["Group_M_Code"]))
        return;

    Fields fields = meeting.fields();
    fields += {{"Group_M_Code", member["Group_M_Code"]}, {"Loan_Ref", loanNo}};
    static constexpr std::pair<const char*, const char*> fromSlot[] = {
        {"Loan_Op", "Loan%1_OB"},        {"Loan_Paid", "Loan%1_Repaid"},        {"Loan_Cl", "Loan%1_CB"},
        {"Loan_OpInt", "Loan%1_int_OB"}, {"Loan_PaidInt", "Interest%1_Repaid"}, {"Loan_ClInt", "Loan%1_int_CB"},
    };
    for (const auto& [column, pattern] : fromSlot)
        fields.push_back({column, figure(member, "dtMtgDet", slotColumn(pattern, slot))});

    if (const std::optional<Row> loan = gConn.first(
            "SELECT * FROM dtMtgDetLoan WHERE GroupCode = ? AND LoanNo = ? ORDER BY UID", meeting.groupCode, loanNo)) {
        fields += {{"Loan_Org", figure(*loan, "dtMtgDetLoan", "Amount")},
                   {"Loan_Period", figure.integer(*loan, "dtMtgDetLoan", "Period")},
                   {"CompletionFlag", loan->flag("CompletionFlag")}};
    } else if (const std::optional<Row> availed =
                   gConn.first("SELECT GroupCode, MtgNo, Group_M_Code, Loan_Availed FROM dtMtgDet WHERE GroupCode = ? "
                               "AND Loan_Code = ? AND Loan_Availed > 0 ORDER BY UID",
                               meeting.groupCode, loanNo)) {
        fields += {{"Loan_Org", figure(*availed, "dtMtgDet", "Loan_Availed")}};
    } else {
        fields += {{"Loan_Org", Money()}};
    }
    gConn.insert("dtMtgDetLoanTxn", fields);
}

void restore(Database& gConn, CarriedFigures& figure, const DroppedLoan& loan, const RepairProgress& progress)
{
    const auto positionIn = [&](int meetingNo) {
        return gConn.first("SELECT * FROM dtMtgDetLoanTxn WHERE GroupCode = ? AND Loan_Ref = ? AND MtgNo = ? "
                           "AND Group_M_Code = ? ORDER BY CompletionFlag, UID",
                           loan.groupCode, loan.loanNo, meetingNo, loan.memberCode);
    };

    int previous = loan.lastPosition;
    for (const MeetingKey& meeting : gConn.collect(
             meetingKeyOf, "SELECT * FROM dtMtg WHERE GroupCode = ? AND MtgNo > ? AND MtgNo <= ? ORDER BY MtgNo",
             loan.groupCode, loan.lastPosition, loan.latestMeeting)) {
        // A row after the last open one has closed the loan.
        if (positionIn(meeting.number))
            return;
        const Row source = positionIn(std::exchange(previous, meeting.number)).value();
        Fields fields = carriedLoanPosition(figure, source, meeting);
        fields += {{"MUID", source.int64("MUID")},
                   {"MMUID", following(source.integer("MMUID"), "copy of the loan's position")},
                   {"Serial", following(source.integer("Serial"), "position of the member's loans")}};
        for (const char* column : {"LoanFlag", "Loan_Due", "Loan_DueInt", "Remarks"})
            fields.push_back({column, source[column]});
        gConn.insert("dtMtgDetLoanTxn", fields);
        if (progress)
            progress(loan.groupCode, loan.memberCode, meeting.number);
    }
}

/// What the repair carries from one meeting of a loan to the next.
struct RunningLoan {
    LoanTerms terms;
    QDate latestDate;
    std::optional<int> meetingNo;
    Accrual carried;
};

/// Reads a loan's terms as the repair reads the figures that it carries.
struct CarriedTerms {
    CarriedFigures& figure;
    const Row& loan;

    int integer(const QString& column) const { return figure.integer(loan, "dtMtgDetLoan", column); }
    double real(const QString& column) const { return figure.real(loan, "dtMtgDetLoan", column); }
};

/// Tells the open position rows that it has passed.
std::vector<Row> accrueAfresh(Database& gConn, CarriedFigures& figure, int groupCode, MeetingFrequency frequency)
{
    std::map<int, RunningLoan> loans;
    for (const Row& loan :
         gConn.query("SELECT * FROM dtMtgDetLoan WHERE GroupCode = ? AND NOT CompletionFlag", groupCode))
        loans[loan.integer("LoanNo")] = {LoanTerms::of(loan, CarriedTerms{figure, loan})};

    std::vector<Row> passed;
    for (const Row& row :
         gConn.all("SELECT UID, GroupCode, MtgNo, MtgDate, Group_M_Code, Loan_Ref, Loan_Cl, Loan_PaidInt, "
                   "CompletionFlag FROM dtMtgDetLoanTxn WHERE GroupCode = ? "
                   "ORDER BY MtgNo, Group_M_Code, Loan_Ref, UID",
                   groupCode)) {
        const bool open = !row.flag("CompletionFlag");
        if (open)
            passed.push_back(row);
        const auto found = loans.find(row.integer("Loan_Ref"));
        if (found == loans.end() || found->second.meetingNo == row.integer("MtgNo"))
            continue;

        RunningLoan& loan = found->second;
        if (open) {
            const Accrual before = loan.carried;
            loan.carried = accrue(loan.terms,
                                  {row.date("MtgDate"), loan.latestDate, figure(row, "dtMtgDetLoanTxn", "Loan_Cl"),
                                   figure(row, "dtMtgDetLoanTxn", "Loan_PaidInt"), before.closing, before.carriedDays},
                                  frequency, AccrualRule::Repair);
            gConn.run(
                "UPDATE OR ABORT dtMtgDetLoanTxn SET IntAccruedOp = ?, IntAccrued = ?, IntAccruedcl = ?, intduration = ?, "
                "intdurationcb = ? WHERE UID = ?",
                before.closing, loan.carried.interest, loan.carried.closing, before.carriedDays,
                loan.carried.carriedDays, row["UID"]);
        }
        loan.meetingNo = row.integer("MtgNo");
        loan.latestDate = std::max(loan.latestDate, row.date("MtgDate"));
    }
    return passed;
}

/// What the books say of each member after a meeting: her row in the next meeting that has member rows, or, where
/// she has none there, her member record.
std::map<int, QString> statusesAfter(Database& gConn, const MeetingKey& meeting)
{
    std::map<int, QString> statuses;
    const auto take = [&](const std::vector<Row>& rows) {
        for (const Row& row : rows)
            statuses[row.integer("Group_M_Code")] = row.text("Status");
    };
    take(gConn.all("SELECT Group_M_Code, Status FROM tblMstGpMem WHERE GroupCode = ? ORDER BY rowid",
                   meeting.groupCode));
    take(gConn.all("SELECT Group_M_Code, Status FROM dtMtgDet WHERE GroupCode = ?1 AND MtgNo = "
                   "(SELECT min(MtgNo) FROM dtMtgDet WHERE GroupCode = ?1 AND MtgNo > ?2) ORDER BY UID",
                   meeting.groupCode, meeting.number));
    return statuses;
}

void recreateMemberRows(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting)
{
    const std::optional<Row> group =
        gConn.first("SELECT GroupCode, MnthCompSaving FROM tblMstGp WHERE GroupCode = ?", meeting.groupCode);
    const Money saving = group ? figure(*group, "tblMstGp", "MnthCompSaving") : Money();
    const std::map<int, QString> later = statusesAfter(gConn, meeting);
    for (const Row& previous :
         gConn.all("SELECT * FROM dtMtgDet WHERE GroupCode = ?1 AND MtgNo = "
                   "(SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?1 AND MtgNo < ?2) ORDER BY Group_M_Code",
                   meeting.groupCode, meeting.number)) {
        const int member = previous.integer("Group_M_Code");
        // She was active at the meeting only if she was before it and nothing after it says otherwise.
        QString status = previous.text("Status");
        if (isExpectedAtMeeting(status)) {
            const auto found = later.find(member);
            status = found == later.end() ? QString() : found->second;
        }
        const Attendee attendee{previous.text("MemberName"), member, previous.optional<int>("Post"), status};
        const std::vector<Row> loans = loanPositionsOf(gConn, meeting.groupCode, meeting.number, member, false);
        gConn.insert("dtMtgDet",
                     carriedMemberRow(figure, meeting, attendee, saving, previous, loans, ExpectedSaving::Credited));
    }
}

} // namespace

void BuildMtgLoanTxn(Database& gConn, int groupCode)
{
    Transaction transaction(gConn);
    CarriedFigures figure;
    if (const std::optional<Row> latest =
            gConn.first("SELECT * FROM dtMtg WHERE GroupCode = ? ORDER BY MtgNo DESC", groupCode)) {
        const MeetingKey meeting = meetingKeyOf(*latest);
        for (const Row& member :
             gConn.all("SELECT * FROM dtMtgDet WHERE GroupCode = ? AND MtgNo = ? ORDER BY Group_M_Code", groupCode,
                       meeting.number)) {
            for (int slot = 1; slot <= loanSlotCount; ++slot)
                rebuildPosition(gConn, figure, meeting, member, slot);
        }
    }
    figure.refuse(notRepaired);
    transaction.commit();
}

std::vector<DroppedLoan> droppedLoans(Database& gConn, const AreaPath& scope)
{
    const auto read = [](const Row& row) {
        return DroppedLoan{row.integer("GroupCode"), row.integer("Group_M_Code"), row.integer("Latest"),
                           row.integer("LoanNo"), row.integer("LastPosition")};
    };
    const Sql openLoans = R"(
        SELECT GroupCode, Group_M_Code, LoanNo,
               (SELECT max(MtgNo) FROM dtMtgDet WHERE GroupCode = l.GroupCode AND Group_M_Code = l.Group_M_Code)
                   AS Latest,
               (SELECT MtgNo FROM dtMtgDetLoanTxn
                WHERE GroupCode = l.GroupCode AND Loan_Ref = l.LoanNo AND +Group_M_Code = l.Group_M_Code
                  AND NOT CompletionFlag ORDER BY MtgNo DESC LIMIT 1) AS LastPosition
        FROM dtMtgDetLoan l WHERE NOT CompletionFlag AND )"
                          + inScope(scope);
    return gConn.collect(read, "SELECT DISTINCT * FROM (" + openLoans + R"() loan
        WHERE Latest IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM dtMtgDetLoanTxn
                          WHERE GroupCode = loan.GroupCode AND Group_M_Code = loan.Group_M_Code AND MtgNo = loan.Latest)
          AND LastPosition IS NOT NULL
        ORDER BY GroupCode, Group_M_Code, LoanNo)");
}

void restoreDroppedLoans(Database& gConn, const AreaPath& scope, const RepairProgress& progress)
{
    Transaction transaction(gConn);
    CarriedFigures figure;
    for (const DroppedLoan& loan : droppedLoans(gConn, scope))
        restore(gConn, figure, loan, progress);
    figure.refuse(notRepaired);
    transaction.commit();
}

void UpdateMtgLoanTxn(Database& gConn, const AreaPath& scope, QDate today, const RepairProgress& progress)
{
    Transaction transaction(gConn);
    const std::vector<Row> groups = gConn.all(R"(
        SELECT GroupCode, MeetingFrequency FROM tblMstGp g
        WHERE EXISTS (SELECT 1 FROM dtMtg WHERE GroupCode = g.GroupCode)
          AND GroupCode NOT IN (SELECT GroupCode FROM main.TblMstMtgLoanTxn done
                                WHERE MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = done.GroupCode))
          AND )" + scopeFilter(scope, "g") + " ORDER BY GroupCode");
    CarriedFigures figure;
    for (const Row& group : groups) {
        const int groupCode = group.integer("GroupCode");
        const std::vector<Row> passed =
            accrueAfresh(gConn, figure, groupCode, meetingFrequencyOf(group.text("MeetingFrequency")));

        // The marker stands on the last row but one.
        Fields marker{{"Flag", 1}};
        if (passed.size() > 1)
            marker += {{"MtgNo", passed.rbegin()[1]["MtgNo"]}, {"Group_m_code", passed.rbegin()[1]["Group_M_Code"]}};
        if (gConn.update("TblMstMtgLoanTxn", marker, {{"GroupCode", groupCode}}) == 0)
            gConn.insert("TblMstMtgLoanTxn", marker += {{"GroupCode", groupCode}, {"CreateDate", today}});

        if (progress && !passed.empty())
            progress(groupCode, passed.back().integer("Group_M_Code"), passed.back().integer("MtgNo"));
    }
    figure.refuse(notRepaired);
    transaction.commit();
}

void UpdateMissingMtg(Database& gConn, const AreaPath& scope)
{
    Transaction transaction(gConn);
    CarriedFigures figure;
    for (const MeetingKey& meeting :
         gConn.collect(meetingKeyOf, "SELECT GroupCode, MtgNo, MtgDate FROM dtMtg m WHERE " + inScope(scope)
                                         + " AND NOT EXISTS (SELECT 1 FROM dtMtgDet WHERE GroupCode = m.GroupCode "
                                           "AND MtgNo = m.MtgNo) ORDER BY GroupCode, MtgNo"))
        recreateMemberRows(gConn, figure, meeting);
    figure.refuse(notRepaired);
    transaction.commit();
}

} // namespace vittaram
