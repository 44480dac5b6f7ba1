#include "core/error.h"
#include "meetings/accrual.h"
#include "meetings/entry/meeting_rows.h"
#include "meetings/stored_figures.h"

#include <QRegularExpression>
#include <QSet>

namespace vittaram {

namespace {

/// "Members, Asha (S.No 1), loan 1, given at Meeting No:3", as the place of a loan of an earlier meeting.
const QString givenAt = ", given at Meeting No:";

/// The figures of a meeting that it may not write: an entry at or beyond the limit, which no box takes; a figure that
/// was read as another than the one stored and is still that; and any figure at or beyond the largest that is read.
/// Writing back what such a figure reads as, or a closing balance made from it, would change the books without a word.
/// Totals and balances may pass the limit itself.
class FiguresToMend
{
public:
    explicit FiguresToMend(const Meeting& meeting)
        : m_meeting(meeting)
    {
    }

    /// Notes the figures among the fields that are written for a place of the meeting.
    const Fields& of(const QString& place, const Fields& fields)
    {
        for (const auto& [column, value] : fields) {
            if (const auto* figure = std::get_if<double>(&value.stored()))
                m_written.push_back({place, column, *figure});
            else if (const auto* whole = std::get_if<qint64>(&value.stored()))
                m_written.push_back({place, column, static_cast<double>(*whole)});
        }
        return fields;
    }

    /// Reads the figures of a row that the writing itself reads, as the meeting reads its own.
    FigureReader read(const Row& row, const QString& place) { return {row, place, m_readInWriting}; }

    /// Throws, where there are any, an Error that names them; the transaction of the writing takes back what it wrote.
    void refuse() const
    {
        FigureList named;
        QSet<QString> seen;
        // Each figure that the meeting read is named, also one of a place and column named for another row, as of two
        // other receipts; a figure read again in the writing, or an entry or a figure written there, only once.
        const auto nameEach = [&](const QString& place, const QString& column, const QString& figure) {
            seen.insert(place + u'\n' + column);
            named.add(namedFigure(place, column, figure));
        };
        const auto name = [&](const QString& place, const QString& column, const QString& figure) {
            if (!seen.contains(place + u'\n' + column))
                nameEach(place, column, figure);
        };
        const auto nameUnread = [&](const FigureFaults& unread, const auto& naming) {
            for (const FigureFault& figure : unread.all()) {
                const FigureOrigin& origin = figure.origin;
                const auto written = std::ranges::find_if(m_written, [&](const Written& candidate) {
                    return candidate.place == origin.place && candidate.column == origin.column;
                });
                if (written == m_written.end() || isStillAsRead(figure, written->figure))
                    naming(origin.place, origin.column, shownFigure(figure.stored));
            }
        };
        nameUnread(readInLoading(), nameEach);
        nameUnread(m_readInWriting, name);
        for (const Entry& entry : entries()) {
            if (!entry.amount.isWithinLimit())
                name(entry.place, entry.column, entry.amount.toString());
        }
        for (const Written& written : m_written) {
            if (Money::faultOfStored(written.figure) == Money::StoredFault::PastLargest)
                name(written.place, written.column, Money::fromDouble(written.figure).toString());
        }
        refuseToWriteOver(named);
    }

private:
    struct Written {
        QString place;
        QString column;
        double figure;
    };
    struct Entry {
        QString place;
        QString column;
        Money amount;
    };

    /// The figures that the meeting noted as it was read, each row's once.
    FigureFaults readInLoading() const
    {
        FigureFaults unread;
        for (const MeetingMember& member : m_meeting.members)
            unread.noteAll(member.unread);
        unread.noteAll(m_meeting.unread);
        return unread;
    }

    /// What the bookkeeper enters in the meeting, which a box or a dialog takes below the limit.
    std::vector<Entry> entries() const
    {
        std::vector<Entry> entries;
        for (const MeetingMember& member : m_meeting.members) {
            const QString place = member.place();
            for (const auto& [amount, column] : memberEntries)
                entries.push_back({place, column, member.*amount});
            for (int slot = 0; slot < loanSlotCount; ++slot) {
                const HeldLoan& loan = member.loans[slot];
                if (!loan.isFree()) {
                    entries.push_back({place, slotColumn("Loan%1_Repaid", slot + 1), loan.repaid});
                    entries.push_back({place, slotColumn("Interest%1_Repaid", slot + 1), loan.interestPaid});
                }
            }
        }
        for (const GroupLoanAccount& loan : m_meeting.groupLoans) {
            const QString place = groupLoanPlace(loan.loanNo);
            entries.insert(entries.end(),
                           {{place, "Paid", loan.payment.principal}, {place, "InterestPaid", loan.payment.interest}});
        }
        entries.insert(entries.end(), {{bankAndCashPlace, "UserClosingBalance", m_meeting.bank.passbookBalance},
                                       {bankAndCashPlace, "DepositedCash", m_meeting.cash.toBank},
                                       {bankAndCashPlace, "WithdrawnCash", m_meeting.cash.fromBank}});
        return entries;
    }

