#include "bench/bench.h"
#include "core/files.h"
#include "workarea/workarea_files.h"

namespace vittaram {

namespace {

const Timing backingUp("workarea", [](Bench& bench) {
    Context& context = bench.district();
    const QTemporaryDir folder;
    const QString target = folder.filePath("backup.vrd");
    const double copy = Bench::time([&] { copyFile(context.gConn.path(), target); });
    const double checked = Bench::time([&] { backUpWorkarea(context, target); });
    bench.report("Back up the district's workarea, checked before and after", checked, 12000);
    bench.report("  against a copy without the checks", checked / copy, 10, "x");
});

} // namespace

} // namespace vittaram
