#include "data/loan_amounts.h"

#include "data/transaction.h"

namespace vittaram {

int repairLoanOrg(Database& gConn)
{
    Transaction transaction(gConn);
    const std::vector<Row> loans = gConn.all(R"(
        SELECT GroupCode, Loan_Ref,
               (SELECT Loan_Availed FROM dtMtgDet d
                WHERE d.GroupCode = loan.GroupCode AND loan.Loan_Ref IN (Loan1_No, Loan2_No, Loan3_No) AND Loan_Availed > 0
                ORDER BY MtgNo LIMIT 1) AS Availed,
               (SELECT Amount FROM dtMtgDetLoan l
                WHERE l.GroupCode = loan.GroupCode AND l.LoanNo = loan.Loan_Ref AND Amount > 0
                ORDER BY MtgNo LIMIT 1) AS Lent
        FROM (SELECT DISTINCT GroupCode, Loan_Ref FROM dtMtgDetLoanTxn WHERE Loan_Org = 0) loan)");

    int filled = 0;
    for (const Row& loan : loans) {
        if (loan.isNull("Availed"))
            continue;
        filled += gConn.update("dtMtgDetLoanTxn", {{"Loan_Org", loan.money(loan.isNull("Lent") ? "Availed" : "Lent")}},
                               {{"GroupCode", loan["GroupCode"]}, {"Loan_Ref", loan["Loan_Ref"]}, {"Loan_Org", 0}});
    }
    transaction.commit();
    return filled;
}

} // namespace vittaram
