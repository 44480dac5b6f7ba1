#pragma once

#include "data/database.h"

#include <map>

namespace vittaram {

/// A group's loan from a bank with its instalments taken together: the amount is their sum, the terms are the first's.
struct WholeBankLoan {
    int number = 0;
    /// The day its first instalment was received, as receivedOn() tells it.
    QDate takenOn;
    QString bank;
    std::optional<Money> amount;
    std::optional<int> months;
    std::optional<double> rate;
    bool finished = false;
};

/// In the order of their numbers.
std::vector<WholeBankLoan> wholeBankLoans(Database& gConn, int groupCode, int clientId);

/// One `dtLoanGpTxn` row for each loan number; of several the first of the latest meeting, as an import can repeat one.
using BankLoanRows = std::map<int, Row>;

/// The rows of the last meeting at which the group had any, which need not be its latest meeting.
BankLoanRows lastBankLoanRows(Database& gConn, int groupCode);
/// The rows dated on the day of the group's latest meeting.
BankLoanRows bankLoanRowsOfLatestDay(Database& gConn, int groupCode);

/// The day of the meeting that closed a loan, if one is marked so.
QDate bankLoanCompletionDate(Database& gConn, int groupCode, int loanNo);

} // namespace vittaram
