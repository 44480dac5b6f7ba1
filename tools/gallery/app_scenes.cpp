#include "app/application.h"
#include "app/contact_screen.h"
#include "gallery/gallery.h"
#include "workarea/saved_selection.h"
#include "workarea/screens/colours_screen.h"
#include "workarea/screens/users_screen.h"
#include "workarea/screens/workarea_screens.h"
#include "workarea/workarea_files.h"

namespace vittaram {

namespace {

const AreaPath firstVillage{"20", "05", "01", "01", "101"};

const Scene start("app-start", [](Gallery& gallery) {
    saveClusterSelection(gallery.context(), firstVillage, 1);
    Application application(gallery.context(), gallery.host().desktop);
    application.Main();
    gallery.picture(application.login());
    type(application.login(), "txtPassword", TestInstallation::adminPassword);
    click(application.login(), "cmdLogin");

    frmMain& window = application.mainWindow();
    for (const QString client : {"1", "2", "3"}) {
        gallery.context().gClientImage = "client" + client + ".svg";
        window.showOpenWorkarea();
        gallery.picture(window, "client " + client);
    }
    window.OpenGroupSelection();
    gallery.show<frmContactUs>();
});

const Scene users("app-users", [](Gallery& gallery) {
    saveUser(gallery.context(), {"asha", 3, firstVillage}, "secret");
    const auto screen = gallery.open<frmUsers>();
    gallery.picture(*screen);
    clickCell(*screen, "grdUser", 1);
    gallery.picture(*screen, "cluster user");
    gallery.show<frmMstColors>();
});

const Scene workareas("app-workareas", [](Gallery& gallery) {
    for (const char* name : {"005_001_Haripur", "005_001_Jamuna", "005_002_Lalganj"})
        addWorkarea(gallery.context(), name);
    const auto pictureLayouts = [&](Screen& screen) {
        gallery.picture(screen);
        click(screen, "mnuAddWorkarea");
        gallery.picture(screen, "add");
        click(screen, "mnuDelWorkarea");
        gallery.picture(screen, "delete");
    };
    pictureLayouts(*gallery.open<frmSelectWorkarea>());
    pictureLayouts(*gallery.open<frmWorkarea>([] {}));
});

} // namespace

} // namespace vittaram
