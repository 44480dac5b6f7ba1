#include "gallery/gallery.h"

#include "app/application.h"
#include "app/main_window.h"
#include "exchange/export.h"

#include "groups/screens/group_register_screen.h"
#include "masters/screens/area_browser.h"
#include "meetings/entry/group_loans.h"
#include "meetings/entry/member_loans.h"
#include "meetings/entry/other_transactions.h"
#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/entry/screens/member_columns.h"
#include "meetings/generation.h"
#include "meetings/screens/generation_screen.h"
#include "reports/accounting/screens/accounting_reports_screen.h"
#include "reports/grading/screens/grading_screen.h"
#include "reports/screens/reports_screen.h"
#include "support/builders.h"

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

using Entries = std::vector<std::pair<QString, QString>>;

/// Types into the boxes and picks from the lists, in the order given.
void fill(QWidget& screen, const Entries& entries)
{
    for (const auto& [name, text] : entries)
        (qobject_cast<PickList*>(&control(screen, name)) ? pick : type)(screen, name, text);
}

/// The group and its members, entered in the register as the guide has the user enter them.
Story registerGroup(Gallery& gallery)
{
    enterAreas(gallery);
    Story story{gallery};
    const auto groups = gallery.open<frmMasterGroup>();
    gallery.onScreen("frmMasterGroupSel", [](QDialog& areas) { click(areas, "cmdOK"); });
    click(*groups, "cmdAdd");
    fill(*groups, {{"GrName", "Ujala Mahila Samiti"},
                   {"cmbMode", "Old-Active"},
                   {"formDTPicker", "10012023"},
                   {"TextCompSaving", "100"},
                   {"cmbDow", "Monthly"},
                   {"cmbFreqMN", "Date"},
                   {"cmbM", "10"},
                   {"txtIntrstRate", "2"},
                   {"cmbBank", "District Cooperative Bank"},
                   {"ddlBankBranch", "Main Branch"},
                   {"txtAcno", "31047788215"},
                   {"txtIFSCCode", "RRBK0000412"},
                   {"dtAccountOpening", "15022023"},
                   {"cmbActivity", "Goat Rearing"}});
    click(*groups, "cmdSave");

    const std::pair<QString, Entries> members[] = {
        {"Asha Devi", {{"txtFatherName", "Ramesh Oraon"}, {"dtpDOB", "15061988"}, {"txtBPLNo", "4711"}}},
        {"Bina Kumari", {{"txtFatherName", "Suresh Munda"}, {"dtpDOB", "02031992"}, {"txtBPLNo", "4712"}}},
        {"Chanda Munda", {{"txtFatherName", "Birsa Munda"}, {"dtpDOB", "20111985"}, {"txtBPLNo", "4713"}}},
        {"Durga Oraon", {{"txtFatherName", "Mangal Oraon"}, {"dtpDOB", "05081990"}, {"txtBPLNo", "4714"}}},
        {"Hema Mahto", {{"txtFatherName", "Lalit Mahto"}, {"dtpDOB", "26011983"}, {"txtBPLNo", "4715"}}},
        {"Indu Soren", {{"txtFatherName", "Sagar Soren"}, {"dtpDOB", "02101995"}, {"txtBPLNo", "4716"}}}};
    for (const auto& [name, details] : members) {
        click(*groups, "cmdAddMember");
        fill(*groups, {{"txtMemberName", name}});
        fill(*groups, details);
        fill(*groups, {{"cmbEdu", "Primary"}, {"cmbSocialCat", "ST"}, {"cmbWellbeing", "Poor"}});
        click(*groups, "cmdSaveMember");
    }
    story.group =
        gallery.db().scalar<int>("SELECT GroupCode FROM tblMstGp WHERE Group_Name = ?", "Ujala Mahila Samiti");
    if (gallery.db().scalar<int>("SELECT count(*) FROM tblMstGpMem WHERE GroupCode = ?", story.group) != 6)
        throw std::runtime_error("The register did not take the guide's six members");
    gallery.context().gGroupCode = story.group;
    gallery.context().gGroupName = "Ujala Mahila Samiti";
    return story;
}

/// A loan for Agriculture, over 10 months at 2 % a month, as Asha Devi's and Bina Kumari's are.
MemberLoan memberLoan(Story& story, Money amount)
{
    const Choices purposes = loanPurposeChoices(story.db(), story.context().gClientID);
    const auto agriculture = std::ranges::find(purposes, QString("Agriculture"), &Choice::name);
    if (agriculture == purposes.end())
        throw std::runtime_error("The loan purposes lack the guide's Agriculture");
    return {.amount = amount, .months = 10, .monthlyRate = 2, .purposeCode = agriculture->code.toInt()};
}

