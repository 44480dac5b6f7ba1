#include "meetings/carry_forward.h"

#include "meetings/stored_figures.h"

namespace vittaram {

namespace {

/// Interest at a yearly rate, in whole rupees.
Money interestFor(Money principal, double yearlyRate, int months)
{
    return (principal * (yearlyRate / 100 * months / 12)).roundedHalfEven();
}

/// Once principal has been repaid, a flat or instalment loan's interest balance is worked out afresh.
Money groupLoanInterestBalance(Database& gConn, CarriedFigures& figure, const Row& position, Money interestPaid)
{
    const Sql ofLoan(" WHERE GroupCode = ? AND LoanNo = ?", position["GroupCode"], position["LoanNo"]);
    const int repayments =
        gConn.scalar<int>("SELECT count(DISTINCT MtgNo) FROM dtLoanGpTxn" + ofLoan + " AND Paid > 0");
    const std::optional<Row> terms = gConn.first("SELECT * FROM dtLoanGp" + ofLoan + " ORDER BY InstallmentNo");

    const auto money = [&](const char* column) { return figure(position, "dtLoanGpTxn", column); };
    Money balance = money("Bal_Interest");
    const QString type = terms ? terms->text("LoanType") : QString();
    if (repayments > 0 && (type == u"Flat" || type == u"EMI")) {
        const double rate = figure.real(*terms, "dtLoanGp", "InterestRate");
        const int months = figure.integer(*terms, "dtLoanGp", "LoanPeriod");
        if (type == u"Flat")
            balance = interestFor(money("Amount"), rate, months) - interestPaid;
        else
            balance = interestFor(money("Bal_Principal"), rate, std::max(months - repayments, 0));
    }
    return std::max(balance, Money());
}

/// The slots of a member row for these positions. A fourth loan gets no slot.
Fields filledLoanSlots(CarriedFigures& figure, const std::vector<Row>& positions)
{
    Fields fields;
    for (int slot = 1; slot <= std::min<int>(loanSlotCount, std::ssize(positions)); ++slot) {
        const Row& position = positions[slot - 1];
        const auto money = [&](const char* column) { return figure(position, "dtMtgDetLoanTxn", column); };
        const Money lent = money("Loan_Org");
        const Money principal = money("Loan_Cl");
        fields += {{slotColumn("Loan%1_No", slot), position["Loan_Ref"]},
                   {slotColumn("Loan%1_OB", slot), principal},
                   {slotColumn("Loan%1_CB", slot), principal},
                   {slotColumn("Loan%1_Org", slot), lent},
                   {slotColumn("Loan%1_int_OB", slot), money("Loan_ClInt")},
                   {slotColumn("Loan%1_int_CB", slot), money("Loan_ClInt")},
                   {slotColumn("Loan%1_RepaidCum", slot), lent - principal},
                   {slotColumn("Interest%1_Current", slot), money("Loan_PaidInt")}};
    }
    return fields;
}

} // namespace

bool isExpectedAtMeeting(const QString& status)
{
    return status == u"A";
}

std::vector<Row> loanPositionsOf(Database& gConn, int groupCode, int meetingNo, int memberCode, bool onlyOpen)
{
    // An import can repeat a position; carried twice, the loan would be owed twice.
    std::vector<Row> positions =
        gConn.all("SELECT * FROM dtMtgDetLoanTxn WHERE GroupCode = ? AND MtgNo = ? "
                  "AND Group_M_Code = ? AND NOT (? AND CompletionFlag) ORDER BY +Loan_Ref, UID",
                  groupCode, meetingNo, memberCode, onlyOpen);
    const auto repeats = std::ranges::unique(positions, {}, [](const Row& row) { return row.integer("Loan_Ref"); });
    positions.erase(repeats.begin(), repeats.end());
    return positions;
}

Fields carriedMemberRow(CarriedFigures& figure, const MeetingKey& meeting, const Attendee& member,
                        Money compulsorySaving, const std::optional<Row>& previous, const std::vector<Row>& loans,
                        ExpectedSaving saving)
{
    const bool expected = isExpectedAtMeeting(member.status);
    const Money expectedSaving = expected ? compulsorySaving : Money();
    Fields fields = meeting.fields();
    fields += {{"MemberName", member.name}, {"Group_M_Code", member.code},        {"Post", member.post},
               {"Status", member.status},   {"Attendance", expected ? "P" : "A"}, {"Sav_Comp", expectedSaving}};
    if (previous) {
        const auto money = [&](const char* column) { return figure(*previous, "dtMtgDet", column); };
        const Money saved = money("Sav_Comp_CB");
        fields += {{"Sav_Comp_OB", saved},
                   {"Sav_Comp_CB", saving == ExpectedSaving::Credited ? saved + expectedSaving : saved},
                   {"OpBal", money("ClBal")},
                   {"ClBal", money("ClBal")},
                   {"Sav_Vol_OB", money("Sav_Vol_CB")},
                   {"Sav_Vol_CB", money("Sav_Vol_CB")},
                   {"Coll_Other", money("Coll_Other")}};
    }
    return fields += filledLoanSlots(figure, loans);
}

Fields carriedLoanPosition(CarriedFigures& figure, const Row& previous, const MeetingKey& meeting)
{
    const auto money = [&](const char* column) { return figure(previous, "dtMtgDetLoanTxn", column); };
    const int period = figure.integer(previous, "dtMtgDetLoanTxn", "Loan_Period");
    const double accrued = figure.real(previous, "dtMtgDetLoanTxn", "IntAccruedcl");
    const int days = figure.integer(previous, "dtMtgDetLoanTxn", "intdurationcb");
    Fields fields = meeting.fields();
    return fields += {{"Group_M_Code", previous["Group_M_Code"]},
                      {"Loan_Ref", previous["Loan_Ref"]},
                      {"Loan_Org", money("Loan_Org")},
                      {"Loan_Period", period},
                      {"Loan_Op", money("Loan_Cl")},
                      {"Loan_Cl", money("Loan_Cl")},
                      {"Loan_OpInt", money("Loan_ClInt")},
                      {"Loan_ClInt", money("Loan_ClInt")},
                      {"IntAccruedOp", accrued},
                      {"IntAccruedcl", accrued},
                      {"intduration", days},
                      {"intdurationcb", days}};
}

void carryGroupLoans(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting)
{
    const std::vector<Row> positions = gConn.all(
        "SELECT *, min(UID) FROM dtLoanGpTxn WHERE GroupCode = ?1 AND NOT CompletionFlag "
        "AND MtgNo = (SELECT max(MtgNo) FROM dtLoanGpTxn WHERE GroupCode = ?1) GROUP BY LoanNo ORDER BY LoanNo",
        meeting.groupCode);
    for (const Row& previous : positions) {
        const auto money = [&](const char* column) { return figure(previous, "dtLoanGpTxn", column); };
        const Money interestPaid = money("TD_InterestPaid") + money("InterestPaid");
        Fields fields = meeting.fields();
        for (const char* column : {"LoanNo", "LoanPeriod", "Amount", "InterestRate", "Installment", "Interest",
                                   "TD_Interest", "Bal_Principal", "Cleared"})
            fields.push_back({column, previous.isNull(column) ? Value(0) : previous[column]});
        fields += {{"TD_Due", 0},
                   {"TD_Paid", money("TD_Paid") + money("Paid")},
                   {"TD_InterestPaid", interestPaid},
                   {"Bal_Interest", groupLoanInterestBalance(gConn, figure, previous, interestPaid)}};
        gConn.insert("dtLoanGpTxn", fields);
    }
}

void carryBankPosition(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting, int previousNumber)
{
    Money bank;
    Money inTransit;
    if (const std::optional<Row> previous =
            gConn.first("SELECT * FROM Financial_Transactions WHERE GroupCode = ? AND MtgNo = ? "
                        "ORDER BY VDate IS NOT NULL, UID",
                        meeting.groupCode, previousNumber)) {
        const auto money = [&](const char* column) { return figure(*previous, "Financial_Transactions", column); };
        // The passbook balance of the opening meeting holds, if one was typed.
        const Money passbook = money("UserClosingBalance");
        const bool typed = !previous->isNull("UserClosingBalance")
                           && (!passbook.isZero() || previous->date("Deposited_Date").isValid());
        bank = previousNumber == 0 && typed ? passbook : money("ClosingBalance");
        inTransit = money("ClosingBalanceCash");
    }
    gConn.insert("Financial_Transactions", {{"GroupCode", meeting.groupCode},
                                            {"MtgNo", meeting.number},
                                            {"OpeningBalance", bank},
                                            {"ClosingBalance", bank},
                                            {"OpeningBalanceCash", inTransit},
                                            {"ClosingBalanceCash", inTransit}});
}

} // namespace vittaram
