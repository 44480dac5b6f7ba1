#include "meetings/accrual.h"
#include "reports/loans/loan_report_parts.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

constexpr int firstHeadRow = 7;
constexpr int firstLoanRow = 9;

enum Column {
    MemberCodeColumn = 1,
    MemberNameColumn,
    LoanNoColumn,
    OutstandingColumn,
    AccruedColumn,
    PreviousDueColumn,
    ComingInterestColumn,
    CurrentDueColumn,
    TotalInterestColumn,
    PeriodsLeftColumn,
};

/// The cells of each head, and the key of its caption.
constexpr std::pair<const char*, const char*> heads[] = {
    {"A7:A8", "sno"},       {"B7:B8", "membername"}, {"C7:D7", "loan"},  {"C8", "loanno"},
    {"D8", "amountos"},     {"E7:F7", "previousos"}, {"E8", "interest"}, {"F8", "balance"},
    {"G7:H7", "currentos"}, {"G8", "interest"},      {"H8", "balance"},  {"J8", "duration"},
};

/// Empty for a key that has none.
QString captionOf(Database& gConn, const char* key)
{
    return gConn.scalar<QString>("SELECT Label FROM dkpnlabels WHERE field = ? ORDER BY rowid", key);
}

/// The group with its latest meeting.
std::optional<Row> latestMeetingOf(Database& gConn, int groupCode, int clientId)
{
    return gConn.first("SELECT g.GroupCode, g.Group_Name, g.SHGCode, g.MeetingFrequency, g.MtgFreq, g.MtgFreqValue, "
                       "k.BankName, g.Bank_Branch, g.Bank_AccNo, g.AccountantName, m.MtgNo, m.MtgDate, m.ClBal, "
                       "m.Flag_Open FROM tblMstGp g JOIN dtMtg m ON m.GroupCode = g.GroupCode AND m.MtgNo = "
                           + latestMeetingNo + " LEFT" + joinBank("g.BankCode", clientId) + "WHERE g.GroupCode = ?",
                       groupCode);
}

/// A group without a frequency is taken to meet monthly, and one without a week in the last week.
/// Where even that gives no day, the latest meeting's date stands.
QDate nextMeetingDate(const Row& meeting)
{
    MeetingSchedule schedule = MeetingSchedule::of(meeting);
    if (schedule.frequency() == MeetingFrequency::Monthly)
        schedule.code = "M";
    if (schedule.week < 1 || schedule.week > MeetingSchedule::fixedDate)
        schedule.week = MeetingSchedule::lastWeek;
    const QDate next = schedule.meetingAfter(meeting.date("MtgDate"));
    return next.isValid() ? next : meeting.date("MtgDate");
}

void writeHeader(Sheet& sheet, Database& gConn, const Row& meeting, const ReportRequest& request)
{
    const auto writeBlock = [&](int column, std::initializer_list<std::pair<const char*, CellContent>> lines) {
        int row = 1;
        for (const auto& [key, value] : lines)
            sheet.setRow(row++, column, {captionOf(gConn, key), value});
    };
    writeBlock(1, {{"Date", request.today},
                   {"mtgdate", nextMeetingDate(meeting)},
                   {"mtgno", meeting.int64("MtgNo") + (meeting.text("Flag_Open") == u"C" ? 1 : 0)},
                   {"groupcode", meeting.text("SHGCode")},
                   {"cashbox", meeting.optional<Money>("ClBal")}});
    writeBlock(4, {{"groupname", meeting.text("Group_Name")},
                   {"village", request.areaNames.village},
                   {"panchayat", request.areaNames.panchayat},
                   {"block", request.areaNames.block},
                   {"district", request.areaNames.district}});
    writeBlock(7, {{"bank", meeting.text("BankName")},
                   {"bankbranch", meeting.text("Bank_Branch")},
                   {"accountno", meeting.text("Bank_AccNo")},
                   {"accountant", meeting.text("AccountantName")}});
    sheet.range("B1:B2").format(NumberFormat::NamedMonthDate);
    sheet.rows(1, firstHeadRow - 1).bold().centre();

    for (const auto& [cells, key] : heads)
        sheet.range(cells).merge().set(captionOf(gConn, key));
    sheet.set(firstLoanRow - 1, TotalInterestColumn, "Total");
    sheet.rows(firstHeadRow, firstLoanRow - 1).centre().top();
}

