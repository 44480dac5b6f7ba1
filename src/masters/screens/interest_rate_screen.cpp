#include "masters/screens/interest_rate_screen.h"

namespace vittaram {

frmMasterRateofInterest::frmMasterRateofInterest(const Host& host)
    : MasterScreen(host, {"frmMasterRateofInterest", "Rate of Interest", "Interest Rate", "fgInstRate"},
                   savingsRateTable)
{
    m_fields = {{"c_rate_on_savings", txtcrate, "Please Enter C_Rate_of_Savings", true},
                {"v_rate_on_savings", txtvrate, "Please Enter V_Rate_of_Savings"}};
    m_manners = {.duplicate = notice("This  Purpose Already Exists"),
                 .focusOnDuplicate = txtvrate,
                 .emptyListStartsNewRow = false,
                 .deletes = true};
    m_grid->setColumns({listColumn("C Rate of Saving", 130, "c_rate_on_savings", alignAmount),
                        listColumn("V Rate of Saving", 130, "v_rate_on_savings", alignAmount),
                        listColumn("status", 80, "status", alignCentre)});
    setEntryLines({{"Compulsory Rate Saving", txtcrate}, {"Voluntary Rate Saving", txtvrate}});
}

void frmMasterRateofInterest::showRow(const Row& row)
{
    MasterScreen::showRow(row);
    txtvrate->setEnabled(true);
}

void frmMasterRateofInterest::clearFields(bool forNewRow)
{
    MasterScreen::clearFields(forNewRow);
    txtvrate->setEnabled(forNewRow);
}

} // namespace vittaram
