#include "core/error.h"
#include "meetings/accrual.h"
#include "meetings/entry/meeting_rows.h"
#include "meetings/stored_figures.h"

#include <QSet>

namespace vittaram {

namespace {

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
        const auto nameUnread = [&](const std::vector<UnreadFigure>& unread, const auto& naming) {
            for (const UnreadFigure& figure : unread) {
                const auto written = std::ranges::find_if(m_written, [&](const Written& candidate) {
                    return candidate.place == figure.place && candidate.column == figure.column;
                });
                if (written == m_written.end() || isStillAsRead(figure, written->figure))
                    naming(figure.place, figure.column, figure.stored);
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
    std::vector<UnreadFigure> readInLoading() const
    {
        std::vector<UnreadFigure> unread;
        for (const MeetingMember& member : m_meeting.members)
            unread.insert(unread.end(), member.unread.begin(), member.unread.end());
        unread.insert(unread.end(), m_meeting.unread.begin(), m_meeting.unread.end());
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
            const QString place = QString("group loan %1").arg(loan.loanNo);
            entries.insert(entries.end(),
                           {{place, "Paid", loan.payment.principal}, {place, "InterestPaid", loan.payment.interest}});
        }
        entries.insert(entries.end(), {{"bank and cash", "UserClosingBalance", m_meeting.bank.passbookBalance},
                                       {"bank and cash", "DepositedCash", m_meeting.cash.toBank},
                                       {"bank and cash", "WithdrawnCash", m_meeting.cash.fromBank}});
        return entries;
    }

    const Meeting& m_meeting;
    std::vector<Written> m_written;
    std::vector<UnreadFigure> m_readInWriting;
};

/// "member 2 (Bina), loan 5", as the rows of a member's loan are named; "member 2, loan 5" for one whom the meeting
/// does not hold.
QString loanPlace(const Meeting& meeting, int memberCode, int loanNo)
{
    const auto member = std::ranges::find(meeting.members, memberCode, &MeetingMember::code);
    const QString place = member == meeting.members.end() ? QString("member %1").arg(memberCode) : member->place();
    return QString("%1, loan %2").arg(place).arg(loanNo);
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
    gConn.update("dtMtgDet", beyond.of(member.place(), fields), {{"UID", member.uid}});
}

void storeRepayment(Database& gConn, const Meeting& meeting, const MeetingMember& member, const HeldLoan& loan,
                    FiguresToMend& beyond)
{
    const QString place = loanPlace(meeting, member.code, loan.number);
    const Sql positions = "SELECT UID, Loan_Op, Loan_OpInt FROM dtMtgDetLoanTxn WHERE "
                          + allEqual(keyOf(meeting, {{"Loan_Ref", loan.number}, {"Group_M_Code", member.code}}));
    for (const Row& position : gConn.all(positions)) {
        const FigureReader figure = beyond.read(position, place);
        gConn.update("dtMtgDetLoanTxn",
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
        const FigureReader term =
            beyond.read(loan, loanPlace(meeting, loan.integer("Group_M_Code"), loan.integer("LoanNo")));
        const LoanTerms terms = LoanTerms::of(loan, term);
        const FigureReader figure =
            beyond.read(*row, loanPlace(meeting, row->integer("Group_M_Code"), row->integer("Loan_Ref")));
        const Accrual accrual =
            accrue(terms,
                   {row->date("MtgDate"), row->date("PreviousDate"), figure("Loan_Cl"), figure("Loan_PaidInt"),
                    figure.real("IntAccruedOp"), figure.integer("intduration")},
                   frequency);
        gConn.run("UPDATE dtMtgDetLoanTxn SET IntAccrued = ?, IntAccruedcl = ?, intdurationcb = ? WHERE UID = ?",
                  accrual.interest, accrual.closing, accrual.carriedDays, (*row)["UID"]);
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
    updateBankPosition(gConn, meeting, beyond.of("bank and cash", fields));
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
    gConn.update("dtLoanGpTxn", beyond.of(QString("group loan %1").arg(loan.loanNo), fields),
                 keyOf(meeting, {{"LoanNo", loan.loanNo}}));
}

} // namespace

QString namedFigure(const QString& place, const QString& column, const QString& figure)
{
    return QString("%1: %2 is %3").arg(place, column, figure);
}

void refuseToWriteOver(const FigureList& named)
{
    if (named.isEmpty())
        return;
    throw Error("The meeting was not saved. Please correct these figures: an entry must be a number less than "
                + Money::limit().toString() + ", and no figure can be " + Money::largestStored().toString()
                + " or more.\n" + named.text());
}

bool isStillAsRead(const UnreadFigure& figure, double written)
{
    return Money::fromDouble(written) == figure.readAs;
}

void refuseToWriteOver(const std::vector<UnreadFigure>& unread, const Fields& written)
{
    std::vector<UnreadFigure> stillAsRead;
    std::ranges::copy_if(unread, std::back_inserter(stillAsRead), [&](const UnreadFigure& figure) {
        const auto field = std::ranges::find(written, figure.column, &Field::column);
        const auto* figureWritten = field == written.end() ? nullptr : std::get_if<double>(&field->value.stored());
        return !figureWritten || isStillAsRead(figure, *figureWritten);
    });
    refuseToWriteOver(stillAsRead);
}

void refuseToWriteOver(const std::vector<UnreadFigure>& unread)
{
    FigureList named;
    for (const UnreadFigure& figure : unread)
        named.add(namedFigure(figure.place, figure.column, figure.stored));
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
    gConn.update("dtMtg", beyond.of("meeting", {{"ClBal", summary.closingCash}, {"CreatedOn", today}}), keyOf(meeting));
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
        gConn.update("Financial_Transactions", fields, {{"UID", *uid}});
    else
        gConn.insert("Financial_Transactions", keyOf(meeting, fields));
}

} // namespace vittaram
