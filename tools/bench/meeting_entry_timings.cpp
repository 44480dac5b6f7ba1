#include "bench/bench.h"

#include "meetings/entry/screens/meeting_screen.h"

namespace vittaram {
namespace {

constexpr int runs = 9;

/// The latest meeting of a workarea's last group, opened on its screen and posted, each run taken back after it.
class MeetingEntry
{
public:
    MeetingEntry(Bench& bench, Context& context)
        : m_bench(bench)
        , m_context(context)
        , m_group(context.gConn.scalar<int>("SELECT max(GroupCode) FROM dtMtg"))
        , m_number(latestEnteredMeeting(context.gConn, m_group).value())
    {
        context.gGroupCode = m_group;
    }

    Bench::Timed opening()
    {
        return {.work =
                    [this] {
                        m_screen = std::make_unique<frmGpMeeting>(m_bench.host(m_context));
                        m_screen->load();
                        m_screen->grab();
                    },
                .after =
                    [this] {
                        m_screen.reset();
                        endEditing(m_context.gConn, m_group, m_number);
                    }};
    }

    /// Each posting has something to write, and is taken back by the next.
    Bench::Timed posting()
    {
        if (!m_book)
            m_book.emplace(m_context.gConn, m_context.clock, m_group, m_number);
        return {.work = [this] { postWith(1_rs); }, .after = [this] { postWith(-1_rs); }};
    }

private:
    void postWith(Money more)
    {
        for (MeetingMember& member : m_book->meeting().members)
            member.voluntary += more;
        m_book->post();
    }

    Bench& m_bench;
    Context& m_context;
    const int m_group;
    const int m_number;
    std::unique_ptr<frmGpMeeting> m_screen;
    std::optional<MeetingBook> m_book;
};

const Timing entry("meeting-entry", [](Bench& bench) {
    MeetingEntry village(bench, bench.village());
    MeetingEntry district(bench, bench.district());
    const Bench::TimesInTurn opening = Bench::timeInTurn(district.opening(), village.opening(), runs);
    const Bench::TimesInTurn posting = Bench::timeInTurn(district.posting(), village.posting(), runs);
    bench.report("Open a meeting", opening.measured, 150);
    bench.report("Open a meeting, against 20 groups", opening.ratio, 1.5, "x");
    bench.report("Post a meeting", posting.measured, 50);
    bench.report("Post a meeting, against 20 groups", posting.ratio, 1.5, "x");
});

} // namespace
} // namespace vittaram
