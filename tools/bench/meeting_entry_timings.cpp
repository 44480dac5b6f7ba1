#include "bench/bench.h"

#include "meetings/entry/screens/meeting_screen.h"

namespace vittaram {
namespace {

constexpr int runs = 9;

struct EntryTimes {
    double opening;
    double posting;
};

EntryTimes timeEntry(Bench& bench, Context& context)
{
    Database& gConn = context.gConn;
    const int group = gConn.scalar<int>("SELECT max(GroupCode) FROM dtMtg");
    const int number = latestEnteredMeeting(gConn, group).value();
    context.gGroupCode = group;

    std::unique_ptr<frmGpMeeting> screen;
    const auto open = [&] {
        screen = std::make_unique<frmGpMeeting>(bench.host(context));
        screen->load();
        screen->grab();
    };
    const double opening = Bench::time(open, runs, [&] {
        screen.reset();
        endEditing(gConn, group, number);
    });

    // Each posting has something to write, and is taken back by the next.
    MeetingBook book(gConn, context.clock, group, number);
    const auto postWith = [&book](Money more) {
        for (MeetingMember& member : book.meeting().members)
            member.voluntary += more;
        book.post();
    };
    return {opening, Bench::time([&] { postWith(1_rs); }, runs, [&] { postWith(-1_rs); })};
}

const Timing entry("meeting-entry", [](Bench& bench) {
    const EntryTimes village = timeEntry(bench, bench.village());
    const EntryTimes district = timeEntry(bench, bench.district());
    bench.report("Open a meeting", district.opening, 150);
    bench.report("Open a meeting, against 20 groups", district.opening / village.opening, 1.5, "x");
    bench.report("Post a meeting", district.posting, 50);
    bench.report("Post a meeting, against 20 groups", district.posting / village.posting, 1.5, "x");
});

} // namespace
} // namespace vittaram
