#pragma once

#include "meetings/entry/member_loans.h"
#include "meetings/entry/screens/meeting_controls.h"

namespace vittaram {

/// What a member repays in a meeting on each of up to three loans.
class frmPopUpGroupMem : public Screen
{
public:
    frmPopUpGroupMem(const Host& host, MeetingBook& book, int memberCode);

private:
    struct LoanBoxes {
        ShownAmount* number;
        ShownAmount* balance;
        AmountBox* principal;
        AmountBox* interest;
    };

    LoanBoxes addLoan(const QString& digit, const QString& balanceName);
    const MeetingMember& member() const { return m_book.meeting().member(m_memberCode); }

    void Form_Load() override;
    void txtPrindemand_LostFocus();
    void cmdTrans_Click();
    void cmddelete_Click();

    MeetingBook& m_book;
    const int m_memberCode;
    const std::array<LoanBoxes, loanSlotCount> m_loans{addLoan("1", "lblBalance1"), addLoan("2", "Label7"),
                                                       addLoan("3", "Label9")};
    AmountBox* txtPrindemand = add<AmountBox>("txtPrindemand");
    AmountBox* txtIntDemand = add<AmountBox>("txtIntDemand");
    Button* cmdTrans = add<Button>("cmdTrans", "&Transfer");
    Button* cmddelete = add<Button>("cmddelete", "&Delete");
    Button* cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
