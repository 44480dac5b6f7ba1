#pragma once

#include "meetings/entry/screens/meeting_controls.h"
#include "ui/grid.h"

namespace vittaram {

/// The group's own loans: what it receives in the meeting, and what it repays.
class GroupLoanPane : public MeetingPane
{
public:
    GroupLoanPane(const Host& host, MeetingDesk* desk);

    void showMeeting() override;
    void showFigures() override;

    // Each opens the dialog for the current row of its grid.
    void grdNewLoan_Click();
    void grdLoanRePmt_Click();

private:
    /// An empty row has no record.
    using ReceiptGrid = RecordGrid<std::optional<GroupLoanReceipt>>;
    using RepaymentGrid = RecordGrid<std::optional<GroupLoanAccount>>;

    void shapeReceipts();
    void shapeRepayments();
    void RfrshGrdLoanNew();
    void RfrshGrdLoanRePmt();
    QString lenderName(const QString& code) const;
    bool mayOpen(bool awaitsRealisation) const;

    Choices m_lenders;
    ReceiptGrid* grdNewLoan = add<ReceiptGrid>("grdNewLoan");
    RepaymentGrid* grdLoanRePmt = add<RepaymentGrid>("grdLoanRePmt");
};

} // namespace vittaram
