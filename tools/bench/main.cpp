#include "bench/bench.h"
#include "ui/style.h"

#include <QApplication>
#include <QTextStream>

using namespace vittaram;

// usage: vittaram-bench [TIMING-PREFIX [REPORT-PREFIX]]
// With VITTARAM_BENCH_BOOKS set, the district's books are kept in that folder for the next run.
int main(int argc, char** argv)
{
    useVirtualDisplay();
    QApplication application(argc, argv);
    applyStyle(application);

    Bench bench(qEnvironmentVariable("VITTARAM_BENCH_BOOKS"));
    try {
        for (const auto& [name, timing] : Timing::all()) {
            if (name.startsWith(QApplication::arguments().value(1)))
                timing(bench);
        }
    } catch (const std::exception& error) {
        QTextStream(stderr) << error.what() << '\n';
        return 2;
    }
    for (const QString& failure : bench.failures())
        QTextStream(stderr) << failure << '\n';
    return bench.allMet() ? 0 : 1;
}
