#include "groups/member_record.h"
#include "meetings/entry/meeting.h"
#include "reports/accounting/statement_frame.h"
#include "reports/layout/area_query.h"

// The statements with a line for each member: the member balance and the member passbook.

namespace vittaram {

namespace {

using enum AreaLevel;

constexpr Rgb inactiveMemberFill = 0xEEECE1;
constexpr Rgb passbookHeadFill = 0xC0C0C0;

/// The terms of the group's loans by member code and loan number, but for those that the meeting has closed.
using LoanTermsByMember = std::map<std::pair<int, int>, Row>;

LoanTermsByMember loansNotClosedAt(Database& gConn, const ReportRequest& request, std::optional<int> meeting)
{
    LoanTermsByMember loans;
    for (const Row& loan : gConn.query("SELECT * FROM dtMtgDetLoan WHERE GroupCode = ?1 AND LoanNo <> 0 "
                                       "AND LoanNo NOT IN (SELECT coalesce(Loan_Ref, 0) FROM dtMtgDetLoanTxn "
                                       "WHERE GroupCode = ?1 AND MtgNo = ?2 AND CompletionFlag) ORDER BY UID",
                                       request.groupCode, meeting))
        loans.try_emplace({loan.integer("Group_M_Code"), loan.integer("LoanNo")}, loan);
    return loans;
}

/// This statement's own estimate, not the interest that the meetings accrue. The rate is that of one instalment.
double interestOutstanding(const Row& loan, const Row& member, int slot)
{
    const QString type = loan.text("LoanType");
    const double amount = loan.figure("Amount");
    const double rate = loan.figure("InterestRate") / 100;
    const double instalments = loan.figure("Period");
    if (type == loanKind::flat)
        return amount * rate - member.figure(slotColumn("Loan%1_int_CB", slot));
    if (type == loanKind::reducing)
        return member.figure(slotColumn("Loan%1_CB", slot)) * rate;
    if (type == loanKind::emi && rate > 0 && instalments > 0)
        return instalments * amount * rate / (1 - std::pow(1 + rate, -instalments)) - amount;
    return 0;
}

CellContents memberBalanceLine(int serial, const Row& member, const LoanTermsByMember& loans)
{
    std::optional<Money> principal;
    double interest = 0;
    for (int slot = 1; slot <= loanSlotCount; ++slot) {
        if (const auto balance = member.optional<Money>(slotColumn("Loan%1_CB", slot)))
            principal = principal.value_or(Money()) + *balance;
        const auto loan = loans.find({member.integer("Group_M_Code"), member.integer(slotColumn("Loan%1_No", slot))});
        if (loan != loans.end())
            interest += interestOutstanding(loan->second, member, slot);
    }
    const Money owed = Money::fromDouble(interest);
    return {serial,
            member.text("MemberName"),
            member.text("Status"),
            member.optional<Money>("Sav_Comp_CB"),
            member.optional<Money>("Sav_Vol_CB"),
            principal,
            owed.isPositive() ? CellContent(owed.rounded()) : CellContent()};
}

QString wellBeingText(int code)
{
    static const QStringList classes{"Very Poor", "Poor", "Manageable", "Well off"};
    return classes.value(code - 1);
}

/// Attendance and savings cover all of a member's meetings. The name and status are those of the latest.
/// Loans that were brought into the opening meeting count as the opening balance, never as the year's.
Sql passbookRows(Database& gConn, const ReportRequest& request)
{
    const int previousMeeting = gConn.scalar<int>("SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ? AND MtgDate < ?",
                                                  request.groupCode, request.period.from);
    return Sql(QString(R"(
        SELECT * FROM (SELECT Group_M_Code, max(MtgNo), MemberName, Status, total(Attendance = 'P') AS Attn,
                              sum(Sav_Comp) AS compsav, sum(Sav_Vol) AS volsav
                       FROM dtMtgDet WHERE GroupCode = ?1 GROUP BY Group_M_Code)
        JOIN (SELECT Group_M_Code, CastCategory, AGeOption, DOB, Age, wellbeingCategory FROM tblMstGpMem
              WHERE GroupCode = ?1)
            USING (Group_M_Code)
        LEFT JOIN (SELECT Group_M_Code, count(Loan_Ref) AS OldcntLoan, sum(Loan_Cl) AS Oldloanos
                   FROM dtMtgDetLoanTxn t WHERE GroupCode = ?1 AND MtgNo = ?2 AND NOT CompletionFlag AND %1
                   GROUP BY Group_M_Code) USING (Group_M_Code)
        LEFT JOIN (SELECT Group_M_Code, count(LoanNo) AS cntLoan, sum(Amount) AS loanos
                   FROM dtMtgDetLoan WHERE GroupCode = ?1 AND MtgNo <> 0 AND MtgDate BETWEEN ?3 AND ?4
                   GROUP BY Group_M_Code) USING (Group_M_Code)
        LEFT JOIN (SELECT Group_M_Code, sum(Loan_Paid) AS loanRepaid,
                          count(DISTINCT CASE WHEN CompletionFlag THEN Loan_Ref END) AS cntClosed
                   FROM dtMtgDetLoanTxn t WHERE GroupCode = ?1 AND MtgNo <> 0 AND MtgDate BETWEEN ?3 AND ?4 AND %1
                   GROUP BY Group_M_Code) USING (Group_M_Code)
        ORDER BY Group_M_Code)")
                   .arg(isNoRepeat),
               request.groupCode, previousMeeting, request.period.from, request.period.to);
}

CellContents passbookLine(int serial, const Row& member, const ReportRequest& request)
{
    return {serial,
            member.text("MemberName"),
            member.text("Status"),
            usualSocialCategory(member.integer("CastCategory"), request.clientId),
            memberAgeOn(member, request.period.to),
            wellBeingText(member.integer("wellbeingCategory")),
            member.integer("Attn"),
            member.optional<Money>("compsav"),
            member.optional<Money>("volsav"),
            member.optional<int>("OldcntLoan"),
            member.optional<Money>("Oldloanos"),
            member.optional<int>("cntLoan"),
            member.optional<Money>("loanos"),
            member.optional<Money>("loanRepaid"),
            member.integer("OldcntLoan") + member.integer("cntLoan") - member.integer("cntClosed"),
            member.money("Oldloanos") + member.money("loanos") - member.money("loanRepaid")};
}

void setUpPassbookPage(Sheet& sheet, const ReportRequest& request)
{
    setUpStatementPage(sheet);
    PageSetup& page = sheet.page();
    page.landscape = true;
    page.centreHeader =
        PageText::bold(titleWithYear("Member Passbook for the year:", request) + u'\n' + groupNameLine(request), 12);
    page.leftHeader = PageText::bold(areaLine(District, request) + u'\n' + areaLine(Panchayat, request), 10);
    page.rightHeader = PageText::bold(areaLine(Block, request) + u'\n' + areaLine(Village, request), 10);
}

void writePassbookHeads(Sheet& sheet)
{
    sheet.setRow(3, 1,
                 {"S No", "Member's Name", "Status", "Social Category", "Age", "Well Being", "Attendance",
                  "Compulsary Savings", "Voluntary Savings"});
    sheet.range("J3:K3").merge().set("Opening Balance");
    sheet.range("L3:N3").merge().set("Year");
    sheet.range("O3:P3").merge().set("Closing Balance");
    sheet.setRow(4, 10,
                 {"No of Loans O/S", "Amount O/S", "No of New Loans", "Amount of New Loans", "Amount Repaid",
                  "No of Loans O/S", "Amount O/S"});
    sheet.range("A3:P4").fill(passbookHeadFill);
    sheet.rows(3, 4).bold().centre();
}

} // namespace

void RptMemberBalance(Sheet& sheet, Database& gConn, const ReportRequest& request)
{
    enum Column { Serial = 1, Name, Status, Compulsory, Voluntary, Principal, Interest };
    constexpr int headRow = 8;

    writeStatementHeading(sheet,
                          {.title = "Member Balance for the year:",
                           .width = Principal,
                           .boldRows = 6,
                           .areaCells = {{District, "F3"}, {Block, "F4"}, {Panchayat, "F5"}, {Village, "F6"}}},
                          request);
    sheet.page().landscape = true;
    writeColumnHeads(sheet, headRow,
                     {"S No", "Member's Name", "Status", "Compulsary Saving", "Voluntary Saving", "Loan Outstanding",
                      "Interest Outstanding"});

    const std::optional<int> meeting = closingMeetingOf(gConn, request);
    const LoanTermsByMember loans = loansNotClosedAt(gConn, request, meeting);
    const std::vector<Row> members =
        gConn.all("SELECT * FROM dtMtgDet WHERE GroupCode = ? AND MtgNo = ? ORDER BY MemberName, Group_M_Code",
                  request.groupCode, meeting);
    int row = headRow;
    for (const Row& member : members) {
        ++row;
        sheet.setRow(row, Serial, memberBalanceLine(row - headRow, member, loans));
        if (const QString status = member.text("Status"); !status.isEmpty() && status != u"A")
            sheet.range(row, Serial, row, Principal).fill(inactiveMemberFill);
    }

    const int totalRow = row + 1;
    sheet.set(totalRow, Serial, "Total");
    sheet.row(totalRow).bold();
    if (!members.empty()) {
        sheet.range("A6").set(lastTransactionLine(members.front().date("MtgDate"), request));
        sheet.set(totalRow, Name, Formula::cell(row, Serial));
        for (int column = Compulsory; column <= Interest; ++column)
            sheet.set(totalRow, column, Formula::sum(headRow + 1, column, row, column));
        sheet.range(headRow, Serial, totalRow, Interest).grid();
    }
    sheet.columns(Name, Interest).autoFit();
}

void RptMemberPassbook(Sheet& sheet, Database& gConn, const ReportRequest& request)
{
    constexpr int lastHeadRow = 4;
    constexpr int lastColumn = 16;

    sheet.columns(1, 20).fontSize(8);
    setUpPassbookPage(sheet, request);
    writePassbookHeads(sheet);

    int row = lastHeadRow;
    for (const Row& member : gConn.query(passbookRows(gConn, request))) {
        ++row;
        sheet.setRow(row, 1, passbookLine(row - lastHeadRow, member, request));
    }
    sheet.columns(2, lastColumn + 1).autoFit();
    sheet.range(lastHeadRow - 1, 1, row, lastColumn).grid();
}

} // namespace vittaram
