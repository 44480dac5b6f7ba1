#include "bench/bench.h"
#include "meetings/generation.h"
#include "meetings/screens/repair_screens.h"

namespace vittaram {

namespace {

constexpr int groupCode = 7;

/// The group's next meeting, generated, and taken back after each run.
Bench::Timed generation(Context& context)
{
    const NewMeeting meeting = proposeMeeting(groupMeetings(context.gConn, groupCode), context.clock.today());
    return {.work = [&context, meeting] { GenerateMeeting(context, groupCode, meeting); },
            .after =
                [&context, number = meeting.number] {
                    for (const char* table :
                         {"dtMtg", "dtMtgDet", "dtMtgDetLoanTxn", "dtLoanGpTxn", "Financial_Transactions"})
                        context.gConn.run(QString("DELETE FROM %1 WHERE GroupCode = ? AND MtgNo = ?").arg(table),
                                          groupCode, number);
                }};
}

const Timing generating("meetings-generation", [](Bench& bench) {
    constexpr int runs = 15;
    const Bench::TimesInTurn times = Bench::timeInTurn(generation(bench.district()), generation(bench.village()), runs);
    bench.report("Generate a meeting", times.measured, 50);
    bench.report("  against a workarea of 20 groups", times.ratio, 1.5, "x");
});

const Timing repairs("meetings-repairs", [](Bench& bench) {
    const Host host = bench.host(bench.district());
    const auto list = [&] { frmLoanFix(host).load(); };
    bench.reportInScans("Loan Fix lists its loans", list, 3);
});

} // namespace

} // namespace vittaram
