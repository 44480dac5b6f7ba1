#include "bench/bench.h"
#include "reports/accounting/report_run.h"
#include "reports/layout/area_query.h"

namespace vittaram {

namespace {

constexpr double statementTarget = 200;

/// Every statement of one group for the last whole financial year, built and written to a file.
const Timing statements("accounting", [](Bench& bench) {
    Database& db = bench.district().gConn;
    ReportRequest request(bench.district());
    const ReportPlace place = placeOf(areaRows(db, request.area).next().value());
    request.area = place.codes;
    request.groupCode = place.groupCode;
    request.period = Period::financialYear(request.today.year() - 1);

    const auto measure = [&](const QString& name, const std::function<Workbook()>& build) {
        bench.report(name + ", one group", Bench::time([&] { bench.write(build()); }), statementTarget);
    };
    const auto ofGroup = [&](GroupStatement statement) {
        return [&, statement] { return statementsOfGroups(db, request, groupsToReport(db, request), statement); };
    };
    measure("Trial balance", ofGroup(RptTrialBalance));
    measure("Cash book", ofGroup(RptCashBook));
    measure("Bank book", ofGroup(RptBankBook));
    measure("Member balance", ofGroup(RptMemberBalance));
    measure("Member passbook", ofGroup(RptMemberPassbook));
    measure("Balance sheet", [&] { return RptBalanceSheet(db, request); });
    measure("Cash ledger", [&] { return RptGenLedgerCash(db, request).value(); });
    measure("Bank ledger", [&] { return RptGenLedgerBank(db, request).value(); });
});

} // namespace

} // namespace vittaram
