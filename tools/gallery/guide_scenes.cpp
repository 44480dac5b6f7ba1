#include "gallery/gallery.h"

#include "app/application.h"
#include "app/main_window.h"

#include "groups/screens/group_register_screen.h"
#include "masters/screens/area_browser.h"
#include "meetings/entry/group_loans.h"
#include "meetings/entry/member_loans.h"
#include "meetings/entry/other_transactions.h"
#include "meetings/entry/screens/group_loan_dialog.h"
#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/entry/screens/member_loan_dialog.h"
#include "meetings/entry/screens/member_repayment_dialog.h"
#include "meetings/entry/screens/other_transactions_dialog.h"
#include "meetings/generation.h"
#include "meetings/screens/generation_screen.h"
#include "reports/accounting/screens/accounting_reports_screen.h"
#include "reports/screens/reports_screen.h"
#include "support/builders.h"
#include "workarea/saved_selection.h"

// The first day of one group, as the user guide tells it: Ujala Mahila Samiti of Aamtola, which meets on the 10th of
// each month. Each scene starts from a new installation, enters only what the guide has the user enter, and takes the
// story as far as its pictures need.

namespace vittaram {

namespace {

const AreaPath aamtola{"20", "05", "01", "01", "101"};
const QDate openingDay(2024, 4, 10);
const QDate firstMeetingDay(2024, 5, 10);
constexpr int meetingsHeldBefore = 15;
constexpr int cashDepositedInBank = 56;

enum Member { Asha = 1, Bina, Chanda, Durga, Hema, Indu };

struct Story {
    Gallery& gallery;
    int group = 0;

    Context& context() { return gallery.context(); }
    Database& db() { return gallery.db(); }
};

/// A new installation with the guide's areas entered: Aamtola and the areas above it.
void enterAreas(Gallery& gallery)
{
    gallery.startAfresh();
    addArea(gallery.db(), aamtola, {"Vendura", "Sonapur", "Amarpur", "Haripur", "Aamtola"});
    gallery.db().run("UPDATE tblMst5Village SET Cencus = ?, ContactPerson = ? WHERE VillCode = ?", "101", "Mohan Lal",
                     aamtola.village);
}

Story registerGroup(Gallery& gallery)
{
    enterAreas(gallery);
    Story story{gallery};
    Database& db = gallery.db();
    story.group = addGroup(db, aamtola, "Ujala Mahila Samiti",
                           {{"Mode", "Old-Active"},
                            {"MnthCompSaving", 100},
                            {"Bank_Acc", true},
                            {"BankCode", "9002"},
                            {"Bank_Branch", "9002"},
                            {"Bank_AccNo", "31047788215"},
                            {"IFSCCode", "RRBK0000412"},
                            {"AccOp_Date", QDate(2023, 2, 15)}});
    const QList<std::pair<QString, QDate>> members{{"Asha Devi", {1988, 6, 15}},     {"Bina Kumari", {1992, 3, 2}},
                                                   {"Chanda Munda", {1985, 11, 20}}, {"Durga Oraon", {1990, 8, 5}},
                                                   {"Hema Mahto", {1983, 1, 26}},    {"Indu Soren", {1995, 10, 2}}};
    int card = 4711;
    for (const auto& [name, born] : members) {
        addMember(db, story.group, name,
                  {{"AGeOption", "1"},
                   {"DOB", born},
                   {"Age", 0},
                   {"CastCategory", 2},
                   {"BPLYesNo", "1"},
                   {"BPLNo", QString::number(card++)}});
    }
    saveClusterSelection(gallery.context(), aamtola, story.group);
    gallery.context().gGroupCode = story.group;
    gallery.context().gGroupName = "Ujala Mahila Samiti";
    return story;
}

MemberLoan memberLoan(Story& story, Money amount)
{
    const Choices purposes = loanPurposeChoices(story.db(), story.context().gClientID);
    return {.amount = amount, .months = 10, .monthlyRate = 2, .purposeCode = purposes.front().code.toInt()};
}

GroupLoanReceipt bankLoan(Story& story)
{
    const QString bank = lenderChoices(story.db(), story.context().gClientID).front().code;
    return {1,  1,  bank,    loanKind::reducing, 40000_rs,  40000_rs, 40000_rs,
            18, 12, 7200_rs, paymentMode::cash,  openingDay};
}

/// What the paper books say, brought in at meeting 0, with the bank loan that the group still owes.
MeetingBook bringInOpeningBalances(Story& story)
{
    GenerateMeeting(story.context(), story.group, {0, openingDay, meetingsHeldBefore});
    MeetingBook book(story.db(), story.context().clock, story.group, 0);
    const std::array<Money, 6> saved{1500_rs, 1500_rs, 1400_rs, 1500_rs, 1300_rs, 1500_rs};
    const std::array<Money, 6> voluntary{300_rs, {}, 150_rs, {}, 200_rs, {}};
    for (MeetingMember& member : book.meeting().members) {
        member.meetingsAttended = meetingsHeldBefore - member.code % 3;
        member.compulsory = saved.at(member.code - 1);
        member.voluntary = voluntary.at(member.code - 1);
    }
    book.post();
    bringInLoans(book, Asha, {memberLoan(story, 3000_rs), {}, {}});
    SaveNewGroupLoan(book, bankLoan(story));
    return book;
}

/// The passbook's balance moved out of the cash box, as the guide's three steps do it.
void putTheBankPart(MeetingBook& book)
{
    const Money passbook = 40000_rs;
    book.meeting().cash.toBank = passbook;
    storeOtherTransactions(book, OtherKind::Deposit, {{cashDepositedInBank, passbook, openingDay}});
    book.meeting().bank.passbookBalance = passbook;
    book.meeting().bank.passbookDate = openingDay;
    book.post();
}

void closeOpeningMeeting(Story& story)
{
    MeetingBook book = bringInOpeningBalances(story);
    putTheBankPart(book);
    closeMeetings(story.db(), story.group);
}

/// The meeting of 10 May: savings, a member's repayment, a repayment to the bank and a new loan.
MeetingBook holdFirstMeeting(Story& story)
{
    closeOpeningMeeting(story);
    GenerateMeeting(story.context(), story.group, {meetingsHeldBefore + 1, firstMeetingDay});
    MeetingBook book(story.db(), story.context().clock, story.group, meetingsHeldBefore + 1);
    book.meeting().member(Chanda).voluntary = 50_rs;
    // Marked absent in the grid, which empties her saving of the day.
    book.meeting().member(Indu).attendance = absentMark;
    book.meeting().member(Indu).compulsory = {};
    book.post();
    repayMemberLoans(book, Asha, {{{{300_rs, 60_rs}}}});
    repayGroupLoan(book, 1, {2000_rs, 400_rs, paymentMode::cash, firstMeetingDay});
    lendToMember(book, Bina, memberLoan(story, 1200_rs));
    return book;
}

template <typename Screen>
void pickRowNamed(Screen& screen, const QString& grid, int column, const QString& name)
{
    const QAbstractItemModel& model = *control<Grid>(screen, grid).model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data().toString() == name)
            return clickCell(screen, grid, row, column);
    }
}

