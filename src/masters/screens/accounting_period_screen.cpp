#include "masters/screens/accounting_period_screen.h"

namespace vittaram {

frmMasterAccPeriod::frmMasterAccPeriod(const Host& host)
    : MasterScreen(host, {"frmMasterAccPeriod", "Accounting Period", "Accounting Period", "fgAccPeriod"},
                   accountingPeriodTable)
{
    m_manners = {.saveQuestion = "Are you sure you  want to save new accounting period??", .deletes = true};
    m_firstControl = dtpSdate;
    m_selected->addButton(rbtYes);
    m_selected->addButton(rbtNo);

    const auto dateIn = [this](const char* column) {
        return [this, column](const Row& row) { return context().shortDate(row.date(column)); };
    };
    m_grid->setColumns({listColumn("ID", 40, "ID"),
                        {"Start Date(dd/mm/yy)", 152, dateIn("Start")},
                        {"End Date(dd/mm/yy)", 147, dateIn("End")}});
    setEntryLines({{"Start Date", dtpSdate}, {"End Date", dtpEDate}, {"Selected", row(rbtYes, rbtNo, stretch)}});
}

void frmMasterAccPeriod::showRow(const Row& row)
{
    MasterScreen::showRow(row);
    dtpSdate->setEnabled(false);
    dtpSdate->setDate(row.date("Start"));
    dtpEDate->setDate(row.date("End"));
    (row.flag("Selected") ? rbtYes : rbtNo)->setChecked(true);
}

void frmMasterAccPeriod::clearFields(bool forNewRow)
{
    MasterScreen::clearFields(forNewRow);
    dtpSdate->setEnabled(true);
    dtpSdate->setDate(context().clock.today());
    dtpEDate->setDate(context().clock.today());

    // An exclusive group does not let its last choice go.
    m_selected->setExclusive(false);
    rbtYes->setChecked(false);
    rbtNo->setChecked(false);
    m_selected->setExclusive(true);
}

bool frmMasterAccPeriod::passesChecks()
{
    return passes({{nullptr, dtpSdate->date() <= dtpEDate->date(), "Please StartDate Cannot be Greater Than EndDate"},
                   {rbtYes, m_selected->checkedButton() != nullptr, "Please Check Yes/No"}},
                  "Message..");
}

Fields frmMasterAccPeriod::enteredFields() const
{
    Fields fields = MasterScreen::enteredFields();
    fields.insert(fields.end(),
                  {{"Start", dtpSdate->date()}, {"End", dtpEDate->date()}, {"Selected", rbtYes->isChecked()}});
    return fields;
}

} // namespace vittaram
