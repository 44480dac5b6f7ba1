#pragma once

#include "meetings/entry/other_transactions.h"
#include "meetings/entry/screens/meeting_controls.h"

// Small dialogs that nothing opens: the loan and transaction dialogs have taken their place.

namespace vittaram {

/// Changes today's payment in a row of the group's loans. It neither checks nor saves.
class frmPopUp : public Screen
{
public:
    frmPopUp(const Host& host, GroupLoanAccount& loan);
};

/// Changes the terms in a row of the loans received. It neither checks nor saves.
class frmPopUp1 : public Screen
{
public:
    frmPopUp1(const Host& host, GroupLoanReceipt& receipt);
};

/// Other payments under three fixed heads, or one amount of other receipts. Only the total goes to the meeting.
class frmGpMtgPopUpOthers : public Screen
{
public:
    frmGpMtgPopUpOthers(const Host& host, MeetingCash& cash, OtherKind kind);

private:
    void Form_Load() override;
    void cmdTfr_Click();

    MeetingCash& m_cash;
    const bool m_receipts;
    QLabel* lbl01 = add<QLabel>("lbl01", "Accountants'Salary");
    QLabel* lbl02 = add<QLabel>("lbl02", "Travel Expenses");
    QLabel* lbl03 = add<QLabel>("lbl03", "Others");
    AmountBox* txt01 = add<AmountBox>("txt01");
    AmountBox* txt02 = add<AmountBox>("txt02");
    AmountBox* txt03 = add<AmountBox>("txt03");
    Button* cmdTfr = add<Button>("cmdTfr", "&Transfer");
};

/// The principal and interest that are demanded of a member in a meeting.
class frmPopUpDemandMem : public Screen
{
public:
    frmPopUpDemandMem(const Host& host, MeetingBook& book, int memberCode);

private:
    void Form_Load() override;
    Money outstanding() const;
    bool checkPrincipal() const;
    void cmdTrans_Click();

    MeetingBook& m_book;
    const MeetingMember m_member;
    ShownAmount* lblLoanOutstanding = add<ShownAmount>("lblLoanOutstanding");
    AmountBox* txtPrindemand = add<AmountBox>("txtPrindemand");
    AmountBox* txtIntDemand = add<AmountBox>("txtIntDemand");
    Button* cmdTrans = add<Button>("cmdTrans", "&Transfer");
};

} // namespace vittaram
