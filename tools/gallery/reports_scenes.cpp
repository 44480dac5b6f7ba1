#include "gallery/gallery.h"
#include "reports/screens/reports_screen.h"

namespace vittaram {

namespace {

void chooseFirstVillage(frmReports& screen)
{
    for (const char* next : {"cmbDistNext", "cmdBlockNext", "cmdPanchayatNext", "cmdVillageNext"})
        click(screen, next);
}

const Scene filters("reports-screen", [](Gallery& gallery) {
    const auto screen = gallery.open<frmReports>();
    gallery.picture(*screen);
    chooseFirstVillage(*screen);
    for (const char* option : {"opCumSaving", "OpGradingStatus"}) {
        click(*screen, option);
        gallery.picture(*screen, option);
    }
});

/// Every report on offer, over the last two years: of the whole state, or of the first group where it needs one.
const Scene sheets("reports-sheets", [](Gallery& gallery) {
    for (const ReportSection& section : reportSections()) {
        for (const ReportOption& option : section.options) {
            const auto screen = gallery.open<frmReports>();
            control<DatePicker>(*screen, "dtFrom").setDate(gallery.context().clock.today().addYears(-2));
            if (option.group == ReportOption::GroupFilter::OneGroup)
                chooseFirstVillage(*screen);
            click(*screen, option.name);
            gallery.report(*screen, "cmdReport");
        }
    }
});

} // namespace

} // namespace vittaram
