#include "reports/additional/bank_loans.h"

#include "reports/additional/form_queries.h"
#include "reports/layout/area_query.h"

namespace vittaram {

namespace {

BankLoanRows rowsWhere(Database& gConn, int groupCode, const Sql& condition)
{
    BankLoanRows rows;
    for (const Row& row : gConn.query(Sql("SELECT * FROM dtLoanGpTxn WHERE GroupCode = ? AND ", groupCode) + condition
                                      + " ORDER BY MtgNo DESC, UID"))
        rows.try_emplace(row.integer("LoanNo"), row);
    return rows;
}

} // namespace

std::vector<WholeBankLoan> wholeBankLoans(Database& gConn, int groupCode, int clientId)
{
    const Sql instalments = "SELECT *, " + lenderName(clientId) + " AS Bank, " + receivedOn("")
                            + " AS ReceivedOn FROM dtLoanGp WHERE GroupCode = ? ORDER BY LoanNo, InstallmentNo, UID";
    std::vector<WholeBankLoan> loans;
    for (const Row& row : gConn.query(instalments, groupCode)) {
        if (loans.empty() || loans.back().number != row.integer("LoanNo")) {
            loans.push_back({.number = row.integer("LoanNo"),
                             .takenOn = row.date("ReceivedOn"),
                             .bank = row.text("Bank"),
                             .months = row.optionalWholeFigure("LoanPeriod"),
                             .rate = row.optionalFigure("InterestRate"),
                             .finished = true});
        }
        WholeBankLoan& loan = loans.back();
        loan.amount = knownSum(loan.amount, row.optional<Money>("Amount"));
        loan.finished = loan.finished && row.flag("CompletionFlag");
    }
    return loans;
}

BankLoanRows lastBankLoanRows(Database& gConn, int groupCode)
{
    return rowsWhere(gConn, groupCode,
                     Sql("MtgNo = (SELECT max(MtgNo) FROM dtLoanGpTxn WHERE GroupCode = ?)", groupCode));
}

BankLoanRows bankLoanRowsOfLatestDay(Database& gConn, int groupCode)
{
    return rowsWhere(gConn, groupCode,
                     Sql("MtgDate = (SELECT max(MtgDate) FROM dtMtg WHERE GroupCode = ?)", groupCode));
}

QDate bankLoanCompletionDate(Database& gConn, int groupCode, int loanNo)
{
    return gConn.scalar<QDate>(
        "SELECT MtgDate FROM dtLoanGpTxn WHERE GroupCode = ? AND LoanNo = ? AND CompletionFlag ORDER BY MtgNo, UID",
        groupCode, loanNo);
}

} // namespace vittaram