GroupLoanReceipt bankLoan(Story& story)
{
    const QString bank = lenderChoices(story.db(), story.context().gClientID).front().code;
    return {1,  1,  bank,    loanKind::reducing, 40000_rs,  40000_rs, 40000_rs,
            18, 12, 7200_rs, paymentMode::cash,  openingDay};
}

/// What the paper books say of the members, brought in at meeting 0.
MeetingBook bringInMembersBalances(Story& story)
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
    return book;
}

/// The members' balances with the bank loan that the group still owes.
MeetingBook bringInOpeningBalances(Story& story)
{
    MeetingBook book = bringInMembersBalances(story);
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

/// The savings of the meeting of 10 May.
MeetingBook enterFirstMeetingsSavings(Story& story)
{
    GenerateMeeting(story.context(), story.group, {meetingsHeldBefore + 1, firstMeetingDay});
    MeetingBook book(story.db(), story.context().clock, story.group, meetingsHeldBefore + 1);
    book.meeting().member(Chanda).voluntary = 50_rs;
    // Marked absent in the grid, which empties her saving of the day.
    book.meeting().member(Indu).attendance = absentMark;
    book.meeting().member(Indu).compulsory = {};
    book.post();
    return book;
}

/// The meeting of 10 May: savings, a member's repayment, a repayment to the bank and a new loan.
MeetingBook holdFirstMeeting(Story& story)
{
    closeOpeningMeeting(story);
    MeetingBook book = enterFirstMeetingsSavings(story);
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
    // The columns past the list's right edge, as the guide reads them.
    const QAbstractItemModel& groups = *control<Grid>(*screen, "grdgroup").model();
    QStringList schedule;
    for (int column = 0; column < groups.columnCount(); ++column) {
        const QString heading = groups.headerData(column, Qt::Horizontal).toString();
        if (QStringList{"Mtg#", "Mtg Dt", "St", "Freq", "Day", "Bank A/c", "Week"}.contains(heading))
            schedule << heading + "=" + groups.index(0, column).data().toString();
    }
    if (schedule.join(' ') != "Mtg#= Mtg Dt= St= Freq=M Day=10 Bank A/c=True Week=5")
        throw std::runtime_error("The guide's group is listed as " + schedule.join(' ').toStdString());
    control<QTabWidget>(*screen, "SSTab2").setCurrentIndex(1);
    pickRowNamed(*screen, "grdMember", 1, "Asha Devi");
    gallery.picture(*screen, "member");
});

/// The window that the click opens, pictured as the user has filled it in and before it takes the figures in.
void throughDialog(Gallery& gallery, const QString& dialog, const Entries& entries, const QString& button,
                   const std::function<void()>& opening)
{
    gallery.onScreen(dialog, [&](QDialog& window) {
        fill(window, entries);
        gallery.picture(window);
        click(window, button);
    });
    opening();
}

const Scene opening("guide-opening", [](Gallery& gallery) {
    Story story = registerGroup(gallery);
    const auto generation = gallery.open<frmMtgGenerate>(story.group);
    type(*generation, "txtMtgNo", "0");
    type(*generation, "txtTotalMeeting", QString::number(meetingsHeldBefore));
    control<DatePicker>(*generation, "cmbmtgDt").setDate(openingDay);
    gallery.picture(*generation);

    bringInMembersBalances(story);
    const auto meeting = gallery.open<frmGpMeeting>();
    throughDialog(gallery, "frmPopUpNewLoan",
                  {{"txtAmtApp", "40000"},
                   {"txtDrawingLimit", "40000"},
                   {"txtAmt", "40000"},
                   {"txtPeriod", "18"},
                   {"txtInrstRate", "12"},
                   {"cmbModePayment", "Cash"}},
                  "cmdSave", [&] { clickCell(*meeting, "grdNewLoan", 0); });

    type(*meeting, "pmt_03", "40000");
    press(*meeting, Qt::Key_Tab);
    gallery.onScreen("frmPopUpOthrTransactions", [&](QDialog& deposits) {
        clickCell(deposits, "grdPopupOthExp", 0, 1);
        pick(deposits, "cmbParticular", "Cash Deposited in Bank");
        clickCell(deposits, "grdPopupOthExp", 0, 0);
        type(deposits, "txtDate", "10042024");
        press(deposits, Qt::Key_Tab);
        clickCell(deposits, "grdPopupOthExp", 0, 2);
        typeKeys(deposits, "40000");
        press(deposits, Qt::Key_Return);
        gallery.picture(deposits);
        click(deposits, "cmdTransfer");
    });
    press(*meeting, Qt::Key_5, Qt::AltModifier);
    fill(*meeting, {{"btUserClose", "40000"}, {"bt23", "10042024"}});
    press(*meeting, Qt::Key_Tab);
    type(*meeting, "txtCashatZero", control<ShownAmount>(*meeting, "cb_04").text());
    gallery.picture(*meeting);
});

