#include "reports/accounting/book_entries.h"
#include "reports/accounting/statement_frame.h"

// The cash book and the bank book, and the same entries laid out as ledgers.

namespace vittaram {

namespace {

using enum AreaLevel;

constexpr int debitColumn = 4;
constexpr int creditColumn = 5;
constexpr int balanceColumn = 6;
constexpr double narrowWidth = 10;

struct BookLayout {
    /// A ledger debits what comes in and has no running balance. A book credits it.
    bool isLedger;
    int headRow;
    int numberColumn;
    int dateColumn;
    int descriptionColumn;
};

constexpr BookLayout asBook{
    .isLedger = false, .headRow = 9, .numberColumn = 1, .dateColumn = 2, .descriptionColumn = 3};
constexpr BookLayout asLedger{
    .isLedger = true, .headRow = 8, .numberColumn = 3, .dateColumn = 1, .descriptionColumn = 2};

class BookWriter
{
public:
    BookWriter(Sheet& sheet, const BookLayout& layout)
        : m_sheet(sheet)
        , m_layout(layout)
        , m_row(layout.headRow)
    {
    }

    void write(const std::optional<AccountYear>& year)
    {
        writeHeads();
        if (!year)
            return;
        writeBalance("Opening Balance", year->opening);
        m_balance = year->opening.amount.value_or(Money());
        for (const BookMeeting& meeting : year->meetings)
            writeMeeting(meeting);
        writeBalance("Closing Balance", year->closing);

        m_sheet.range(m_layout.headRow, 1, m_row - 1, balanceColumn).grid();
        m_sheet.columns(2, 3).autoFit();
        if (m_layout.isLedger)
            m_sheet.column(m_layout.dateColumn).width(narrowWidth);
        m_sheet.columns(debitColumn, balanceColumn).width(narrowWidth).format(NumberFormat::TwoDecimals);
    }

private:
    void writeHeads()
    {
        m_sheet.set(m_row, m_layout.numberColumn, "Mtg No");
        m_sheet.set(m_row, m_layout.dateColumn, "Date");
        m_sheet.set(m_row, m_layout.descriptionColumn, "Description (Transaction Date)");
        m_sheet.setRow(m_row, debitColumn, {"Debit", "Credit", m_layout.isLedger ? "" : "Balance"});
        m_sheet.row(m_row++).bold();
        m_sheet.column(m_layout.dateColumn).format(NumberFormat::Date);
    }

    void writeBalance(const QString& description, const AccountYear::Balance& balance)
    {
        m_sheet.set(m_row, m_layout.dateColumn, balance.date);
        m_sheet.set(m_row, m_layout.descriptionColumn, description);
        m_sheet.cell(m_row, balanceColumn).set(balance.amount).bold();
        if (m_layout.isLedger) {
            m_sheet.set(m_row, m_layout.numberColumn, {});
            m_sheet.row(m_row).bold();
        }
        ++m_row;
    }

    /// A meeting without entries keeps no row: whatever comes next is written over it.
    void writeMeeting(const BookMeeting& meeting)
    {
        const int firstRow = m_row;
        const QDate entryDate = meeting.entries.empty() ? QDate() : meeting.entries.front().date;
        m_sheet.set(firstRow, m_layout.numberColumn, meeting.number);
        m_sheet.set(firstRow, m_layout.dateColumn, entryDate.isValid() ? entryDate : meeting.date);
        for (const BookEntry& entry : meeting.entries)
            writeEntry(entry);
        if (meeting.entries.size() > 1) {
            for (const int column : {m_layout.numberColumn, m_layout.dateColumn})
                m_sheet.range(firstRow, column, m_row - 1, column).merge().top();
        }
    }

    void writeEntry(const BookEntry& entry)
    {
        const bool comesIn = entry.flow == BookEntry::Flow::In;
        m_balance += comesIn ? entry.amount : -entry.amount;
        m_sheet.set(m_row, m_layout.descriptionColumn, entry.description);
        m_sheet.set(m_row, comesIn == m_layout.isLedger ? debitColumn : creditColumn, entry.amount);
        if (!m_layout.isLedger)
            m_sheet.set(m_row, balanceColumn, m_balance);
        ++m_row;
    }

    Sheet& m_sheet;
    BookLayout m_layout;
    int m_row;
    Money m_balance;
};

void writeBook(Sheet& sheet, const char* title, const std::optional<AccountYear>& year, const ReportRequest& request)
{
    writeStatementHeading(sheet,
                          {.title = title,
                           .width = balanceColumn,
                           .boldRows = 7,
                           .areaCells = {{District, "D4"}, {Panchayat, "D5"}, {Block, "D6"}, {Village, "D7"}}},
                          request);
    BookWriter(sheet, asBook).write(year);
}

Workbook ledger(const char* title, const std::optional<AccountYear>& year, const ReportRequest& request)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    writeStatementHeading(sheet,
                          {.title = title,
                           .width = balanceColumn,
                           .boldRows = 6,
                           .code = StatementHeading::Code::Plain,
                           .areaCells = {{Panchayat, "D4"}, {Village, "D5"}, {Block, "D6"}}},
                          request);
    BookWriter(sheet, asLedger).write(year);
    return workbook;
}

} // namespace

void RptCashBook(Sheet& sheet, Database& gConn, const ReportRequest& request)
{
    writeBook(sheet, "Cash Book for the year:", cashAccountYear(gConn, request), request);
}

void RptBankBook(Sheet& sheet, Database& gConn, const ReportRequest& request)
{
    writeBook(sheet, "Bank Book for the year:", bankAccountYear(gConn, request), request);
}

std::optional<Workbook> RptGenLedgerCash(Database& gConn, const ReportRequest& request)
{
    if (!closingMeetingOf(gConn, request))
        return {};
    return ledger("General Ledger-Cash for the year:", cashAccountYear(gConn, request), request);
}

std::optional<Workbook> RptGenLedgerBank(Database& gConn, const ReportRequest& request)
{
    if (!closingMeetingOf(gConn, request))
        return {};
    return ledger("General Ledger - Bank for the year:", bankAccountYear(gConn, request), request);
}

} // namespace vittaram