/// The main window as the first login shows it, before anything is chosen.
const Scene start("guide-start", [](Gallery& gallery) {
    gallery.startAfresh();
    Application application(gallery.context(), gallery.host().desktop);
    application.Main();
    type(application.login(), "txtPassword", TestInstallation::adminPassword);
    click(application.login(), "cmdLogin");
    gallery.picture(application.mainWindow());
});

const Scene areas("guide-areas", [](Gallery& gallery) {
    enterAreas(gallery);
    const auto browser = gallery.open<frmMastAdmDiv>();
    for (const char* grid : {"DataGrid1", "DataGrid2", "DataGrid3", "DataGrid4"})
        clickCell(*browser, grid, 0);
    gallery.picture(*browser);
});

const Scene registered("guide-register", [](Gallery& gallery) {
    registerGroup(gallery);
    const auto screen = gallery.open<frmMasterGroup>();
    pickRowNamed(*screen, "grdgroup", 1, "Ujala Mahila Samiti");
    gallery.picture(*screen);
    control<QTabWidget>(*screen, "SSTab2").setCurrentIndex(1);
    pickRowNamed(*screen, "grdMember", 1, "Asha Devi");
    gallery.picture(*screen, "member");
});

const Scene opening("guide-opening", [](Gallery& gallery) {
    Story story = registerGroup(gallery);
    const auto generation = gallery.open<frmMtgGenerate>(story.group);
    type(*generation, "txtMtgNo", "0");
    type(*generation, "txtTotalMeeting", QString::number(meetingsHeldBefore));
    control<DatePicker>(*generation, "cmbmtgDt").setDate(openingDay);
    gallery.picture(*generation);

    MeetingBook book = bringInOpeningBalances(story);
    gallery.show<frmPopUpNewLoan>(book, book.meeting().receipts.front());
    putTheBankPart(book);
    gallery.show<frmPopUpOthrTransactions>(book, OtherKind::Deposit);

    const auto meeting = gallery.open<frmGpMeeting>();
    type(*meeting, "txtCashatZero", control<ShownAmount>(*meeting, "cb_04").text());
    gallery.picture(*meeting);
});

const Scene firstMeeting("guide-meeting", [](Gallery& gallery) {
    Story story = registerGroup(gallery);
    MeetingBook book = holdFirstMeeting(story);
    gallery.show<frmPopUpGroupMem>(book, Asha);
    gallery.show<frmPopLoanDisbursGrdMem>(book, Bina);
    const auto meeting = gallery.open<frmGpMeeting>();
    gallery.picture(*meeting);
});

const Scene statements("guide-statements", [](Gallery& gallery) {
    Story story = registerGroup(gallery);
    holdFirstMeeting(story);
    closeMeetings(story.db(), story.group);

    const auto accounts = gallery.open<frmAccountingReports>();
    control<QSpinBox>(*accounts, "UpDown1").setValue(openingDay.year());
    pick(*accounts, "cmbGroup", "Ujala Mahila Samiti");
    click(*accounts, "OpTrialBalance");
    gallery.report(*accounts, "cmdReport");
    gallery.picture(*accounts);

    const auto reports = gallery.open<frmReports>();
    for (const char* next : {"cmbDistNext", "cmdBlockNext", "cmdPanchayatNext", "cmdVillageNext"})
        click(*reports, next);
    click(*reports, "opCumSaving");
    pick(*reports, "cmbGroup", "Ujala Mahila Samiti");
    control<DatePicker>(*reports, "dtFrom").setDate(openingDay);
    control<DatePicker>(*reports, "dtTo").setDate(firstMeetingDay);
    gallery.report(*reports, "cmdReport");
    gallery.picture(*reports);
    click(*reports, "opLoanSummary");
    gallery.report(*reports, "cmdReport");
});

} // namespace

} // namespace vittaram
