#include "reports/additional/bank_loans.h"
#include "reports/additional/form_lists.h"
#include "reports/additional/form_queries.h"
#include "reports/additional/village_sheets.h"
#include "reports/layout/report_parts.h"

namespace vittaram {

namespace {

constexpr int firstBlockRow = 4;
constexpr int sheetColumns = 10;
constexpr int takenOnColumn = 2;
constexpr int secondTotalColumn = 6;
constexpr Rgb overdueGrey = 0x808080;

struct LoanSheetFrame {
    QString title;
    /// The date stands in this column, too.
    int lastAreaColumn;
    int groupTitleColumns;
    int firstFittedColumn;
    CellContents heads;
};

/// A sheet that is written from the top, with a block of rows for each group.
class LoanSheet
{
public:
    LoanSheet(LoanSheetFrame frame, const ReportRequest& request)
        : m_frame(std::move(frame))
    {
        writeVillageTitle(m_sheet, m_frame.title, m_frame.lastAreaColumn, request);
    }

    Sheet& sheet() { return m_sheet; }
    int titleRow() const { return m_titleRow; }
    int headRow() const { return m_titleRow + 1; }
    int nextRow() const { return m_nextRow; }

    void beginBlock(const Choice& group)
    {
        m_titleRow = m_nextRow;
        m_sheet.range(m_titleRow, 1, m_titleRow, m_frame.groupTitleColumns)
            .merge()
            .set("Group:" + group.name + '(' + group.code + ')');
        m_sheet.setRow(headRow(), 1, m_frame.heads);
        m_sheet.rows(m_titleRow, headRow()).centre().bold();
        m_nextRow = headRow() + 1;
    }

    /// Tells the row's number.
    int addRow(CellContents cells)
    {
        m_sheet.setRow(m_nextRow, 1, std::move(cells));
        return m_nextRow++;
    }

    /// Draws lines from a row of the block down to the last one written.
    void drawGridFrom(int row) { m_sheet.range(row, 1, m_nextRow - 1, static_cast<int>(m_frame.heads.size())).grid(); }
    void continueAt(int row) { m_nextRow = row; }

    Workbook finish()
    {
        setVillageSheetFont(m_sheet, sheetColumns, reportFontSize);
        m_sheet.columns(m_frame.firstFittedColumn, sheetColumns).autoFit();
        return std::move(m_workbook);
    }

private:
    LoanSheetFrame m_frame;
    Workbook m_workbook;
    Sheet& m_sheet = m_workbook.addSheet();
    int m_titleRow = firstBlockRow;
    int m_nextRow = firstBlockRow;
};

QString counted(const char* caption, qsizetype count)
{
    return caption + QString::number(count);
}

void writeOpenLoans(LoanSheet& out, const std::vector<WholeBankLoan>& loans, const BankLoanRows& positions, QDate today)
{
    int overdue = 0;
    for (const WholeBankLoan& loan : loans) {
        const Row& position = positions.at(loan.number);
        const auto principal = position.optional<Money>("Bal_Principal");
        const auto interest = position.optional<Money>("Bal_Interest");
        const int row =
            out.addRow({loan.number, loan.takenOn, loan.bank, loan.amount, loan.months, loan.rate,
                        knownDifference(loan.amount, principal),
                        knownDifference(position.optional<Money>("Interest"), interest), principal, interest});
        if (isOverdue(loan.takenOn, loan.months, today)) {
            out.sheet().range(row, 1, row, sheetColumns).fill(overdueGrey);
            ++overdue;
        }
    }
    out.drawGridFrom(out.headRow());

    const qsizetype inTime = std::ssize(loans) - overdue;
    if (inTime > 0)
        out.sheet().set(out.nextRow(), 1, counted("Total Loans Outstanding:", inTime));
    if (overdue > 0)
        out.sheet().set(out.nextRow(), inTime > 0 ? secondTotalColumn : 1, counted("Total Loans Overdue:", overdue));
    out.continueAt(out.nextRow() + 2);
}

/// A row for every member who ever had a loan. The columns of the latest meeting are Null where she has no row there.
std::vector<Row> borrowersOf(Database& gConn, int groupCode)
{
    return gConn.all(R"(
        SELECT m.Group_M_Code, m.MemberName, l.OpenLoans, l.Loan_Taken, d.*
        FROM (SELECT GroupCode, Group_M_Code, sum(CompletionFlag IS NOT 1) AS OpenLoans,
                     sum(CASE WHEN CompletionFlag IS NOT 1 THEN Amount END) AS Loan_Taken
              FROM dtMtgDetLoan WHERE GroupCode = ? GROUP BY Group_M_Code) l
        CROSS JOIN tblMstGpMem m ON m.GroupCode = l.GroupCode AND m.Group_M_Code = l.Group_M_Code
        LEFT JOIN dtMtgDet d ON d.GroupCode = l.GroupCode AND d.Group_M_Code = l.Group_M_Code
            AND d.MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = l.GroupCode)
        ORDER BY m.Group_M_Code)",
                     groupCode);
}

int filledLoanSlots(const Row& member)
{
    const std::array numbers{"Loan1_No", "Loan2_No", "Loan3_No"};
    return static_cast<int>(
        std::ranges::count_if(numbers, [&](const char* slot) { return member.integer(slot) != 0; }));
}

