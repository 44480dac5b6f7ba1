#include "meetings/entry/member_loans.h"

#include "core/error.h"
#include "core/numbers.h"
#include "meetings/entry/meeting_rows.h"

namespace vittaram {

namespace {

const QString title = "Member Loan";

int nextNumber(Database& gConn, const QString& table, const QString& column, int groupCode)
{
    return following(gConn.scalar<int>("SELECT max(" + column + ") FROM " + table + " WHERE GroupCode = ?", groupCode),
                     column + " of the group's " + table);
}

Fields rowsOf(const Meeting& meeting, const MeetingMember& member, const Fields& further = {})
{
    Fields key = keyOf(meeting, further);
    key.push_back({"Group_M_Code", member.code});
    return key;
}

void setClosed(Database& gConn, const Meeting& meeting, const MeetingMember& member, int loanNo, bool closed)
{
    gConn.update("dtMtgDetLoanTxn", {{"CompletionFlag", closed}}, rowsOf(meeting, member, {{"Loan_Ref", loanNo}}));
    gConn.update("dtMtgDetLoan", {{"CompletionFlag", closed}},
                 {{"GroupCode", meeting.groupCode}, {"LoanNo", loanNo}, {"Group_M_Code", member.code}});
}

/// Writes a loan of this meeting with its first position, and puts it into the slot. A new loan is given its number.
void storeLoan(Database& gConn, const Meeting& meeting, const MeetingMember& member, HeldLoan& slot, MemberLoan& loan)
{
    if (loan.amount < slot.repaid)
        throw Error("Loan amount can not be less than the principal repaid Rs." + slot.repaid.toString());

    if (loan.number == 0) {
        loan.number = nextNumber(gConn, "dtMtgDetLoan", "LoanNo", meeting.groupCode);
        gConn.insert("dtMtgDetLoan", rowsOf(meeting, member, {{"LoanNo", loan.number}, {"MtgDate", meeting.date}}));
        gConn.insert("dtMtgDetLoanTxn",
                     rowsOf(meeting, member,
                            {{"Loan_Ref", loan.number},
                             {"MtgDate", meeting.date},
                             {"Serial", nextNumber(gConn, "dtMtgDetLoanTxn", "Serial", meeting.groupCode)}}));
    } else if (loan.amount > slot.repaid) {
        setClosed(gConn, meeting, member, loan.number, false);
    }

    gConn.update("dtMtgDetLoan",
                 {{"Amount", loan.amount},
                  {"Loan_Purpose", loan.purposeCode},
                  {"InterestRate", loan.monthlyRate},
                  {"Period", loan.months},
                  {"LoanType", nullIfEmpty(loan.type)}},
                 rowsOf(meeting, member, {{"LoanNo", loan.number}}));
    gConn.update("dtMtgDetLoanTxn", {{"Loan_Org", loan.amount}, {"Loan_Op", loan.amount}, {"Loan_Period", loan.months}},
                 rowsOf(meeting, member, {{"Loan_Ref", loan.number}}));
    slot.number = loan.number;
    slot.lent = slot.opening = loan.amount;
}

std::vector<MemberLoan> loansGivenIn(Database& gConn, const Meeting& meeting, const MeetingMember& member,
                                     FigureFaults& unread)
{
    return gConn.collect([&](const Row& row) { return memberLoanOf(row, member.place(), unread); },
                         "SELECT * FROM dtMtgDetLoan WHERE " + allEqual(rowsOf(meeting, member)) + " ORDER BY LoanNo");
}

/// Forgets what was noted of the member's loans, which are then stored or read anew.
void forgetLoanFigures(MeetingMember& member)
{
    const QString loans = member.place() + ", loan ";
    member.unread.forget([&](const FigureFault& figure) { return figure.origin.place.startsWith(loans); });
}

void recordRepayment(MeetingBook& book, int memberCode, const MemberRepayment& repayment, bool closesCleared)
{
    book.change([&] {
        MeetingMember& member = book.meeting().member(memberCode);
        member.principalDemand = repayment.principalDemand;
        member.interestDemand = repayment.interestDemand;
        for (int slot = 0; slot < loanSlotCount; ++slot) {
            HeldLoan& loan = member.loans[slot];
            if (loan.isFree())
                continue;
            loan.repaid = repayment.payments[slot].principal;
            loan.interestPaid = repayment.payments[slot].interest;
            setClosed(book.database(), book.meeting(), member, loan.number, closesCleared && loan.closing().isZero());
        }
        book.post();
    });
}

} // namespace

Choices loanPurposeChoices(Database& gConn, int clientId)
{
    return gConn.choices("SELECT pur_code, purpose FROM tblLuLoanPurpose WHERE ClientID = ? ORDER BY purpose",
                         clientId);
}

Choices loanProductChoices(Database& gConn)
{
    return gConn.choices("SELECT UserCode, ProductName FROM tblLuLoanProduct ORDER BY UserCode");
}

std::optional<double> usualMonthlyRate(Database& gConn, int groupCode)
{
    return gConn.scalar<std::optional<double>>("SELECT nullif(InterestRate, '') FROM tblMstGp WHERE GroupCode = ?",
                                               groupCode);
}

Money cashToLend(const Meeting& meeting, int memberCode)
{
    return subTotalLower(meeting).closingCash + meeting.member(memberCode).borrowed;
}

int lendToMember(MeetingBook& book, int memberCode, MemberLoan loan)
{
    book.change([&] {
        MeetingMember& member = book.meeting().member(memberCode);
        loan.number = member.newLoan ? member.newLoan->number : 0;
        auto slot = std::ranges::find(member.loans, loan.number, &HeldLoan::number);
        if (slot == member.loans.end())
            slot = std::ranges::find_if(member.loans, &HeldLoan::isFree);
        if (slot == member.loans.end())
            throw Error(noFreeLoanSlot.message);

        storeLoan(book.database(), book.meeting(), member, *slot, loan);
        forgetLoanFigures(member);
        member.newLoan = loan;
        member.newLoanPurpose = book.database().scalar<QString>(
            "SELECT purpose FROM tblLuLoanPurpose WHERE pur_code = ?", loan.purposeCode);
        member.borrowed = loan.amount;
        book.post();
    });
    return loan.number;
}

BroughtInLoans broughtInLoans(const MeetingBook& book, int memberCode)
{
    const MeetingMember& member = book.meeting().member(memberCode);
    // Shown only: the meeting has noted what reads as another in the loan it holds, and a save reads them anew.
    FigureFaults shownOnly;
    std::vector<MemberLoan> stored = loansGivenIn(book.database(), book.meeting(), member, shownOnly);

    BroughtInLoans loans;
    const auto place = [&](int slot, auto loan) {
        if (loan == stored.end())
            return;
        loans[slot] = *loan;
        stored.erase(loan);
    };
    for (int slot = 0; slot < loanSlotCount; ++slot)
        place(slot, std::ranges::find(stored, member.loans[slot].number, &MemberLoan::number));
    // A loan that no slot names is offered in a free one, where storing it again puts the row right.
    for (int slot = 0; slot < loanSlotCount; ++slot) {
        if (member.loans[slot].isFree())
            place(slot, stored.begin());
    }
    return loans;
}

void bringInLoans(MeetingBook& book, int memberCode, const BroughtInLoans& loans)
{
    book.change([&] {
        MeetingMember& member = book.meeting().member(memberCode);
        const BroughtInLoans stored = broughtInLoans(book, memberCode);
        for (int slot = 0; slot < loanSlotCount; ++slot) {
            MemberLoan loan = loans[slot];
            loan.number = stored[slot].number;
            if (loan.amount.isPositive())
                storeLoan(book.database(), book.meeting(), member, member.loans[slot], loan);
        }

        member.borrowed = {};
        forgetLoanFigures(member);
        for (const MemberLoan& loan : loansGivenIn(book.database(), book.meeting(), member, member.unread))
            member.borrowed += loan.amount;
        book.post();
    });
}

void removeMemberLoans(MeetingBook& book, int memberCode)
{
    book.change([&] {
        Database& gConn = book.database();
        const Meeting& meeting = book.meeting();
        MeetingMember& member = book.meeting().member(memberCode);
        const Sql ofMember = " WHERE " + allEqual(rowsOf(meeting, member));

        if (meeting.isOpening()) {
            gConn.run("DELETE FROM dtMtgDetLoanTxn" + ofMember);
            member.loans = {};
        }
        forgetLoanFigures(member);
        for (const MemberLoan& loan : loansGivenIn(gConn, meeting, member, member.unread)) {
            gConn.run("DELETE FROM dtMtgDetLoanTxn" + ofMember + " AND Loan_Ref = ?", loan.number);
            std::ranges::replace_if(
                member.loans, [&](const HeldLoan& held) { return held.number == loan.number; }, HeldLoan());
        }
        gConn.run("DELETE FROM dtMtgDetLoan" + ofMember);

        member.borrowed = {};
        member.newLoan.reset();
        member.newLoanPurpose.clear();
        book.post();
    });
}

std::optional<Refusal> checkPrincipalDemand(const MeetingMember& member, Money demand)
{
    if (demand <= member.principalOpening())
        return {};
    return Refusal{"Principal Demand can not be greator than total balance Rs." + member.principalOpening().toString(),
                   title};
}

std::optional<Refusal> checkRepayment(const MeetingMember& member, const MemberRepayment& repayment)
{
    for (int slot = 0; slot < loanSlotCount; ++slot) {
        const Money balance = member.loans[slot].opening;
        if (repayment.payments[slot].principal > balance)
            return Refusal{"Balance Principal is Rs." + balance.toString(), title};
    }
    return checkPrincipalDemand(member, repayment.principalDemand);
}

std::vector<int> loansClearedBy(const MeetingMember& member, const MemberRepayment& repayment)
{
    std::vector<int> cleared;
    for (int slot = 0; slot < loanSlotCount; ++slot) {
        const HeldLoan& loan = member.loans[slot];
        if (!loan.isFree() && repayment.payments[slot].principal == loan.opening)
            cleared.push_back(loan.number);
    }
    return cleared;
}

void repayMemberLoans(MeetingBook& book, int memberCode, const MemberRepayment& repayment)
{
    if (const auto refusal = checkRepayment(book.meeting().member(memberCode), repayment))
        throw Error(refusal->message);
    recordRepayment(book, memberCode, repayment, true);
}

void removeRepayments(MeetingBook& book, int memberCode)
{
    recordRepayment(book, memberCode, {}, false);
}

void storeDemands(MeetingBook& book, int memberCode, Money principal, Money interest)
{
    book.change([&] {
        MeetingMember& member = book.meeting().member(memberCode);
        member.principalDemand = principal;
        member.interestDemand = interest;
        book.database().update("dtMtgDet", {{"PrinDemand", principal}, {"IntDemand", interest}}, {{"UID", member.uid}});
    });
}

} // namespace vittaram
