#include "gallery/gallery.h"
#include "meetings/screens/generation_screen.h"
#include "meetings/screens/repair_screens.h"

namespace vittaram {

namespace {

const Scene generation("meetings-generation", [](Gallery& gallery) {
    gallery.show<frmMtgGenerate>(1);

    gallery.db().run("DELETE FROM dtMtg WHERE GroupCode = 2");
    const auto first = gallery.open<frmMtgGenerate>(2);
    type(*first, "txtMtgNo", "0");
    gallery.picture(*first, "opening");
});

const Scene repairs("meetings-repairs", [](Gallery& gallery) {
    gallery.db().run("DELETE FROM dtMtgDetLoanTxn WHERE GroupCode = 1 AND MtgDate > '2024-05-01'");
    gallery.show<frmLoanFix>();
    gallery.show<FormUpdateMtgTxnTbl>();
    gallery.show<frmUpdateMissingMtg>();
});

} // namespace

} // namespace vittaram
