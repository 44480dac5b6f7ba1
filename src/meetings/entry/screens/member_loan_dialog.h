#pragma once

#include "meetings/entry/member_loans.h"
#include "meetings/entry/screens/meeting_controls.h"
#include "ui/pick_list.h"

namespace vittaram {

/// The loan that a member takes in a meeting, or the up to three loans that a member brings into the opening meeting.
class frmPopLoanDisbursGrdMem : public Screen
{
public:
    frmPopLoanDisbursGrdMem(const Host& host, MeetingBook& book, int memberCode);

private:
    struct LoanRow {
        ShownValue* number;
        PickList* purpose;
        AmountBox* amount;
        AmountBox* months;
        AmountBox* rate;
        FixedList* type;

        void show(const MemberLoan& loan) const;
        MemberLoan entered() const;
        bool isComplete() const;
    };

    LoanRow addRow(int index);
    void Form_Load() override;
    void FillLoanPurpose();
    bool checkCash(int index);
    bool checkRate(AmountBox* box);
    void cmdSave_Click();
    void cmddelete_Click();

    MeetingBook& m_book;
    const int m_memberCode;
    const bool m_opening = m_book.meeting().isOpening();
    std::vector<LoanRow> m_rows;
    Button* cmdSave = add<Button>("cmdSave", "&Transfer");
    Button* cmddelete = add<Button>("cmddelete", "&Delete");
    Button* cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