    const Meeting& m_meeting;
    std::vector<Written> m_written;
    FigureFaults m_readInWriting;
};

/// As the rows of a member's loan are named, also of one whom the meeting does not hold.
QString loanPlace(const Meeting& meeting, int memberCode, int loanNo)
{
    const auto member = std::ranges::find(meeting.members, memberCode, &MeetingMember::code);
    return memberLoanPlace(member == meeting.members.end() ? memberPlace(memberCode) : member->place(), loanNo);
}

/// Where the terms of a member's loan are found: the meeting's Loan Disbursement (Alt+2) lists only the loans that it
/// gives, and names any other by the meeting that gave it.
QString termsPlace(const Meeting& meeting, const Row& loan)
{
    const int memberCode = loan.integer("Group_M_Code");
    const int loanNo = loan.integer("LoanNo");
    const QString place = loanPlace(meeting, memberCode, loanNo);
    const auto member = std::ranges::find(meeting.members, memberCode, &MeetingMember::code);
    if (member != meeting.members.end() && member->newLoan && member->newLoan->number == loanNo)
        return place;
    return place + givenAt + QString::number(loan.integer("MtgNo"));
}

Fields slotFields(const HeldLoan& loan, int slot)
{
    const auto column = [slot](const char* pattern) { return slotColumn(pattern, slot + 1); };
    return {{column("Loan%1_No"), loan.isFree() ? Value() : Value(loan.number)},
            {column("Loan%1_Org"), loan.lent},
            {column("Loan%1_OB"), loan.opening},
            {column("Loan%1_Repaid"), loan.repaid},
            {column("Loan%1_RepaidCum"), loan.repaidToDate()},
            {column("Loan%1_CB"), loan.closing()},
            {column("Interest%1_Repaid"), loan.interestPaid},
            {column("Loan%1_int_CB"), loan.interestPaidToDate()},
            {column("Interest%1_Current"), loan.interestPaidToDate()}};
}

void storeMemberRow(Database& gConn, const Meeting& meeting, const MeetingMember& member, FiguresToMend& beyond)
{
    Fields fields{{"Attendance", meeting.isOpening() ? QString(" ") : member.attendance},
                  {"ZeroMtgAttn", meeting.isOpening() ? member.meetingsAttended : std::nullopt},
                  {"Sav_Comp", member.compulsory},
                  {"Sav_Comp_CB", member.compulsoryClosing()},
                  {"Sav_Vol", member.voluntary},
                  {"Sav_Vol_CB", member.voluntaryClosing()},
                  {"ClBal", member.voluntaryClosing()},
                  {"Withdrawal", member.withdrawal},
                  {"Penalty", member.penalty},
                  {"PrinDemand", member.principalDemand},
                  {"IntDemand", member.interestDemand},
                  {"Loan_Availed", member.borrowed}};
    // A number whose loan row is missing stays, so that the repairs can still rebuild that loan.
    if (member.newLoan || member.borrowed.isZero())
        fields.push_back({"Loan_Code", member.newLoan ? member.newLoan->number : 0});
    for (int slot = 0; slot < loanSlotCount; ++slot)
        std::ranges::move(slotFields(member.loans[slot], slot), std::back_inserter(fields));
    gConn.updateRow("dtMtgDet", beyond.of(member.place(), fields), {{"UID", member.uid}});
}

void storeRepayment(Database& gConn, const Meeting& meeting, const MeetingMember& member, const HeldLoan& loan,
                    FiguresToMend& beyond)
{
    const QString place = loanPlace(meeting, member.code, loan.number);
    const Sql positions = "SELECT UID, Loan_Op, Loan_OpInt FROM dtMtgDetLoanTxn WHERE "
                          + allEqual(keyOf(meeting, {{"Loan_Ref", loan.number}, {"Group_M_Code", member.code}}));
    for (const Row& position : gConn.all(positions)) {
        const FigureReader figure = beyond.read(position, place);
        gConn.updateRow("dtMtgDetLoanTxn",
                        beyond.of(place, {{"Loan_Paid", loan.repaid},
                                          {"Loan_PaidInt", loan.interestPaid},
                                          {"Loan_Cl", figure("Loan_Op") - loan.repaid},
                                          {"Loan_ClInt", figure("Loan_OpInt") + loan.interestPaid}}),
                        {{"UID", position["UID"]}});
    }
}

/// Accrues every open loan of the group in the meeting, on the principal that its repayments have left, also a loan
/// that no slot of the meeting holds. Doing it again gives the same.
void AccrueLoanInterest(Database& gConn, const Meeting& meeting, FiguresToMend& beyond)
{
    const MeetingFrequency frequency = meetingFrequencyOf(
        gConn.scalar<QString>("SELECT MeetingFrequency FROM tblMstGp WHERE GroupCode = ?", meeting.groupCode));

    for (const Row& loan :
         gConn.all("SELECT * FROM dtMtgDetLoan WHERE GroupCode = ? AND NOT CompletionFlag", meeting.groupCode)) {
        const std::optional<Row> row =
            gConn.first("SELECT *, (SELECT max(MtgDate) FROM dtMtgDetLoanTxn WHERE GroupCode = t.GroupCode "
                        "AND Loan_Ref = t.Loan_Ref AND MtgNo < t.MtgNo) AS PreviousDate FROM dtMtgDetLoanTxn t "
                        "WHERE GroupCode = ? AND Loan_Ref = ? AND MtgNo = ? ORDER BY UID",
                        meeting.groupCode, loan["LoanNo"], meeting.number);
        if (!row)
            continue;
        const FigureReader term = beyond.read(loan, termsPlace(meeting, loan));
        const LoanTerms terms = LoanTerms::of(loan, term);
        const FigureReader figure =
            beyond.read(*row, loanPlace(meeting, row->integer("Group_M_Code"), row->integer("Loan_Ref")));
        const Accrual accrual =
            accrue(terms,
                   {row->date("MtgDate"), row->date("PreviousDate"), figure("Loan_Cl"), figure("Loan_PaidInt"),
                    figure.real("IntAccruedOp"), figure.integer("intduration")},
                   frequency);
        gConn.updateRow("dtMtgDetLoanTxn",
                        {{"IntAccrued", accrual.interest},
                         {"IntAccruedcl", accrual.closing},
                         {"intdurationcb", accrual.carriedDays}},
                        {{"UID", (*row)["UID"]}});
    }
}

void storeBankAndCash(Database& gConn, const Meeting& meeting, const CashSummary& summary, FiguresToMend& beyond)
{
    Fields fields{{"Deposited_Date", meeting.bank.passbookDate}, {"UserClosingBalance", meeting.bank.passbookBalance},
                  {"OtherReceipts", meeting.cash.otherReceipts}, {"OtherPayments", meeting.cash.otherPayments},
                  {"DepositedCash", meeting.cash.toBank},        {"WithdrawnCash", meeting.cash.fromBank},
                  {"ClosingBalanceCash", summary.inTransit}};
    if (meeting.hasBankAccount) {
        fields.push_back({"OpeningBalance", meeting.bank.opening});
        fields.push_back({"ClosingBalance", summary.closingBank});
    }
    updateBankPosition(gConn, meeting, beyond.of(bankAndCashPlace, fields));
}

void storeGroupLoan(Database& gConn, const Meeting& meeting, const GroupLoanAccount& loan, FiguresToMend& beyond)
{
    const GroupLoanPayment& payment = loan.payment;
    Fields fields{{"Paid", payment.principal},
                  {"InterestPaid", payment.interest},
                  {"Bal_Principal", loan.principalBalance()},
                  {"Bal_Interest", loan.interestBalance()},
                  {"Mode_Payment", nullIfEmpty(payment.mode)}};
    if (payment.paid.isValid())
        fields.push_back({"Date_Payment", payment.paid});
    if (payment.paid.isValid() && payment.realised.isValid())
        fields.push_back({"Date_Realisation", payment.realised});
    gConn.update("dtLoanGpTxn", beyond.of(groupLoanPlace(loan.loanNo), fields),
                 keyOf(meeting, {{"LoanNo", loan.loanNo}}));
}

} // namespace

namespace {

/// The section whose captions name the box of the figure, in place of the place, which names no box.
constexpr QLatin1StringView boxesNamedAlone("Bank and cash");

/// Where the screen shows a figure of a place, or what it holds there.
struct FigureCaption {
    const char* section;
    /// A loan slot's column with "%1" for the slot.
    const char* column;
    const char* caption;
    /// The caption is of the terms of a loan that an earlier meeting gave, which no tab of this meeting lists.
    bool ofEarlierLoan = false;
};

const FigureCaption figureCaptions[] = {
    {"Members", "Sav_Comp", "Comp. Saving Today"},
    {"Members", "Sav_Comp_OB", "Comp. Saving brought forward"},
    {"Members", "Sav_Comp_CB", "Comp. Saving Cum."},
    {"Members", "Sav_Vol", "Vol. Saving Today"},
    {"Members", "Sav_Vol_OB", "Vol. Saving brought forward"},
    {"Members", "Sav_Vol_CB", "Vol. Saving Cum."},
    {"Members", "ClBal", "Saving Balance Voluntary"},
    {"Members", "Withdrawal", "Withdrawal"},
    {"Members", "Penalty", "Penalty"},
    {"Members", "PrinDemand", "loan principal due"},
    {"Members", "IntDemand", "loan interest due"},
    {"Members", "Loan_Availed", "Loan Disbursement (Alt+2) Amount"},
    {"Members", "ZeroMtgAttn", "Att."},
    {"Members", "Loan%1_Repaid", "Loan Repayment (Alt+1) Today"},
    {"Members", "Loan%1_RepaidCum", "Loan Repayment (Alt+1) Cum."},
    {"Members", "Interest%1_Repaid", "Loan Repayment (Alt+1) Interest"},
    {"Members", "Loan%1_Org", "amount of a loan held"},
    {"Members", "Loan%1_OB", "balance brought forward of a loan held"},
    {"Members", "Loan%1_CB", "balance of a loan held"},
    {"Members", "Loan%1_int_OB", "interest paid before on a loan held"},
    {"Members", "Loan%1_int_CB", "interest paid to date on a loan held"},
    {"Members", "Interest%1_Current", "interest paid to date on a loan held"},
    // A member's loan.
    {"Members", "Amount", "amount", true},
    {"Members", "Period", "period", true},
    {"Members", "InterestRate", "interest rate", true},
    {"Members", "Amount", "Loan Disbursement (Alt+2) Amount"},
    {"Members", "Period", "Loan Disbursement (Alt+2) Period"},
    {"Members", "InterestRate", "Loan Disbursement (Alt+2) Int.%"},
    {"Members", "Loan_Op", "balance brought forward"},
    {"Members", "Loan_OpInt", "interest paid before"},
    {"Members", "Loan_Paid", "Loan Repayment (Alt+1) Today"},
    {"Members", "Loan_PaidInt", "Loan Repayment (Alt+1) Interest"},
    {"Members", "Loan_Cl", "balance"},
    {"Members", "Loan_ClInt", "interest paid to date"},
    {"Members", "IntAccruedOp", "interest accrued brought forward"},
    {"Members", "intduration", "days of interest brought forward"},
    {"Loans Received (Alt+3)", "Amount", "Amount"},
    {"Loans Received (Alt+3)", "LoanPeriod", "Period"},
    {"Loans Received (Alt+3)", "InterestRate", "Int.%"},
    {"Loans Received (Alt+3)", "DrawingLimit", "Drawing Limit"},
    {"Loans Received (Alt+3)", "Amount_Approved", "amount sanctioned"},
    {"Loans Received (Alt+3)", "InterestTot", "interest"},
    {"Loans Repayments (Alt+4)", "Amount", "Amt."},
    {"Loans Repayments (Alt+4)", "TD_Paid", "To-date Prin."},
    {"Loans Repayments (Alt+4)", "TD_InterestPaid", "To-date Int."},
    {"Loans Repayments (Alt+4)", "Paid", "Today Prin."},
    {"Loans Repayments (Alt+4)", "InterestPaid", "Today Int."},
    {"Loans Repayments (Alt+4)", "Bal_Principal", "Balance Prin."},
    {"Loans Repayments (Alt+4)", "Bal_Interest", "Balance Int."},
    {"Other Transactions", "Deposit_Receipt", "Amount"},
    {"Other Transactions", "Withdrawal_Payment", "Amount"},
    {"Cash Box", "OpBal", "Opening Balance"},
    {"Cash Box", "ClBal", "Closing Balance"},
    {"Bank and cash", "OpeningBalance", "Bank Transactions, Opening Balance"},
    {"Bank and cash", "UserClosingBalance", "Bank Transactions, Closing Amt in Bank"},
    {"Bank and cash", "ClosingBalance", "Bank Transactions, Closing (Passbook)"},
    {"Bank and cash", "Deposited", "Bank Transactions, a deposit"},
    {"Bank and cash", "Withdrawn", "Bank Transactions, a withdrawal"},
    {"Bank and cash", "Interest", "Bank Transactions, the bank's interest"},
    {"Bank and cash", "BankCharges", "Bank Transactions, the bank's charges"},
    {"Bank and cash", "DepositedCash", "Payment Summary, Bank Deposit"},
    {"Bank and cash", "WithdrawnCash", "Receipt Summary, Today Cash Withdrawn From Bank"},
    {"Bank and cash", "OtherReceipts", "Receipt Summary, Other Sources (Alt+6)"},
    {"Bank and cash", "OtherPayments", "Payment Summary, Other Expenditure (Alt+6)"},
    {"Bank and cash", "OpeningBalanceCash", "cash in transit brought forward"},
    {"Bank and cash", "ClosingBalanceCash", "cash in transit"},
};

/// "Members, Asha (S.No 1), Comp. Saving Today", as the screen shows where the figure is.
QString whereShown(const QString& place, const QString& column)
{
    static const QRegularExpression slot("^(Loan|Interest)\\d+_");
    const QString section = place.section(", ", 0, 0);
    const QString pattern = QString(column).replace(slot, "\\1%1_");
    const bool ofEarlierLoan = place.contains(givenAt);
    for (const FigureCaption& caption : figureCaptions) {
        if (section == caption.section && caption.ofEarlierLoan == ofEarlierLoan
            && pattern.compare(caption.column, Qt::CaseInsensitive) == 0)
            return section == boxesNamedAlone ? QString(caption.caption) : place + ", " + caption.caption;
    }
    return place;
}

/// "is not a number", "is too large", as a figure is read.
QString faultOf(const QString& figure)
{
    bool isNumber = false;
    const double number = figure.toDouble(&isNumber);
    if (!isNumber)
        return "is not a number";
    if (std::abs(number) >= Money::largestStored().toDouble())
        return "is too large";
    return "is too large: an entry must be less than " + Money::limit().toString();
}

} // namespace

QString namedFigure(const QString& place, const QString& column, const QString& figure)
{
    return QString("%1: %2 %3 (%4)").arg(whereShown(place, column), figure, faultOf(figure), column);
}

void refuseToWriteOver(const FigureList& named)
{
    if (named.isEmpty())
        return;
    throw Error("The meeting was not saved. Please correct these figures:\n" + named.text());
}

bool isStillAsRead(const FigureFault& figure, double written)
{
    return Money::fromDouble(written) == figure.readAs;
}

void refuseToWriteOver(const FigureFaults& unread, const Fields& written)
{
    FigureFaults stillAsRead = unread;
    stillAsRead.forget([&](const FigureFault& figure) {
        const auto field = std::ranges::find(written, figure.origin.column, &Field::column);
        const auto* figureWritten = field == written.end() ? nullptr : std::get_if<double>(&field->value.stored());
        return figureWritten && !isStillAsRead(figure, *figureWritten);
    });
    refuseToWriteOver(stillAsRead);
}

void refuseToWriteOver(const FigureFaults& unread)
{
    FigureList named;
    for (const FigureFault& figure : unread.all())
        named.add(namedFigure(figure.origin.place, figure.origin.column, shownFigure(figure.stored)));
    refuseToWriteOver(named);
}

void storeMeeting(Database& gConn, const Meeting& meeting, QDate today)
{
    FiguresToMend beyond(meeting);
    for (const MeetingMember& member : meeting.members) {
        storeMemberRow(gConn, meeting, member, beyond);
        for (const HeldLoan& loan : member.loans) {
            if (!loan.isFree())
                storeRepayment(gConn, meeting, member, loan, beyond);
        }
    }
    for (const GroupLoanAccount& loan : meeting.groupLoans)
        storeGroupLoan(gConn, meeting, loan, beyond);

    const CashSummary summary = subTotalLower(meeting);
    gConn.updateRow("dtMtg", beyond.of(cashBoxPlace, {{"ClBal", summary.closingCash}, {"CreatedOn", today}}),
                    keyOf(meeting));
    storeBankAndCash(gConn, meeting, summary, beyond);
    AccrueLoanInterest(gConn, meeting, beyond);
    beyond.refuse();
}

void Save_Cashtransit(Database& gConn, const Meeting& meeting)
{
    updateBankPosition(gConn, meeting, {{"ClosingBalanceCash", subTotalLower(meeting).inTransit}});
}

void updateBankPosition(Database& gConn, const Meeting& meeting, const Fields& fields)
{
    const auto uid = gConn.scalar<std::optional<qint64>>("SELECT min(+UID) FROM Financial_Transactions WHERE "
                                                         + allEqual(keyOf(meeting)));
    if (uid)
        gConn.updateRow("Financial_Transactions", fields, {{"UID", *uid}});
    else
        gConn.insert("Financial_Transactions", keyOf(meeting, fields));
}

} // namespace vittaram