/// A loan with its position at the latest meeting.
void writeLoan(Sheet& sheet, int row, const Row& loan, MeetingFrequency frequency)
{
    // The statement writes nothing: it shows each figure as the books read it, the terms as the position beside them.
    const LoanTerms terms = LoanTerms::of(loan, loan);
    const QDate day = loan.date("PositionDate");
    const Money principal = loan.money("Loan_Cl");
    const CellContent due = terms.isDue(day, frequency) ? CellContent(principal) : CellContent();
    const bool isDated = day.isValid() && terms.start.isValid();
    sheet.setRow(row, LoanNoColumn,
                 {loan.integer("LoanNo"), loan.optional<Money>("Loan_Cl"), loan.optional<double>("IntAccruedcl"), due,
                  principal.toDouble() * terms.rateOn(day, frequency) / 100, due,
                  Formula::sum({Formula::cell(row, AccruedColumn), Formula::cell(row, ComingInterestColumn)}),
                  isDated ? CellContent(terms.periodsLeft(day, frequency)) : CellContent()});
}

/// Tells the next free row. A loan whose position is missing, or is another member's, shows no figures.
int writeBorrowers(Sheet& sheet, Database& gConn, const Row& meeting)
{
    const char* const borrowers = R"(
        SELECT Group_M_Code, MemberName FROM dtMtgDet WHERE GroupCode = ?1 AND MtgNo = ?2 AND Group_M_Code IN (
            SELECT Group_M_Code FROM dtMtgDetLoan WHERE GroupCode = ?1 AND NOT ifnull(CompletionFlag, 0))
        ORDER BY Group_M_Code)";
    const QString loans = R"(
        SELECT l.LoanNo, l.MtgDate, l.Period, l.InterestRate, t.MtgDate AS PositionDate, t.Loan_Cl, t.IntAccruedcl,
               t.Group_M_Code = l.Group_M_Code AS IsHers
        FROM dtMtgDetLoan l JOIN dtMtgDetLoanTxn t ON t.GroupCode = l.GroupCode AND t.Loan_Ref = l.LoanNo
        WHERE l.GroupCode = ? AND t.MtgNo = ? AND l.Group_M_Code = ? AND NOT ifnull(l.CompletionFlag, 0) AND )"
                          + isNoRepeat + " ORDER BY l.LoanNo";

    const MeetingFrequency frequency = MeetingSchedule::of(meeting).frequency();
    int row = firstLoanRow;
    for (const Row& member : gConn.query(borrowers, meeting["GroupCode"], meeting["MtgNo"])) {
        const int firstRow = row;
        sheet.setRow(row, MemberCodeColumn, {member.integer("Group_M_Code"), member.text("MemberName")});
        for (const Row& loan : gConn.query(loans, meeting["GroupCode"], meeting["MtgNo"], member["Group_M_Code"])) {
            if (loan.flag("IsHers"))
                writeLoan(sheet, row, loan, frequency);
            ++row;
        }
        row = std::max(row, firstRow + 1);
    }
    return row;
}

void writeTotal(Sheet& sheet, int row)
{
    sheet.set(row, MemberNameColumn, "Total");
    for (int column = OutstandingColumn; column <= CurrentDueColumn; ++column)
        sheet.set(row, column, Formula::sum(firstLoanRow, column, row - 1, column));
    sheet.row(row).bold();
}

} // namespace

ReportOutcome RptDKPN2(Database& gConn, const ReportRequest& request)
{
    if (!request.groupCode)
        return NoReport();
    const std::optional<Row> meeting = latestMeetingOf(gConn, *request.groupCode, request.clientId);
    if (!meeting)
        return NoReport{"No record exists"};

    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.page() = {.landscape = true, .centreHeader = reportTitle("DKPN 2"), .rightFooter = PageText::pageOfPages()};
    writeHeader(sheet, gConn, *meeting, request);
    const int totalRow = writeBorrowers(sheet, gConn, *meeting);
    if (totalRow > firstLoanRow)
        writeTotal(sheet, totalRow);

    sheet.columns(MemberCodeColumn, PeriodsLeftColumn).autoFit();
    for (const Column column : {AccruedColumn, ComingInterestColumn})
        sheet.column(column).format(NumberFormat::TwoDecimals);
    sheet.column(MemberCodeColumn).top();
    sheet.range(firstHeadRow, MemberCodeColumn, totalRow - 1, PeriodsLeftColumn).grid();
    return workbook;
}

} // namespace vittaram
