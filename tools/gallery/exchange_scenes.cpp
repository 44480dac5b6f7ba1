#include "exchange/screens/export_file_import_screen.h"
#include "exchange/screens/export_screen.h"
#include "exchange/screens/farmer_import_screen.h"
#include "exchange/screens/online_import_screen.h"
#include "gallery/gallery.h"

namespace vittaram {

namespace {

const Scene exchange("exchange", [](Gallery& gallery) {
    gallery.show<frmExportData>();
    gallery.show<frmImportData>();
    gallery.show<frmImportOnlineData>();
    gallery.show<frmImportOData>();

    gallery.context().gClientID = 1;
    gallery.picture(*gallery.open<frmExportData>(), "client1");
    gallery.context().gClientID = 3;
    gallery.picture(*gallery.open<frmImportOData>(), "client3");
});

} // namespace

} // namespace vittaram
