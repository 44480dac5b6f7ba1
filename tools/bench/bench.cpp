#include "bench/bench.h"

#include "core/files.h"
#include "sample/sample.h"
#include "sheet/xlsx_writer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <limits>

#include <malloc.h>

namespace vittaram {

Bench::Bench(QString keptFolder)
    : m_keptFolder(std::move(keptFolder))
{
    m_desktop.onWorkbook = [this](const Workbook& workbook, const QString&) { write(workbook); };
}

Context& Bench::district()
{
    if (m_district)
        return m_district->context();

    m_district = std::make_unique<TestInstallation>();
    Context& context = m_district->context();
    const ProgramFolder kept(m_keptFolder);
    if (!m_keptFolder.isEmpty() && QFile::exists(kept.controlDatabase())) {
        copyBooks(kept, context);
    } else {
        fillSample(context, districtSize);
        if (!m_keptFolder.isEmpty())
            copyBookFiles(context.folder, kept);
    }
    return context;
}

Context& Bench::village()
{
    if (!m_village) {
        m_village = std::make_unique<TestInstallation>();
        fillSample(m_village->context(), {20, districtSize.membersPerGroup, districtSize.meetingsPerGroup});
    }
    return m_village->context();
}

void Bench::write(const Workbook& workbook) const
{
    const QTemporaryDir folder;
    writeXlsx(workbook, folder.filePath("report.xlsx"));
}

std::vector<double> Bench::sortedTimes(const std::function<void()>& work, int runs,
                                       const std::function<void()>& afterEach)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (afterEach)
            afterEach();
    }
    std::ranges::sort(times);
    return times;
}

double Bench::time(const std::function<void()>& work, int runs, const std::function<void()>& afterEach)
{
    return median(sortedTimes(work, runs, afterEach));
}

Bench::TimesInTurn Bench::timeInTurn(const Timed& measured, const Timed& yardstick, int runs, bool warmingUp)
{
    // Each side is set up just before its run and cleared up just after it, so that neither's run meets what the
    // other holds: a workarea that the other has opened counts in no memory line of this one.
    const auto once = [](const Timed& timed) {
        timed.before();
        const double time = best(timed.work, 1);
        timed.after();
        return time;
    };
    std::vector<double> times;
    std::vector<double> yardsticks;
    std::vector<double> ratios;
    for (int run = warmingUp ? -1 : 0; run < runs; ++run) {
        double measuredTime = 0;
        double yardstickTime = 0;
        if (run % 2 == 0) {
            measuredTime = once(measured);
            yardstickTime = once(yardstick);
        } else {
            yardstickTime = once(yardstick);
            measuredTime = once(measured);
        }
        if (run >= 0) {
            times.push_back(measuredTime);
            yardsticks.push_back(yardstickTime);
            ratios.push_back(measuredTime / yardstickTime);
        }
    }
    return {median(std::move(times)), median(std::move(ratios)), median(std::move(yardsticks))};
}

double Bench::median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double Bench::best(const std::function<void()>& work, int runs)
{
    return sortedTimes(work, runs).front();
}

double Bench::scanOnce()
{
    Database& gConn = district().gConn;
    return best([&] { gConn.scalar<Money>("SELECT sum(Sav_Comp) FROM dtMtgDet NOT INDEXED"); }, 1);
}

double Bench::scanTime()
{
    if (!m_scanTime) {
        constexpr int runs = 5;
        m_scanTime = best([&] { scanOnce(); }, runs);
        print("One scan of all member rows of the district's meetings", *m_scanTime, "ms");
    }
    return *m_scanTime;
}

void Bench::report(const QString& what, double measured, double target, const QString& unit, const QString& note)
{
    const bool met = measured <= target;
    m_allMet = m_allMet && met;
    const QString verdict = met ? "ok" : "MISSED";
    print(what, measured, unit,
          QString("  target %1  %2")
              .arg(target, 8, 'f', 1)
              .arg(note.isEmpty() ? verdict : verdict.leftJustified(8) + note));
}

void Bench::reportInScans(const QString& what, const std::function<void()>& work, double scansAllowed)
{
    // A scan between the work's runs shares what else the machine did meanwhile, so that a slow spell of some seconds
    // slows both and leaves their ratio as it is.
    constexpr int runs = 3;
    scanTime();
    double measured = std::numeric_limits<double>::infinity();
    double scan = measured;
    for (int run = 0; run < runs; ++run) {
        measured = std::min(measured, best(work, 1));
        scan = std::min(scan, scanOnce());
    }
    report(what, measured, scansAllowed * scan, "ms",
           QString("  %1 of %2 scans").arg(measured / scan, 0, 'f', 2).arg(scansAllowed, 0, 'f', 2));
}

PeakMemory::PeakMemory()
{
    malloc_trim(0);
    QFile reset("/proc/self/clear_refs");
    m_isReset = reset.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && reset.write("5") == 1;
}

std::optional<double> PeakMemory::megabytes() const
{
    if (!m_isReset)
        return {};
    const QString peak = QString::fromUtf8(readFile("/proc/self/status")).section("VmHWM:", 1).section("kB", 0, 0);
    return peak.toDouble() / 1024;
}

void Bench::print(const QString& what, double measured, const QString& unit, const QString& verdict)
{
    QTextStream(stdout) << QString("%1 %2 %3%4\n").arg(what, -64).arg(measured, 9, 'f', 1).arg(unit, -2).arg(verdict);
}

} // namespace vittaram
