#pragma once

#include "data/database.h"

namespace vittaram {

/// Gives every member-loan position whose Loan_Org is 0 its loan's own amount, or else what was lent at the first
/// meeting in which the loan sits in a slot beside a disbursement. Without such a meeting it stays 0.
/// Tells how many positions were filled.
int repairLoanOrg(Database& gConn);

} // namespace vittaram
