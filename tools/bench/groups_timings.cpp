#include "bench/bench.h"
#include "groups/screens/group_register_screen.h"

#include <QApplication>

namespace vittaram {

namespace {

const Timing groups("groups", [](Bench& bench) {
    UnattendedDesktop desktop;
    std::unique_ptr<frmMasterGroup> screen;
    const auto open = [&] {
        screen = std::make_unique<frmMasterGroup>(Host{bench.district(), desktop});
        screen->load();
        present(*screen);
    };
    const auto painted = [](const std::function<void()>& work, const std::function<void()>& afterEach = {}) {
        return Bench::time(
            [&work] {
                work();
                QApplication::processEvents();
            },
            3, afterEach);
    };
    bench.district();
    // A user opens the register after closing the one before, so closing is not part of opening.
    bench.report("Open the group register", painted(open, [&] { screen.reset(); }), 150);
    open();

    int row = 0;
    bench.report("Click on a group", painted([&] { clickCell(*screen, "grdgroup", ++row); }), 100);

    // Every sample name holds these letters, so each key lists all groups again.
    desktop.onScreen = [&](QDialog& search) {
        QString keys = "GHS";
        bench.report("A key in the name search", painted([&] {
                         typeKeys(search, keys.back());
                         keys.chop(1);
                     }),
                     30);
    };
    click(*screen, "mnuFindGroup");
});

} // namespace

} // namespace vittaram
