#pragma once

#include "data/database.h"

namespace vittaram {

/// Gives every member-loan position whose Loan_Org is 0 the amount that was lent at the first meeting in which
/// the loan sits in a slot beside a disbursement. Tells how many positions were filled.
int repairLoanOrg(Database& gConn);

} // namespace vittaram