const Scene firstMeeting("guide-meeting", [](Gallery& gallery) {
    Story story = registerGroup(gallery);
    closeOpeningMeeting(story);
    MeetingBook book = enterFirstMeetingsSavings(story);
    repayGroupLoan(book, 1, {2000_rs, 400_rs, paymentMode::cash, firstMeetingDay});
    const auto meeting = gallery.open<frmGpMeeting>();
    throughDialog(gallery, "frmPopUpGroupMem", {{"txtAmt1", "300"}, {"txtint1", "60"}}, "cmdTrans",
                  [&] { clickCell(*meeting, "grdMem", Asha - 1, memberColumn::Repaid); });
    throughDialog(gallery, "frmPopLoanDisbursGrdMem",
                  {{"cmbPurpose1", "Agriculture"}, {"txtAmt1", "1200"}, {"txtPeriod1", "10"}, {"txtInrstRate1", "2"}},
                  "cmdSave", [&] { clickCell(*meeting, "grdMem", Bina - 1, memberColumn::Borrowed); });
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

    // The grade and the percentages that the guide explains.
    const auto grading = gallery.open<frmSHGGrading>();
    pick(*grading, "cmbGroup", "Ujala Mahila Samiti");
    control<DatePicker>(*grading, "dtFrom").setDate({2024, 4, 1});
    control<DatePicker>(*grading, "dtTo").setDate({2024, 5, 31});
    click(*grading, "cmdGenerateGrading");
    click(*reports, "OpGradingStatus");
    pick(*reports, "cmbMonth1", "April");
    pick(*reports, "cmbMonth2", "May");
    for (const char* year : {"UpDown1", "UpDown2"})
        control<QSpinBox>(*reports, year).setValue(2024);
    gallery.report(*reports, "cmdReport");
    const QString group = gallery.lastSheet().filter("Ujala Mahila Samiti").value(0);
    for (const char* figure : {"|II|", "|50.00|", "|41.67|", "|240.00|", "|35.71"}) {
        if (!group.contains(figure))
            throw std::runtime_error("The grading status of the guide's group lacks " + std::string(figure) + ": "
                                     + group.toStdString());
    }
    // The sums behind the grade's overall percentage, 2001 against 2542.
    const Row sums =
        story.db()
            .first("SELECT sum(NoofMeetingsActual) AS held, sum(NoofMeetings) AS meetingsDue, "
                   "sum(RegularSavingsActual) AS saved, sum(RegularSavings * ifnull(MemberCount, 1)) AS savingDue, "
                   "sum(InterLoaning) AS lent, sum(MemberLoanRepaidActual) AS repaid, sum(MemberLoanRepaid) AS owed "
                   "FROM tblSHGGrading WHERE GroupCode = ?",
                   story.group)
            .value();
    QStringList figures;
    for (const char* sum : {"held", "meetingsDue", "saved", "savingDue", "lent", "repaid", "owed"})
        figures << QString::number(sums.money(sum).toDouble());
    if (figures.join(' ') != "1 2 500 1200 1200 300 840")
        throw std::runtime_error("The grading records of the guide's group sum to " + figures.join(' ').toStdString());

    // The export of the district's groups and of the two meetings.
    const QTemporaryDir folder;
    const WrittenExport written =
        PrepareExportFile(story.context(), {.folder = folder.path(),
                                            .area = {aamtola.state, aamtola.district, allCode, allCode, allCode},
                                            .names = {"Vendura", "Sonapur", allName, allName, allName},
                                            .period = {{2024, 4, 1}, {2024, 5, 31}}});
    const QString file = QDir::toNativeSeparators(QDir(folder.path()).filePath("VenduraSonapur20246151000.vrE"));
    if (written.summary != "Groups Exported : 1\nMembers : 0\nMeetings Exported : 2\n\nSaved in the file " + file)
        throw std::runtime_error("The guide's export says " + written.summary.toStdString());
});

} // namespace

} // namespace vittaram
