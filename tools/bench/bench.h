#pragma once

#include "sample/registry.h"
#include "sample/unattended_desktop.h"
#include "support/driver.h"
#include "support/test_installation.h"

namespace vittaram {

/// What a timing works with. The workareas are shared by all timings: one that writes puts things back.
class Bench
{
public:
    /// The district's books take a while to make, so they are kept in this folder from run to run.
    explicit Bench(QString keptFolder);

    /// 2,000 groups with 15 members and 60 meetings each.
    Context& district();
    /// 20 such groups.
    Context& village();
    /// A desktop on which a shown workbook is written to a file, as it would be for a user.
    Host host(Context& context) { return {context, m_desktop}; }
    void write(const Workbook& workbook) const;

    /// The median of some runs, in milliseconds. What is done after each run is not counted.
    static double time(const std::function<void()>& work, int runs = 3, const std::function<void()>& afterEach = {});
    /// Work to be timed beside other work, and what must be done before and after each run of it, which is not counted.
    struct Timed {
        std::function<void()> work;
        std::function<void()> before = [] {};
        std::function<void()> after = [] {};
    };
    struct TimesInTurn {
        /// The median of the measured work's runs, in milliseconds.
        double measured;
        /// The median of the ratios of each run of the measured work to the run of the yardstick beside it.
        double ratio;
        /// The median of the yardstick's runs, in milliseconds.
        double yardstick;
    };
    /// Runs the measured work and its yardstick in turn, each first in every other pair, after an uncounted run of
    /// each that fills the caches that later runs find filled, unless the work is too large for caches to count. A slow
    /// spell of some seconds, in which a shared machine can take three quarters as long again over the same work, slows
    /// both runs of a pair alike; runs of one taken after all runs of the other can meet it alone.
    static TimesInTurn timeInTurn(const Timed& measured, const Timed& yardstick, int runs, bool warmingUp = true);
    /// What one pass over all member rows of the district's meetings takes: the yardstick of whole-workarea work.
    /// It is printed on a line of its own when first measured.
    double scanTime();

    /// Prints a line of the table, the note at its end.
    void report(const QString& what, double measured, double target, const QString& unit = "ms",
                const QString& note = {});
    /// Times whole-workarea work as the scan is timed and prints a line of the table, with the scans that it took.
    void reportInScans(const QString& what, const std::function<void()>& work, double scansAllowed);
    bool allMet() const { return m_allMet && m_desktop.failures.isEmpty(); }
    QStringList failures() const { return m_desktop.failures; }

private:
    /// The quickest of some runs, in milliseconds: the work's own time, with the least of what else the machine did
    /// meanwhile, so that the ratio of two such times holds from run to run.
    static double best(const std::function<void()>& work, int runs);
    static double median(std::vector<double> values);
    static std::vector<double> sortedTimes(const std::function<void()>& work, int runs,
                                           const std::function<void()>& afterEach = {});
    /// One pass over all member rows of the district's meetings, timed.
    double scanOnce();
    static void print(const QString& what, double measured, const QString& unit, const QString& verdict = {});

    QString m_keptFolder;
    std::unique_ptr<TestInstallation> m_district;
    std::unique_ptr<TestInstallation> m_village;
    UnattendedDesktop m_desktop;
    std::optional<double> m_scanTime;
    bool m_allMet = true;
};

/// The most memory that the program holds from its making on, where the system tells it. What was freed before is
/// given back to the system first, so that only what is held counts.
class PeakMemory
{
public:
    PeakMemory();
    /// In megabytes.
    std::optional<double> megabytes() const;

private:
    bool m_isReset;
};

/// const Timing opening("groups", [](Bench& bench) { bench.report("Open the register", bench.time(...), 300); });
using Timing = Registered<Bench>;

} // namespace vittaram
