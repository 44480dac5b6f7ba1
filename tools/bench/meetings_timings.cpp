#include "bench/bench.h"
#include "meetings/generation.h"
#include "meetings/screens/repair_screens.h"

namespace vittaram {

namespace {

double generationTime(Context& context)
{
    constexpr int groupCode = 7;
    const NewMeeting meeting = proposeMeeting(groupMeetings(context.gConn, groupCode), context.clock.today());
    const auto takeBack = [&] {
        for (const char* table : {"dtMtg", "dtMtgDet", "dtMtgDetLoanTxn", "dtLoanGpTxn", "Financial_Transactions"})
            context.gConn.run(QString("DELETE FROM %1 WHERE GroupCode = ? AND MtgNo = ?").arg(table), groupCode,
                              meeting.number);
    };
    return Bench::time([&] { GenerateMeeting(context, groupCode, meeting); }, 15, takeBack);
}

const Timing generation("meetings-generation", [](Bench& bench) {
    const double inDistrict = generationTime(bench.district());
    bench.report("Generate a meeting", inDistrict, 50);
    bench.report("  against a workarea of 20 groups", inDistrict / generationTime(bench.village()), 1.5, "x");
});

const Timing repairs("meetings-repairs", [](Bench& bench) {
    const Host host = bench.host(bench.district());
    const auto list = [&] { frmLoanFix(host).load(); };
    bench.reportInScans("Loan Fix lists its loans", list, 3);
});

} // namespace

} // namespace vittaram
