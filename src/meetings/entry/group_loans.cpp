#include "meetings/entry/group_loans.h"

#include "core/error.h"
#include "core/numbers.h"
#include "meetings/entry/meeting_rows.h"

namespace vittaram {

namespace {

Fields disbursementKey(const Meeting& meeting, int loanNo, int disbursementNo)
{
    return keyOf(meeting, {{"LoanNo", loanNo}, {"InstallmentNo", disbursementNo}});
}

/// The disbursement as it is stored, which a change or removal moves the position by. Refused where its amount or
/// interest reads as another: the rest of it is written anew from what is entered.
struct StoredReceipt {
    GroupLoanReceipt receipt;
    /// The other figures that read as another, which are not to be written back as they were read.
    FigureFaults unread;
};

StoredReceipt storedReceipt(Database& gConn, const Fields& key)
{
    const std::optional<Row> row = gConn.first("SELECT * FROM dtLoanGp WHERE " + allEqual(key));
    if (!row)
        throw Error("The meeting has no such disbursement.");
    StoredReceipt stored;
    stored.receipt = receiptOf(*row, stored.unread);
    FigureFaults moving = stored.unread;
    moving.forget([](const FigureFault& figure) {
        return figure.origin.column != u"Amount" && figure.origin.column != u"InterestTot";
    });
    refuseToWriteOver(moving);
    return stored;
}

void setClosed(Database& gConn, const Meeting& meeting, int loanNo, bool closed)
{
    gConn.update("dtLoanGp", {{"CompletionFlag", closed}}, {{"GroupCode", meeting.groupCode}, {"LoanNo", loanNo}});
    gConn.update("dtLoanGpTxn", {{"CompletionFlag", closed}}, keyOf(meeting, {{"LoanNo", loanNo}}));
}

/// The position holds all disbursements and repayments of a loan, so a disbursement only ever moves it by a difference.
void movePosition(Database& gConn, const Meeting& meeting, int loanNo, Money amount, Money interest)
{
    const Fields key = keyOf(meeting, {{"LoanNo", loanNo}});
    const std::optional<Row> position = gConn.first("SELECT * FROM dtLoanGpTxn WHERE " + allEqual(key));
    if (!position)
        return;

    // Moved from a figure that reads as another, the position would change without a word.
    FigureFaults unread;
    const FigureReader figure(*position, groupLoanPlace(loanNo), unread);
    const Money principalLeft = figure("Bal_Principal") + amount;
    const Money repaid = figure("TD_Paid") + figure("Paid");
    const Money lent = figure("Amount");
    const Money interestCharged = figure("Interest");
    const Money interestLeft = figure("Bal_Interest");
    refuseToWriteOver(unread);

    if (amount.isNegative() && principalLeft.isNegative())
        throw Error("Loan amount can not be less than the principal repaid Rs." + repaid.toString());
    gConn.update("dtLoanGpTxn",
                 {{"Amount", lent + amount},
                  {"Bal_Principal", principalLeft},
                  {"Interest", interestCharged + interest},
                  {"Bal_Interest", interestLeft + interest}},
                 key);
    if (principalLeft.isPositive())
        setClosed(gConn, meeting, loanNo, false);
}

} // namespace

Choices lenderChoices(Database& gConn, int clientId)
{
    return gConn.choices("SELECT BankCode, BankName FROM tblLuBank WHERE ClientId = ? ORDER BY BankName", clientId);
}

QStringList receiptModes(const Meeting& meeting)
{
    using namespace paymentMode;
    return meeting.hasBankAccount ? QStringList{cash, cheque, directCredit} : QStringList{cash};
}

QStringList repaymentModes(const Meeting& meeting)
{
    using namespace paymentMode;
    return meeting.hasBankAccount ? QStringList{cash, cheque, directDebit} : QStringList{cash};
}

Money groupLoanInterest(Money amount, double yearlyRate, double months)
{
    return Money::fromDouble(roundHalfEven(amount.toDouble() * (yearlyRate / 100) * (months / 12)));
}

int nextGroupLoanNo(Database& gConn, int groupCode)
{
    return following(gConn.scalar<int>("SELECT max(LoanNo) FROM dtLoanGp WHERE GroupCode = ?", groupCode),
                     "loan of the group");
}

std::vector<UndisbursedLoan> undisbursedLoans(Database& gConn, int groupCode)
{
    std::vector<UndisbursedLoan> loans;
    // What is left to draw is worked out from every disbursement: one that reads as another would offer too much.
    FigureFaults unread;
    for (const GroupLoanReceipt& receipt : gConn.collect(
             [&](const Row& row) { return receiptOf(row, unread); },
             "SELECT * FROM dtLoanGp WHERE GroupCode = ? AND NOT CompletionFlag ORDER BY LoanNo, InstallmentNo",
             groupCode)) {
        if (loans.empty() || loans.back().latest.loanNo != receipt.loanNo)
            loans.push_back({.remaining = receipt.sanctioned});
        loans.back().latest = receipt;
        loans.back().remaining -= receipt.amount;
    }
    refuseToWriteOver(unread);
    std::erase_if(loans, [](const UndisbursedLoan& loan) { return !loan.remaining.isPositive(); });
    return loans;
}

void SaveNewGroupLoan(MeetingBook& book, const GroupLoanReceipt& receipt)
{
    book.change([&] {
        Database& gConn = book.database();
        const Meeting& meeting = book.meeting();
        if (gConn.exists("SELECT 1 FROM dtLoanGp WHERE GroupCode = ? AND LoanNo = ? AND InstallmentNo = ?",
                         meeting.groupCode, receipt.loanNo, receipt.disbursementNo))
            throw Error("This disbursement is already stored.");

        // The rows start at nothing, and are then edited to the receipt.
        gConn.insert("dtLoanGp", disbursementKey(meeting, receipt.loanNo, receipt.disbursementNo));
        if (receipt.disbursementNo == 1)
            gConn.insert("dtLoanGpTxn", keyOf(meeting, {{"LoanNo", receipt.loanNo}, {"MtgDate", meeting.date}}));
        SaveNewGroupLoanEdit(book, receipt);
    });
}

void SaveNewGroupLoanEdit(MeetingBook& book, const GroupLoanReceipt& receipt)
{
    book.change([&] {
        Database& gConn = book.database();
        Meeting& meeting = book.meeting();
        const Fields key = disbursementKey(meeting, receipt.loanNo, receipt.disbursementNo);
        const auto [stored, unread] = storedReceipt(gConn, key);

        const Fields written{{"MtgDate", meeting.date},
                             {"Institution", receipt.institution},
                             {"LoanType", receipt.type},
                             {"Amount_Approved", receipt.sanctioned},
                             {"DrawingLimit", receipt.drawingLimit},
                             {"Amount", receipt.amount},
                             {"Amount_Disbursed", receipt.amount},
                             {"LoanPeriod", receipt.months},
                             {"InterestRate", receipt.yearlyRate},
                             {"InterestTot", receipt.interest},
                             {"Mode_Payment", receipt.type == loanKind::cashCredit ? QString("") : receipt.mode},
                             {"Date_LoanTaken", receipt.taken},
                             {"Date_Realisation", receipt.realised.isValid() ? receipt.realised : stored.realised}};
        refuseToWriteOver(unread, written);
        gConn.update("dtLoanGp", written, key);
        movePosition(gConn, meeting, receipt.loanNo, receipt.amount - stored.amount,
                     receipt.interest - stored.interest);
        if (receipt.disbursementNo == 1) {
            gConn.update("dtLoanGpTxn", {{"InterestRate", receipt.yearlyRate}, {"LoanPeriod", receipt.months}},
                         keyOf(meeting, {{"LoanNo", receipt.loanNo}}));
        }
        loadGroupLoans(gConn, meeting);
    });
}

void removeGroupLoanReceipt(MeetingBook& book, int loanNo, int disbursementNo)
{
    book.change([&] {
        Database& gConn = book.database();
        Meeting& meeting = book.meeting();
        const Fields key = disbursementKey(meeting, loanNo, disbursementNo);
        const GroupLoanReceipt stored = storedReceipt(gConn, key).receipt;

        gConn.run("DELETE FROM dtLoanGp WHERE " + allEqual(key));
        if (gConn.exists("SELECT 1 FROM dtLoanGp WHERE GroupCode = ? AND LoanNo = ?", meeting.groupCode, loanNo))
            movePosition(gConn, meeting, loanNo, -stored.amount, -stored.interest);
        else
            gConn.run("DELETE FROM dtLoanGpTxn WHERE " + allEqual(keyOf(meeting, {{"LoanNo", loanNo}})));
        loadGroupLoans(gConn, meeting);
    });
}

QDate firstReceiptDate(const Meeting& meeting, int loanNo)
{
    std::optional<QDate> first;
    for (const GroupLoanReceipt& receipt : meeting.receipts) {
        if (receipt.loanNo == loanNo)
            first = std::min(first.value_or(receipt.taken), receipt.taken);
    }
    return first.value_or(QDate());
}

std::optional<Refusal> checkGroupLoanInterest(const GroupLoanAccount& loan, Money interest)
{
    if (!interest.isPositive() || interest <= loan.interestDue)
        return {};
    return Refusal{"Interest can not greater than Rs." + loan.interestDue.toString(), "VR"};
}

std::optional<Refusal> checkGroupLoanPrincipal(const GroupLoanAccount& loan, Money principal)
{
    if (principal <= loan.principalDue())
        return {};
    return Refusal{"Principal amount due is Rs." + loan.principalDue().toString(), "VR"};
}

void repayGroupLoan(MeetingBook& book, int loanNo, const GroupLoanPayment& payment)
{
    book.change([&] {
        GroupLoanAccount& loan = book.meeting().groupLoan(loanNo);
        for (const auto& refusal :
             {checkGroupLoanInterest(loan, payment.interest), checkGroupLoanPrincipal(loan, payment.principal)}) {
            if (refusal)
                throw Error(refusal->message);
        }
        loan.payment = payment;
        setClosed(book.database(), book.meeting(), loanNo, loan.principalBalance().isZero());
        book.post();
    });
}

void realiseReceipt(MeetingBook& book, const GroupLoanReceipt& receipt, QDate realised)
{
    const auto work = [&] {
        book.database().update("dtLoanGp", {{"Date_Realisation", realised}},
                               disbursementKey(book.meeting(), receipt.loanNo, receipt.disbursementNo));
        loadGroupLoans(book.database(), book.meeting());
    };
    book.change(work, MeetingAccess::Realise);
}

void realiseRepayment(MeetingBook& book, int loanNo, QDate realised)
{
    const auto work = [&] {
        book.database().update("dtLoanGpTxn", {{"Date_Realisation", realised}},
                               keyOf(book.meeting(), {{"LoanNo", loanNo}}));
        book.meeting().groupLoan(loanNo).payment.realised = realised;
    };
    book.change(work, MeetingAccess::Realise);
}

Period latestMeetingsPeriod(Database& gConn, int groupCode, QDate otherwiseFrom)
{
    const auto dates =
        gConn.column<QDate>("SELECT MtgDate FROM dtMtg WHERE GroupCode = ? ORDER BY MtgNo DESC LIMIT 2", groupCode);
    return {dates.size() > 1 ? dates[1] : otherwiseFrom, dates.empty() ? otherwiseFrom : dates[0]};
}

Period chequePeriod(const Meeting& meeting, QDate drawn)
{
    return {drawn, meeting.date.addDays(7)};
}

} // namespace vittaram
