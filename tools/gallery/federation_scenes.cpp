#include "federation/screens/federation_screen.h"
#include "gallery/gallery.h"

namespace vittaram {

namespace {

const Scene federation("federation", [](Gallery& gallery) {
    gallery.show<frmFederation>(FederationLevel::VDC);

    const FederationLevel level = FederationLevel::Federation;
    addFederation(gallery.db(), {{}, level, "F01", "Mahila Sangam", AreaLevel::Panchayat, {"20", "05", "01", "01"}});
    const auto screen = gallery.open<frmFederation>(level);
    click(*screen, "cmdMoveRight");
    clickCell(*screen, "GridFedSHG", 0);
    click(*screen, "MoveMemright");
    gallery.picture(*screen, "filled");
});

} // namespace

} // namespace vittaram
