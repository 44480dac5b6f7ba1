#include "reports/accounting/voucher_reports.h"

#include "areas/area_filter.h"

namespace vittaram {

namespace {

const QString voucherStateCode = "QJ";
const QString cashAccount = "2511";
const QString bankAccount = "2512";
constexpr int headRow = 5;
constexpr Rgb accountRowFill = 0x00FF00;

struct Voucher {
    QDate date;
    std::optional<int> meetingNo;
    /// "C" for cash, "B" for the bank.
    QString type;
    QString account;
    std::optional<int> memberCode;
    QString narration;
    /// Above 0 a debit, below 0 a credit.
    Money amount;
};

std::vector<Voucher> vouchersOf(Database& gConn, const Period& period)
{
    const auto read = [](const Row& row) {
        return Voucher{row.date("VDate"),  row.optional<int>("MtgNo"),        row.text("VType"),
                       row.text("GLCode"), row.optional<int>("Group_M_Code"), row.text("Narration"),
                       row.money("amount")};
    };
    return gConn.collect(read, "SELECT * FROM Financial_Transactions WHERE VDate BETWEEN ? AND ? ORDER BY VDate, UID",
                         period.from, period.to);
}

/// Each account on the period's first day: what is stored for that financial year, and the vouchers since 1 April.
/// The stored balances name their account in two columns, and each report reads one of them.
QHash<QString, Money> openingBalances(Database& gConn, const ReportRequest& request, const QString& accountColumn)
{
    const QDate from = request.period.from;
    const int year = from < Period::financialYear(from.year()).from ? from.year() - 1 : from.year();

    QHash<QString, Money> balances;
    const auto add = [&](const Sql& sql) {
        for (const Row& row : gConn.query(sql))
            balances[row.text("account")] += row.money("amount");
    };
    add(Sql(QString("SELECT %1 AS account, openingbal AS amount, min(rowid) FROM tblglopenbal WHERE StateCode = ? "
                    "AND districtcode = ? AND blockcode = ? AND clustercode = ? AND year = ? GROUP BY %1")
                .arg(accountColumn),
            voucherStateCode, request.area.district, request.area.block, request.area.panchayat, year));
    add(Sql("SELECT GLCode AS account, sum(amount) AS amount FROM Financial_Transactions "
            "WHERE VDate >= ? AND VDate < ? GROUP BY GLCode",
            Period::financialYear(year).from, from));
    return balances;
}

/// Moves a balance by a voucher's amount, and gives the cells "Dr", "Cr" and "Balance".
CellContents post(Money amount, Money& balance)
{
    balance += amount;
    return {amount.isPositive() ? amount : CellContent(), amount.isNegative() ? -amount : CellContent(), balance};
}

struct VoucherSheetShape {
    const char* name;
    const char* title;
    int lastHeadRow;
    int lastColumn;
    double columnWidth;
    int narrationColumn;
    double narrationWidth;
};

Sheet& addVoucherSheet(Workbook& workbook, const VoucherSheetShape& shape, const ReportRequest& request)
{
    Sheet& sheet = workbook.addSheet(shape.name);
    sheet.freezeAt(shape.lastHeadRow + 1);
    sheet.page().titleRows = LineSpan{1, shape.lastHeadRow};

    const AreaPath& names = request.areaNames;
    const auto titleRow = [&](int row, const QString& text) {
        return sheet.range(row, 1, row, shape.lastColumn).merge().set(text).centre();
    };
    titleRow(1, request.groupName).fontSize(25).height(33);
    titleRow(2, QStringList{names.village, names.panchayat, names.block, names.district}.join(" , "));
    titleRow(3, shape.title + slashDate(request.period.from) + " To " + slashDate(request.period.to))
        .fontSize(16)
        .height(21);

    sheet.range(headRow, 1, shape.lastHeadRow, shape.lastColumn).bold();
    sheet.range(headRow, 1, headRow, shape.lastColumn).centre();
    sheet.column(1).format(NumberFormat::Date);
    sheet.columns(1, 12).width(shape.columnWidth);
    sheet.column(shape.narrationColumn).width(shape.narrationWidth);
    return sheet;
}

} // namespace

VoucherAreas::VoucherAreas(Database& gConn)
    : HierarchyTables(gConn, std::nullopt, FourthLevel::Cluster)
{
}

Choices VoucherAreas::entries(AreaLevel level, const AreaPath& parents) const
{
    if (level == AreaLevel::State)
        return {{voucherStateCode, voucherStateCode}};
    return HierarchyTables::entries(level, parents);
}

Choices voucherGroupChoices(Database& gConn, const AreaPath& village)
{
    return gConn.choices("SELECT GroupCode, Group_Name FROM tblMstGp WHERE "
                         + areaFilter(village, {}, FourthLevel::Cluster) + " ORDER BY Group_Name, GroupCode");
}

Workbook ShowDayBook(Database& gConn, const ReportRequest& request)
{
    enum Column { Narration = 6, CashDebit, CashCredit, CashBalance, BankDebit, BankCredit, BankBalance };

    Workbook workbook;
    Sheet& sheet = addVoucherSheet(workbook,
                                   {.name = "DayBook",
                                    .title = "Day Book ",
                                    .lastHeadRow = headRow + 1,
                                    .lastColumn = BankBalance,
                                    .columnWidth = 12,
                                    .narrationColumn = Narration,
                                    .narrationWidth = 23},
                                   request);
    sheet.setRow(headRow, 1, {"Date", "Meeting No.", "Voucher Type", "GL Code", "Member No.", "Narration"});
    sheet.range(headRow, CashDebit, headRow, CashBalance).merge().set("Cash");
    sheet.range(headRow, BankDebit, headRow, BankBalance).merge().set("Bank");
    sheet.setRow(headRow + 1, CashDebit, {"Dr", "Cr", "Balance", "Dr", "Cr", "Balance"});

    const QHash<QString, Money> opening = openingBalances(gConn, request, "ac_Code");
    Money cash = opening[cashAccount];
    Money bank = opening[bankAccount];
    int row = headRow + 2;
    sheet.setRow(row, Narration, {"Opening Balance", {}, {}, cash, {}, {}, bank});
    for (const Voucher& voucher : vouchersOf(gConn, request.period)) {
        sheet.setRow(
            ++row, 1,
            {voucher.date, voucher.meetingNo, voucher.type, voucher.account, voucher.memberCode, voucher.narration});
        const QString type = voucher.type.toUpper();
        sheet.setRow(row, CashDebit, post(type == u"C" ? voucher.amount : Money(), cash));
        sheet.setRow(row, BankDebit, post(type == u"B" ? voucher.amount : Money(), bank));
    }
    sheet.setRow(++row, Narration, {"Closing Balance", {}, {}, cash, {}, {}, bank});
    return workbook;
}

Workbook ShowGenLedger(Database& gConn, const ReportRequest& request)
{
    enum Column { AccountCode = 1, AccountName = 4, Narration, Debit, Credit, Balance };

    Workbook workbook;
    Sheet& sheet = addVoucherSheet(workbook,
                                   {.name = "GLedger",
                                    .title = "General Ledger ",
                                    .lastHeadRow = headRow,
                                    .lastColumn = Balance,
                                    .columnWidth = 15,
                                    .narrationColumn = Narration,
                                    .narrationWidth = 26},
                                   request);
    sheet.setRow(headRow, 1, {"Date", "Meeting No.", "Voucher Type", "Member No.", "Narration", "Dr", "Cr", "Balance"});
    // Centred as far as the day book's columns reach, which the ledger keeps the widths of.
    sheet.range(headRow, Balance + 1, headRow, 12).centre();

    const QHash<QString, Money> opening = openingBalances(gConn, request, "GLCode");
    std::map<QString, std::vector<Voucher>> vouchersByAccount;
    for (const Voucher& voucher : vouchersOf(gConn, request.period))
        vouchersByAccount[voucher.account].push_back(voucher);

    int row = 8;
    for (const Choice& account : gConn.choices("SELECT ac_code, ac_name FROM actab ORDER BY ac_name, ac_code")) {
        sheet.cell(row, AccountCode).set("GL Code : " + account.code).bold();
        sheet.cell(row, AccountName).set("GL Head : " + account.name).bold();
        sheet.range(row, AccountCode, row, Balance).fill(accountRowFill);

        const std::vector<Voucher>& vouchers = vouchersByAccount[account.code];
        Money balance = opening[account.code];
        if (!vouchers.empty())
            sheet.setRow(++row, Narration, {"Opening Balance", {}, {}, balance});
        for (const Voucher& voucher : vouchers) {
            sheet.setRow(++row, 1,
                         {voucher.date, voucher.meetingNo, voucher.type, voucher.memberCode, voucher.narration});
            sheet.setRow(row, Debit, post(voucher.amount, balance));
        }
        sheet.setRow(++row, Narration,
                     {vouchers.empty() ? "Opening / Closing Balance" : "Closing Balance", {}, {}, balance});
        row += 2;
    }
    return workbook;
}

} // namespace vittaram
