#include "reports/additional/group_tables.h"

#include "groups/member_record.h"
#include "reports/additional/bank_loans.h"
#include "reports/additional/form_queries.h"

namespace vittaram {

namespace {

using enum ResultColumn::Kind;

/// The name of a code that counts from 1; empty for any other.
QString nameOfCode(int code, const QStringList& names)
{
    return names.value(code - 1);
}

ResultTable evenColumns(std::vector<ResultColumn> columns, int width)
{
    for (ResultColumn& column : columns)
        column.width = width;
    return {std::move(columns)};
}

CellContents socioEconomicCells(const Row& member, QDate today)
{
    return {member.text("MemberName"),
            nameOfCode(member.integer("Gender"), {"Male", "Female", "Mixed"}),
            memberAgeOn(member, today),
            member.text("Education"),
            member.text("BPLNo"),
            nameOfCode(member.integer("CastCategory"), {"SC", "ST", "OBC", "General", "Other"}),
            nameOfCode(member.integer("wellbeingCategory"), {"Very Poor", "Poor", "Manageable", "Other"}),
            member.date("JoiningDate"),
            member.date("LeavingDate"),
            member.text("Status")};
}

CellContents financeCells(const Row& member)
{
    const Money voluntaryBalance = member.money("Sav_Vol_OB") - member.money("Withdrawal");
    return {member.text("MemberName"),
            member.date("JoiningDate"),
            member.optional<Money>("Sav_Comp_OB"),
            member.optional<Money>("Sav_Vol_OB"),
            member.optional<Money>("Withdrawal"),
            voluntaryBalance,
            member.money("Sav_Comp_OB") + voluntaryBalance,
            member.optional<Money>("Amt"),
            member.money("Loan1_OB") + member.money("Loan2_OB") + member.money("Loan3_OB")};
}

} // namespace

ResultTable socioEconomicTable(Database& gConn, const ReportRequest& request)
{
    const Sql education =
        lookedUp("Education", "tblLuEducation", "eduCode = m.EducationLevel", Sql("ClientId = ?", request.clientId));
    return {{{"Member", Text, 100},
             {"Gender"},
             {"Age", Number},
             {"Education", Text, 133},
             {"BPLNo"},
             {"Social Cat"},
             {"Wellbeing Cat", Text, 133},
             {"Joining Date"},
             {"LeavingDate"},
             {"Status"}},
            gConn.collect([&](const Row& member) { return socioEconomicCells(member, request.today); },
                          "SELECT m.*, " + education
                              + " AS Education FROM tblMstGpMem m WHERE GroupCode = ?"
                                " ORDER BY Status, MemberName, Group_M_Code",
                          request.groupCode)};
}

std::optional<ActiveMemberCounts> activeMemberCounts(Database& gConn, const ReportRequest& request)
{
    const std::optional<Row> counts = gConn.first(R"(
        SELECT sum(Status = 'A') AS Active, sum(Status = 'A' AND Gender = 1) AS Male,
               sum(Status = 'A' AND Gender = 2) AS Female
        FROM tblMstGpMem WHERE GroupCode = ? GROUP BY GroupCode)",
                                                  request.groupCode);
    if (!counts)
        return std::nullopt;
    return ActiveMemberCounts{counts->integer("Active"), counts->integer("Male"), counts->integer("Female")};
}

ResultTable memberFinanceTable(Database& gConn, const ReportRequest& request)
{
    ResultTable table = evenColumns({{"Member"},
                                     {"JoiningDate"},
                                     {"Com Saving", Number},
                                     {"Vol Saving", Number},
                                     {"Withdrawal", Number},
                                     {"Vol Saving Bal", Number},
                                     {"Tot Saving", Number},
                                     {"Amt", Number},
                                     {"Loan OutStanding", Number}},
                                    93);
    table.rows = gConn.collect(financeCells, R"(
        SELECT d.*, m.JoiningDate, l.Amt
        FROM (SELECT GroupCode, Group_M_Code, sum(Amount) AS Amt FROM dtMtgDetLoan
              WHERE GroupCode = ? AND CompletionFlag IS NOT 1 GROUP BY Group_M_Code) l
        CROSS JOIN tblMstGpMem m ON m.GroupCode = l.GroupCode AND m.Group_M_Code = l.Group_M_Code
        CROSS JOIN dtMtgDet d ON d.GroupCode = l.GroupCode AND d.Group_M_Code = l.Group_M_Code AND d.MtgNo = (
            SELECT max(MtgNo) FROM dtMtgDet WHERE GroupCode = l.GroupCode AND Group_M_Code = l.Group_M_Code)
        ORDER BY l.Group_M_Code)",
                               request.groupCode);
    return table;
}

ResultTable groupLoanTable(Database& gConn, const ReportRequest& request)
{
    ResultTable table = evenColumns({{"LoanNo", Number},
                                     {"Taken On"},
                                     {"Bank"},
                                     {"Amount", Number},
                                     {"Period", Number},
                                     {"Int%", Number},
                                     {"Loan Paid", Number},
                                     {"Intrest Paid", Number},
                                     {"Bal Amt", Number},
                                     {"Bal Int", Number}},
                                    67);
    if (!request.groupCode)
        return table;

    const BankLoanRows positions = lastBankLoanRows(gConn, *request.groupCode);
    for (const WholeBankLoan& loan : wholeBankLoans(gConn, *request.groupCode, request.clientId)) {
        if (!positions.contains(loan.number))
            continue;
        const Row& position = positions.at(loan.number);
        table.rows.push_back({loan.number, loan.takenOn, loan.bank, loan.amount, loan.months, loan.rate,
                              position.optional<Money>("TD_Paid"), position.optional<Money>("InterestPaid"),
                              position.optional<Money>("Bal_Principal"), position.optional<Money>("Bal_Interest")});
    }
    return table;
}

} // namespace vittaram