void writeBorrowers(LoanSheet& out, const std::vector<Row>& borrowers)
{
    int members = 0;
    int loans = 0;
    Money lent;
    Money repaid;
    Money owed;
    for (const Row& member : borrowers) {
        const int ownLoans = filledLoanSlots(member);
        if (ownLoans == 0 || member.integer("OpenLoans") == 0)
            continue;
        // A slot's closing interest is what has been paid on it so far.
        const auto ownRepaid = knownSum(member, {"Loan1_RepaidCum", "Loan2_RepaidCum", "Loan3_RepaidCum",
                                                 "Loan1_int_CB", "Loan2_int_CB", "Loan3_int_CB", "Penalty"});
        const auto ownBalance = knownSum(member, {"Loan1_CB", "Loan2_CB", "Loan3_CB"});
        out.addRow({member.integer("Group_M_Code"), member.text("MemberName"), ownLoans,
                    member.optional<Money>("Loan_Taken"), ownRepaid, ownBalance});
        ++members;
        loans += ownLoans;
        lent += member.money("Loan_Taken");
        repaid += ownRepaid.value_or(Money());
        owed += ownBalance.value_or(Money());
    }
    if (members == 0)
        return;
    out.sheet().row(out.addRow({"Total", members, loans, lent, repaid, owed})).bold();
    out.drawGridFrom(out.titleRow());
    out.continueAt(out.nextRow() + 1);
}

} // namespace

void writeVillageTitle(Sheet& sheet, const QString& title, int dateColumn, const ReportRequest& request)
{
    sheet.page().landscape = true;
    sheet.range(1, 1, 1, dateColumn - 1).merge().set(title);
    sheet.set(1, dateColumn, "Date:" + request.todayCellText());
    sheet.row(1).centre();

    const AreaPath& names = request.areaNames;
    const QStringList areas{"District: " + names.district, "Block:" + names.block, "Cluster:" + names.panchayat,
                            "Village:" + names.village};
    const int step = (dateColumn - 1) / static_cast<int>(areas.size() - 1);
    for (int index = 0; index < areas.size(); ++index)
        sheet.set(2, 1 + index * step, areas[index]);
    sheet.rows(1, 2).bold();
}

void setVillageSheetFont(Sheet& sheet, int lastColumn, int points)
{
    sheet.columns(1, lastColumn).fontSize(points);
    sheet.row(1).fontSize(10);
}

Workbook RptGpLoanOutstandingVillage(Database& gConn, const ReportRequest& request)
{
    LoanSheet out({.title = "Group Loan Outstanding ",
                   .lastAreaColumn = 10,
                   .groupTitleColumns = 10,
                   .firstFittedColumn = 2,
                   .heads = {"Loan No", "Taken On", "Bank", "Amount", "Period", "Int %", "Loan Paid", "Interest Paid",
                             "Balance Amount", "Balance Interest"}},
                  request);
    for (const Choice& group : formGroupsOfVillage(gConn, request.area)) {
        const BankLoanRows positions = lastBankLoanRows(gConn, group.code.toInt());
        std::vector<WholeBankLoan> loans = wholeBankLoans(gConn, group.code.toInt(), request.clientId);
        std::erase_if(loans,
                      [&](const WholeBankLoan& loan) { return loan.finished || !positions.contains(loan.number); });
        if (loans.empty())
            continue;
        out.beginBlock(group);
        out.sheet().column(takenOnColumn).format(NumberFormat::Date);
        writeOpenLoans(out, loans, positions, request.today);
    }
    return out.finish();
}

Workbook RptGpLoanFinished(Database& gConn, const ReportRequest& request)
{
    constexpr int completionColumn = 7;
    LoanSheet out({.title = "Group Loan Finished ",
                   .lastAreaColumn = 7,
                   .groupTitleColumns = 10,
                   .firstFittedColumn = 1,
                   .heads = {"Loan No", "Taken On", "Bank", "Amount", "Period", "Int %", "Date of Completion"}},
                  request);
    for (const Choice& group : formGroupsOfVillage(gConn, request.area)) {
        const std::vector<WholeBankLoan> loans = wholeBankLoans(gConn, group.code.toInt(), request.clientId);
        if (loans.empty())
            continue;
        out.beginBlock(group);
        for (const int column : {takenOnColumn, completionColumn})
            out.sheet().column(column).format(NumberFormat::Date);
        for (const WholeBankLoan& loan : loans) {
            if (loan.finished)
                out.addRow({loan.number, loan.takenOn, loan.bank, loan.amount, loan.months, loan.rate,
                            bankLoanCompletionDate(gConn, group.code.toInt(), loan.number)});
        }
        out.drawGridFrom(out.headRow());

        if (const auto finished = std::ranges::count_if(loans, &WholeBankLoan::finished); finished > 0) {
            const int row = out.addRow({counted("Total Loans Taken:", std::ssize(loans))});
            out.sheet().set(row, secondTotalColumn, counted("Total Loans Finished:", finished));
        } else {
            // The next group takes the place of a block that has stayed empty.
            out.continueAt(out.titleRow());
        }
    }
    return out.finish();
}

Workbook RptMemLoanOutstandingVillage(Database& gConn, const ReportRequest& request)
{
    LoanSheet out({.title = "Member Loan Outstanding ",
                   .lastAreaColumn = 7,
                   .groupTitleColumns = 6,
                   .firstFittedColumn = 1,
                   .heads = {"Member Code", "Member Name", "No. of Loans Taken", "Loan Amount (Total)",
                             "Repayment (Amount+Interest+Penalty)", "Loan Balance"}},
                  request);
    for (const Choice& group : formGroupsOfVillage(gConn, request.area)) {
        if (const std::vector<Row> borrowers = borrowersOf(gConn, group.code.toInt()); !borrowers.empty()) {
            out.beginBlock(group);
            writeBorrowers(out, borrowers);
        }
    }
    return out.finish();
}

} // namespace vittaram
