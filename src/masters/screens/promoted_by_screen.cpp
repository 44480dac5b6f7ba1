#include "masters/screens/promoted_by_screen.h"

#include "data/text_limits.h"

namespace vittaram {

frmMasterPromotedBy::frmMasterPromotedBy(const Host& host)
    : MasterScreen(host, {"frmMasterPromotedBy", "Promoted By", "Promoted By", "fgProMotedBy"}, promotingAgencyTable)
{
    txtID->setLimit(textLimit(promotingAgencyTable.name, "AgencyCode"));
    txtName->setLimit(textLimit(promotingAgencyTable.name, "AgencyName"));
    cmbType->fill({{"P", "Project"}, {"S", "Society"}, {"N", "NGO"}, {"O", "Other"}});

    m_fields = {{"AgencyCode", txtID, "Please Enter ID", true},
                {"AgencyName", txtName, "Please Enter Agency Name"},
                {"AgencyName_Lang", txtName_Lang},
                {"Type", cmbType, "Please Select Type"}};
    m_manners = {.added = "Record Saved Successfully",
                 .modified = "Record Modified.",
                 .duplicate = {"The Agency already exits"},
                 .emptyListStartsNewRow = false,
                 .asksBeforeDroppingNewRow = false};
    m_grid->setColumns({listColumn("ID", 40, "AgencyCode"), listColumn(" Agency Name", 190, "AgencyName"),
                        listColumn("Agency Hindi", 160, "AgencyName_Lang")});
    setEntryLines({{"Category ID", txtID}, {"Category", txtName}, {"(in Hindi)", txtName_Lang}, {"Type", cmbType}});
}

} // namespace vittaram
