#include "gallery/gallery.h"
#include "masters/screens/accountant_screen.h"
#include "masters/screens/accounting_period_screen.h"
#include "masters/screens/area_browser.h"
#include "masters/screens/chart_of_accounts_screen.h"
#include "masters/screens/incharge_screen.h"
#include "masters/screens/interest_rate_screen.h"
#include "masters/screens/loan_product_screen.h"
#include "masters/screens/lookup_screens.h"
#include "masters/screens/promoted_by_screen.h"
#include "masters/screens/village_move_screen.h"

namespace vittaram {

namespace {

const Scene hierarchy("masters-hierarchy", [](Gallery& gallery) {
    const auto browser = gallery.open<frmMastAdmDiv>();
    gallery.picture(*browser);
    for (const char* grid : {"DataGrid2", "DataGrid3", "DataGrid4", "DataGrid5"})
        doubleClickCell(*browser, grid, 0);
    gallery.show<frmVillageClusterisation>();
});

const Scene lists("masters-lists", [](Gallery& gallery) {
    gallery.show<frmMasterSocialCat>();
    gallery.show<frmMasterFundingAgencyNm>();
    gallery.show<frmMasterFSource>();
    gallery.show<frmMasterLoanPurpose>();
    gallery.show<frmMasterRateofInterest>();
    gallery.show<frmMasterLoanProduct>();
    gallery.show<frmMasterPromotedBy>();
    gallery.show<frmMasterAccChart>();
    gallery.show<frmMasterAccPeriod>();
    gallery.show<frmMasterIncharge>();
    gallery.show<frmAccountant>();
});

} // namespace

} // namespace vittaram
