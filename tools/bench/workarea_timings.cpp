#include "bench/bench.h"
#include "core/files.h"
#include "workarea/workarea_files.h"

namespace vittaram {

namespace {

const Timing backingUp("workarea", [](Bench& bench) {
    Context& context = bench.district();
    const QTemporaryDir folder;
    const QString target = folder.filePath("backup.vrd");
    constexpr int runs = 3;
    const Bench::TimesInTurn checked = Bench::timeInTurn(
        {[&] { backUpWorkarea(context, target); }}, {[&] { copyFile(context.gConn.path(), target); }}, runs, false);
    bench.report("Back up the district's workarea, checked before and after", checked.measured, 12000);
    bench.report("  against a copy without the checks", checked.ratio, 10, "x");
});

} // namespace

} // namespace vittaram
