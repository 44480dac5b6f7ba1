#include "bench/bench.h"

namespace vittaram {

namespace {

const Timing largeSheet("sheet", [](Bench& bench) {
    const double time = Bench::time([&] {
        Workbook workbook;
        Sheet& sheet = workbook.addSheet();
        for (int row = 1; row <= 30'000; ++row) {
            sheet.set(row, 1, QString("Member %1").arg(row));
            for (int column = 2; column < 12; ++column)
                sheet.set(row, column, row * 0.25 + column);
            sheet.set(row, 12, Formula::sum(row, 2, row, 11));
        }
        sheet.columns(1, 12).format(NumberFormat::TwoDecimals).autoFit();
        bench.write(workbook);
    });
    bench.report("Write 30,000 rows of 12 cells", time, 2000);
});

} // namespace

} // namespace vittaram
