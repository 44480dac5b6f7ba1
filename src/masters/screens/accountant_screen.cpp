#include "masters/screens/accountant_screen.h"

#include "core/numbers.h"
#include "ui/style.h"

namespace vittaram {

frmAccountant::frmAccountant(const Host& host)
    : Screen(host, "frmAccountant", "frmAccountant")
{
    GridAccountant->setColumns({{"Accountant Code", 0, [](const auto& row) { return Value(row.code).toText(); }},
                                {"Accountant Name", 220, &VillageAccountant::name}});
    txtAccountantAge->setLimit(2);
    cmbEdu->setCanBeEmpty();
    setLook(btnSave, Look::Primary);
    markWriting({btnAddNew, btnSave, btnDelete});

    QGridLayout* entry = form(
        {{requiredLabel("Name"), txtAccountantNm}, {requiredLabel("Age"), txtAccountantAge}, {"Education", cmbEdu}});
    setBody(column(heading("Accountant Registration"), m_areas,
                   row(grow(GridAccountant),
                       grow(box({}, column(entry, stretch, table({{btnAddNew, btnSave}, {btnDelete, btnClose}})))))));

    onChange(m_areas, &frmAccountant::RefreshAccountantGrid);
    on(GridAccountant, &Grid::rowChosen, &frmAccountant::GridAccountant_Click);
    onClick(btnAddNew, &frmAccountant::btnAddNew_Click);
    onClick(btnSave, &frmAccountant::btnSave_Click);
    onClick(btnDelete, &frmAccountant::btnDelete_Click);
}

void frmAccountant::Form_Load()
{
    const Context& run = context();
    FillDataCombo(cmbEdu, accountantEducations(context()));
    m_areas->load({{}, run.gSelDistrictCode, run.gSelBlockCode, run.gSelPanchayatCode, run.gSelVillageCode});
}

void frmAccountant::FillDistrictCombo()
{
    PickList* districts = m_areas->list(AreaLevel::District);
    FillDataCombo(districts, accountantDistricts(context()));
    districts->chooseFirst();
}

void frmAccountant::RefreshAccountantGrid()
{
    GridAccountant->setRecords(villageAccountants(context().gConn, m_areas->codes()));
    GridAccountant->setCurrentRow(0);
    GridAccountant_Click();
}

void frmAccountant::GridAccountant_Click()
{
    showAccountant(GridAccountant->currentRecord());
}

void frmAccountant::btnAddNew_Click()
{
    showAccountant(VillageAccountant());
    focusOn(txtAccountantNm);
}

void frmAccountant::btnSave_Click()
{
    const int age = leadingInteger(txtAccountantAge->text());
    PickList* village = m_areas->list(AreaLevel::Village);
    if (!passesMarking({txtAccountantNm, !txtAccountantNm->text().isEmpty(), "Pls Enter Accountant Name"}, "Message",
                       Icon::Information)
        || !passesMarking({txtAccountantAge, isAccountantAge(age), "Please enter valid age"}, applicationTitle,
                          Icon::None)
        || !passes({{nullptr, m_shown.has_value(), "Pls click on Add New first"},
                    {village, village->hasChoice(), "Please Select Village "}}))
        return;

    const VillageAccountant entered{m_shown->code, txtAccountantNm->text(), age, cmbEdu->code()};
    if (saveAccountant(context(), m_areas->codes(), entered))
        inform(entered.code ? "Record modified successfully " : "Record saved successfully ");
    RefreshAccountantGrid();
}

void frmAccountant::btnDelete_Click()
{
    const std::optional<VillageAccountant> accountant = GridAccountant->currentRecord();
    if (accountant && passes(refuseAccountantDeletion(context().gConn, m_areas->codes()))
        && confirm("Are you sure to delete " + accountant->name + " ?", "Message", Icon::None)) {
        deleteAccountant(context().gConn, m_areas->codes(), accountant->code.value());
        inform("Record Delete Succesfully ");
    }
    RefreshAccountantGrid();
}

void frmAccountant::showAccountant(const std::optional<VillageAccountant>& accountant)
{
    m_shown = accountant;
    const VillageAccountant shown = accountant.value_or(VillageAccountant());
    txtAccountantNm->setText(shown.name);
    txtAccountantAge->setText(Value(shown.age).toText());
    cmbEdu->setCode(shown.education);
}

} // namespace vittaram
