#include "gallery/gallery.h"

#include "meetings/entry/screens/bank_transaction_dialog.h"
#include "meetings/entry/screens/group_loan_dialog.h"
#include "meetings/entry/screens/group_repayment_dialog.h"
#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/entry/screens/member_columns.h"
#include "meetings/entry/screens/member_loan_dialog.h"
#include "meetings/entry/screens/member_repayment_dialog.h"
#include "meetings/entry/screens/older_popups.h"
#include "meetings/entry/screens/other_transactions_dialog.h"
#include "meetings/generation.h"
#include "support/builders.h"

namespace vittaram {
namespace {

constexpr int borrower = 2;

MemberLoan loanOf(Gallery& gallery, Money amount, int purpose)
{
    const Choices purposes = loanPurposeChoices(gallery.db(), gallery.context().gClientID);
    return {.amount = amount, .months = 10, .monthlyRate = 2, .purposeCode = purposes.at(purpose).code.toInt()};
}

/// A new group, so that every box of its meetings has something to show.
MeetingBook openingMeeting(Gallery& gallery)
{
    Context& context = gallery.context();
    Database& db = gallery.db();
    const int group =
        addGroup(db, addArea(db), "Ujala Mahila Samiti", {{"Bank_Acc", true}, {"Bank_AccNo", "31047788215"}});
    const QStringList names{"Asha Devi",  "Bina Kumari", "Chanda Oraon", "Durga Munda", "गीता देवी",    "Hema Mahto",
                            "Indu Singh", "Jaya Soren",  "Kamla Devi",   "Lata Kujur",  "Meena Toppo", "Nirmala Bai"};
    for (const QString& name : names)
        addMember(db, group, name, {{"Status", name.startsWith("Jaya") ? "I" : "A"}});
    context.gGroupCode = group;
    GenerateMeeting(context, group, {0, QDate(2024, 4, 10), 15});

    MeetingBook book(db, context.clock, group, 0);
    for (MeetingMember& member : book.meeting().members) {
        member.meetingsAttended = 15 - member.code % 3;
        member.compulsory = 750_rs;
        member.voluntary = 120_rs * (member.code % 4);
    }
    bringInLoans(book, borrower, {loanOf(gallery, 3000_rs, 0), loanOf(gallery, 800_rs, 1)});
    bringInLoans(book, 6, {loanOf(gallery, 2500_rs, 2)});
    return book;
}

MeetingBook regularMeeting(Gallery& gallery)
{
    Context& context = gallery.context();
    const int group = openingMeeting(gallery).meeting().groupCode;
    const QDate day(2024, 5, 10);
    closeMeetings(gallery.db(), group);
    GenerateMeeting(context, group, {16, day});

    MeetingBook book(gallery.db(), context.clock, group, 16);
    book.meeting().member(1).voluntary = 100.5_rs;
    book.meeting().member(3).withdrawal = 200_rs;
    book.meeting().member(9).attendance = absentMark;
    book.meeting().cash.toBank = 3000_rs;
    const QString bank = lenderChoices(gallery.db(), context.gClientID).front().code;
    SaveNewGroupLoan(book, {1, 1, bank, loanKind::flat, 150000_rs, 150000_rs, 100000_rs, 24, 12, 24000_rs,
                            paymentMode::cheque, day});
    storeOtherTransactions(book, OtherKind::Deposit, {{56, 2000_rs, day}, {23, 42.5_rs, day}});
    storeOtherTransactions(book, OtherKind::Payment, {{68, 150_rs}});
    repayGroupLoan(book, 1, {2000_rs, 1000_rs, paymentMode::cheque, day});
    repayMemberLoans(book, 6, {{{{250_rs, 50_rs}}}});
    lendToMember(book, 4, loanOf(gallery, 1200_rs, 3));
    return book;
}

const Scene opening("meeting-entry-opening", [](Gallery& gallery) {
    MeetingBook book = openingMeeting(gallery);
    const auto screen = gallery.open<frmGpMeeting>();
    gallery.picture(*screen);
    gallery.report(*screen, "cmdTrial");
    gallery.show<frmPopLoanDisbursGrdMem>(book, borrower);

    // A bank loan brought in as the guide says: what is still owed, over the months it still runs, from the opening
    // meeting's day, and in cash, so that it counts among what the group holds.
    const QString bank = lenderChoices(gallery.db(), gallery.context().gClientID).front().code;
    SaveNewGroupLoan(book, {1, 1, bank, loanKind::reducing, 40000_rs, 40000_rs, 40000_rs, 18, 12, 7200_rs,
                            paymentMode::cash, book.meeting().date});
    gallery.show<frmPopUpNewLoan>(book, book.meeting().receipts.front());
});

const Scene regular("meeting-entry-regular", [](Gallery& gallery) {
    regularMeeting(gallery);
    const auto screen = gallery.open<frmGpMeeting>();
    clickCell(*screen, "grdMem", 4, memberColumn::Voluntary);
    gallery.picture(*screen);
    press(*screen, Qt::Key_Escape);
    pick(*screen, "cmb_MtgNo", "0 of 16");
    gallery.picture(*screen, "view mode");
    control(*screen, "paneAccountEntry").show();
    gallery.picture(*screen, "account entry");
});

const Scene dialogs("meeting-entry-dialogs", [](Gallery& gallery) {
    MeetingBook book = regularMeeting(gallery);
    Meeting& meeting = book.meeting();
    gallery.show<frmPopLoanDisbursGrdMem>(book, 4);
    gallery.show<frmPopUpGroupMem>(book, borrower);
    gallery.show<frmPopUpNewLoan>(book, meeting.receipts.front());
    gallery.show<frmPopUpNewLoan>(book, std::nullopt);
    gallery.show<frmPopUpLoanPmt>(book, 1);
    gallery.show<frmPopUpOthrTransactions>(book, OtherKind::Payment);
    const auto deposits = gallery.open<frmPopUpOthrTransactions>(book, OtherKind::Deposit);
    clickCell(*deposits, "grdPopupOthExp", 1, 1);
    gallery.picture(*deposits);

    gallery.show<frmPopUpTransaction>(book);
    gallery.show<frmPopUp>(meeting.groupLoans.front());
    gallery.show<frmPopUp1>(meeting.receipts.front());
    gallery.show<frmGpMtgPopUpOthers>(meeting.cash, OtherKind::Payment);
    gallery.show<frmPopUpDemandMem>(book, borrower);
});

} // namespace
} // namespace vittaram
