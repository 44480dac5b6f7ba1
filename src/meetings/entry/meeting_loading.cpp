#include "meetings/entry/meeting_rows.h"
#include "meetings/stored_figures.h"

namespace vittaram {

namespace {

HeldLoan heldLoanOf(const Row& row, const FigureReader& figure, int slot)
{
    const auto column = [slot](const char* pattern) { return slotColumn(pattern, slot + 1); };
    const Money repaid = figure(column("Loan%1_Repaid"));
    return {.number = row.integer(column("Loan%1_No")),
            .lent = figure(column("Loan%1_Org")),
            .opening = figure(column("Loan%1_OB")),
            .repaidBefore = figure(column("Loan%1_RepaidCum")) - repaid,
            .interestPaidBefore = figure(column("Loan%1_int_OB")),
            .repaid = repaid,
            .interestPaid = figure(column("Interest%1_Repaid"))};
}

MeetingMember memberOf(const Row& row)
{
    MeetingMember member{.uid = row.int64("UID"),
                         .code = row.integer("Group_M_Code"),
                         .name = row.text("MemberName"),
                         .status = row.text("Status"),
                         .attendance = row.text("Attendance"),
                         .newLoanPurpose = row.text("purpose")};
    const FigureReader figure(row, member.place(), member.unread);
    member.compulsoryBefore = figure("Sav_Comp_OB");
    member.compulsory = figure("Sav_Comp");
    member.voluntaryBefore = figure("Sav_Vol_OB");
    member.voluntary = figure("Sav_Vol");
    member.withdrawal = figure("Withdrawal");
    member.penalty = figure("Penalty");
    member.principalDemand = figure("PrinDemand");
    member.interestDemand = figure("IntDemand");
    member.borrowed = figure("Loan_Availed");
    if (!row.isNull("ZeroMtgAttn"))
        member.meetingsAttended = figure.integer("ZeroMtgAttn");
    for (int slot = 0; slot < loanSlotCount; ++slot)
        member.loans[slot] = heldLoanOf(row, figure, slot);
    if (row.integer("LoanNo") != 0)
        member.newLoan = memberLoanOf(row, member.place(), member.unread);
    // The opening meeting counts attendances in place of marking them.
    if (row.integer("MtgNo") == 0)
        member.attendance.clear();
    return member;
}

/// A member who has gone stays in the meeting as long as it holds money of theirs, or the cash would not add up.
bool takesPart(const MeetingMember& member)
{
    const std::array movements{member.compulsory, member.voluntary, member.principalRepaid(), member.interestPaid(),
                               member.penalty,    member.borrowed,  member.withdrawal};
    return member.isActive() || member.is(MemberStatus::Inactive) || member.is(MemberStatus::Dead)
           || !std::ranges::all_of(movements, &Money::isZero);
}

GroupLoanAccount groupLoanOf(const Row& row, FigureFaults& unread)
{
    const FigureReader figure(row, groupLoanPlace(row.integer("LoanNo")), unread);
    return {.loanNo = row.integer("LoanNo"),
            .amount = figure("Amount"),
            .repaidBefore = figure("TD_Paid"),
            .interestPaidBefore = figure("TD_InterestPaid"),
            .interestDue = figure("Bal_Interest") + figure("InterestPaid"),
            .payment = {.principal = figure("Paid"),
                        .interest = figure("InterestPaid"),
                        .mode = row.text("Mode_Payment"),
                        .paid = row.date("Date_Payment"),
                        .realised = row.date("Date_Realisation")}};
}

void add(std::optional<Money>& sum, Money amount)
{
    sum = orZero(sum) + amount;
}

void fillCash(const Row& position, const FigureReader& figure, Meeting& meeting)
{
    meeting.cash.fromBank = figure("WithdrawnCash");
    meeting.cash.toBank = figure("DepositedCash");
    meeting.transit.opening = figure("OpeningBalanceCash");
    if (meeting.isOpening()) {
        meeting.bank.passbookBalance = figure("UserClosingBalance");
        meeting.bank.passbookDate = position.date("Deposited_Date");
    }
}

void SubTotalFinancialTxns(const Row& position, const FigureReader& figure, MeetingBank& bank)
{
    const auto dated = [&](const QString& column) {
        const Money amount = figure(column);
        return amount.isPositive() ? MeetingBank::DatedAmount{amount, position.date(column + "_Date")}
                                   : MeetingBank::DatedAmount{};
    };
    bank.opening = figure.optional("OpeningBalance");
    bank.deposited = dated("Deposited");
    bank.withdrawn = dated("Withdrawn");
    bank.interest = dated("Interest");
    bank.charges = dated("BankCharges");
}

QDate lastBankDateBefore(Database& gConn, const Meeting& meeting)
{
    const auto latest = gConn.first("SELECT max(Deposited_Date), max(Withdrawn_Date), max(Interest_Date),"
                                    " max(BankCharges_Date) FROM Financial_Transactions"
                                    " WHERE GroupCode = ? AND MtgNo < ?",
                                    meeting.groupCode, meeting.number);
    return std::ranges::max(latest->values(), {}, &Value::toDate).toDate();
}

} // namespace

FigureReader::FigureReader(const Row& row, QString place, FigureFaults& unread)
    : m_row(row)
    , m_place(std::move(place))
    , m_unread(unread)
{
}

Money FigureReader::operator()(const QString& column) const
{
    return readFigure(m_row[column], m_unread, [&] { return originOf(column); });
}

std::optional<Money> FigureReader::optional(const QString& column) const
{
    return m_row.isNull(column) ? std::nullopt : std::optional((*this)(column));
}

double FigureReader::real(const QString& column) const
{
    return readDecimalFigure(m_row[column], &m_unread, [&] { return originOf(column); });
}

int FigureReader::integer(const QString& column) const
{
    return readWholeFigure(m_row[column], &m_unread, [&] { return originOf(column); });
}

QString memberPlace(int memberCode)
{
    return QString("Members, S.No %1").arg(memberCode);
}

QString memberLoanPlace(const QString& memberPlace, int loanNo)
{
    return QString("%1, loan %2").arg(memberPlace).arg(loanNo);
}

namespace {

const QString groupLoansReceived = "Loans Received (Alt+3), ";
const QString groupLoansRepaid = "Loans Repayments (Alt+4), ";
const QString otherTransactions = "Other Transactions, ";

} // namespace

QString groupLoanPlace(int loanNo)
{
    return groupLoansRepaid + QString("loan %1").arg(loanNo);
}

QString receiptPlace(int loanNo, int disbursementNo)
{
    return groupLoansReceived + QString("loan %1, disbursement %2").arg(loanNo).arg(disbursementNo);
}

bool isGroupLoanPlace(const QString& place)
{
    return place.startsWith(groupLoansReceived) || place.startsWith(groupLoansRepaid);
}

QString otherPlace(const QString& type, const QString& subHead)
{
    static const QHash<QString, QString> places{{"OR", "Other Receipts (Alt+6)"},
                                                {"OP", "Other Payments"},
                                                {"OD", "Other Deposits (Alt+5)"},
                                                {"OW", "Other Withdrawals"}};
    const QString place = otherTransactions + places.value(type, "of another kind");
    return subHead.isEmpty() ? place : place + ", " + subHead;
}

bool isOtherPlace(const QString& place)
{
    return place.startsWith(otherTransactions);
}

Fields keyOf(const Meeting& meeting, const Fields& further)
{
    Fields key{{"GroupCode", meeting.groupCode}, {"MtgNo", meeting.number}};
    key.insert(key.end(), further.begin(), further.end());
    return key;
}

MemberLoan memberLoanOf(const Row& row, const QString& memberPlace, FigureFaults& unread)
{
    const int number = row.integer("LoanNo");
    const FigureReader figure(row, memberLoanPlace(memberPlace, number), unread);
    return {.number = number,
            .amount = figure("Amount"),
            .months = figure.integer("Period"),
            .monthlyRate = figure.real("InterestRate"),
            .purposeCode = row.optional<int>("Loan_Purpose"),
            .type = row.text("LoanType")};
}

GroupLoanReceipt receiptOf(const Row& row, FigureFaults& unread)
{
    const int loanNo = row.integer("LoanNo");
    const int disbursementNo = row.integer("InstallmentNo");
    const FigureReader figure(row, receiptPlace(loanNo, disbursementNo), unread);
    return {.loanNo = loanNo,
            .disbursementNo = disbursementNo,
            .institution = row.text("Institution"),
            .type = row.text("LoanType"),
            .sanctioned = figure("Amount_Approved"),
            .drawingLimit = figure("DrawingLimit"),
            .amount = figure("Amount"),
            .months = figure.real("LoanPeriod"),
            .yearlyRate = figure.real("InterestRate"),
            .interest = figure("InterestTot"),
            .mode = row.text("Mode_Payment"),
            .taken = row.date("Date_LoanTaken"),
            .realised = row.date("Date_Realisation")};
}

Meeting loadMeeting(Database& gConn, int groupCode, int number)
{
    Meeting meeting{.groupCode = groupCode, .number = number};
    if (const auto row = gConn.first("SELECT MtgDate, OpBal, Export_Flag FROM dtMtg WHERE GroupCode = ? AND MtgNo = ?",
                                     groupCode, number)) {
        meeting.date = row->date("MtgDate");
        meeting.exported = row->flag("Export_Flag");
        meeting.cash.opening = FigureReader(*row, cashBoxPlace, meeting.unread)("OpBal");
    }

    meeting.previousDate =
        gConn.scalar<QDate>("SELECT max(MtgDate) FROM dtMtg WHERE GroupCode = ? AND MtgNo < ?", groupCode, number);
    if (const auto group =
            gConn.first("SELECT Bank_Acc, Group_FormationDt FROM tblMstGp WHERE GroupCode = ?", groupCode)) {
        meeting.hasBankAccount = group->flag("Bank_Acc");
        if (!meeting.previousDate.isValid())
            meeting.previousDate = group->date("Group_FormationDt");
    }
    if (!meeting.previousDate.isValid())
        meeting.previousDate = meeting.date.addDays(-7);

    if (const auto position = gConn.first(
            "SELECT * FROM Financial_Transactions WHERE GroupCode = ? AND MtgNo = ? ORDER BY UID", groupCode, number)) {
        const FigureReader figure(*position, bankAndCashPlace, meeting.unread);
        fillCash(*position, figure, meeting);
        if (meeting.hasBankAccount)
            SubTotalFinancialTxns(*position, figure, meeting.bank);
    }
    if (meeting.hasBankAccount)
        meeting.bank.LastBankTxnDate = lastBankDateBefore(gConn, meeting);

    meeting.members = loadMeetingMembers(gConn, meeting);
    loadGroupLoans(gConn, meeting);
    loadOtherTotals(gConn, meeting);
    return meeting;
}

std::vector<MeetingMember> loadMeetingMembers(Database& gConn, const Meeting& meeting)
{
    // Grouped, so that a loan which an import has repeated cannot list its borrower twice.
    auto members =
        gConn.collect(memberOf,
                      "SELECT d.*, l.LoanNo, l.Amount, l.Period, l.InterestRate, l.Loan_Purpose, l.LoanType, p.purpose"
                      " FROM dtMtgDet d"
                      " LEFT JOIN dtMtgDetLoan l"
                      "  ON l.GroupCode = d.GroupCode AND l.LoanNo = d.Loan_Code AND l.Group_M_Code = d.Group_M_Code"
                      " LEFT JOIN tblLuLoanPurpose p ON p.pur_code = l.Loan_Purpose"
                      " WHERE d.GroupCode = ? AND d.MtgNo = ? GROUP BY d.Group_M_Code ORDER BY d.Group_M_Code",
                      meeting.groupCode, meeting.number);
    std::erase_if(members, std::not_fn(takesPart));
    return members;
}

void loadGroupLoans(Database& gConn, Meeting& meeting)
{
    // What was noted at an earlier read of the loans is read again.
    meeting.unread.forget([](const FigureFault& figure) { return isGroupLoanPlace(figure.origin.place); });
    meeting.receipts = gConn.collect([&](const Row& row) { return receiptOf(row, meeting.unread); },
                                     "SELECT * FROM dtLoanGp WHERE GroupCode = ? AND MtgNo = ? ORDER BY UID",
                                     meeting.groupCode, meeting.number);
    // An import can repeat a position. Listed twice, the loan's untouched twin would post over its repayment.
    meeting.groupLoans =
        gConn.collect([&](const Row& row) { return groupLoanOf(row, meeting.unread); },
                      "SELECT *, min(UID) AS FirstUID FROM dtLoanGpTxn WHERE GroupCode = ? AND MtgNo = ?"
                      " GROUP BY LoanNo ORDER BY FirstUID",
                      meeting.groupCode, meeting.number);

    meeting.cash.groupLoansReceived.reset();
    for (const GroupLoanReceipt& receipt : meeting.receipts) {
        if (receipt.bringsCash())
            add(meeting.cash.groupLoansReceived, receipt.amount);
    }
}

void loadOtherTotals(Database& gConn, Meeting& meeting)
{
    meeting.cash.otherReceipts = meeting.cash.otherPayments = std::nullopt;
    meeting.bank.otherDeposits = meeting.bank.otherWithdrawals = std::nullopt;
    meeting.transit = {.opening = meeting.transit.opening};
    meeting.unread.forget([](const FigureFault& figure) { return isOtherPlace(figure.origin.place); });

    for (const Row& row :
         gConn.query("SELECT upper(Type) AS Type, AUID, Deposit_Receipt, Withdrawal_Payment, " + otherSubHeadName
                         + " FROM Financial_Transactions_Oth WHERE GroupCode = ? AND MtgNo = ? ORDER BY UID",
                     meeting.groupCode, meeting.number)) {
        const QString type = row.text("Type");
        const int subHead = row.integer("AUID");
        // Only the column that the row's kind counts is read: the other plays no part, whatever it holds.
        const FigureReader figure(row, otherPlace(type, row.text("Description")), meeting.unread);
        const bool counted = type == u"OR" || type == u"OD" || subHead == subHeadUid::cashDepositedInBank;
        const bool countedOut = type == u"OP" || type == u"OW" || subHead == subHeadUid::cashWithdrawnFromBank;
        const Money in = counted ? figure("Deposit_Receipt") : Money();
        const Money out = countedOut ? figure("Withdrawal_Payment") : Money();
        if (type == u"OR")
            add(meeting.cash.otherReceipts, in);
        else if (type == u"OP")
            add(meeting.cash.otherPayments, out);
        else if (type == u"OD" && meeting.hasBankAccount)
            add(meeting.bank.otherDeposits, in);
        else if (type == u"OW" && meeting.hasBankAccount)
            add(meeting.bank.otherWithdrawals, out);

        if (subHead == subHeadUid::cashDepositedInBank)
            meeting.transit.bookedDeposits += in;
        else if (subHead == subHeadUid::cashWithdrawnFromBank)
            meeting.transit.bookedWithdrawals += out;
    }
}

} // namespace vittaram
