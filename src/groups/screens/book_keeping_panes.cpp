#include "groups/screens/book_keeping_panes.h"

#include "groups/group_columns.h"
#include "groups/register_lists.h"
#include "groups/screens/register_rules.h"
#include "ui/style.h"

namespace vittaram {

namespace {

struct BookControls {
    const char* caption;
    const char* kept;
    const char* type;
    const char* keeper;
    const char* noType = "Select Record keeping type";
    /// Null where the keeper need not be named.
    const char* noKeeper = "Please enter  name";
};

/// In the order of bookColumns.
constexpr std::array<BookControls, bookColumns.size()> bookControls{{
    {"Attendance Record", "chkAttend", "cmbAttend", "txtAttNm"},
    {"Meeting Record", "chkMtg", "cmbMtg", "txtMtgNm"},
    {"Loan Register", "chkLoanReg", "cmbLoanReg", "txtLoanRegNm"},
    {"Group  Passbook", "chkGrpPass", "cmbGrpPass", "txtGrpPassNm"},
    {"Group Mem Passbook", "chkGrpMemPass", "cmbGrpMemPass", "txtMemPassNm"},
    {"Balance Sheet", "chkBalancesheet", "cmbBalanceSheet", "txtBalanceSheet", " Select Record Keeping type",
     "Pls enter name"},
    {"Combined Register", "ChkComRegister", "cmbCombinedRegister", "txtCombinedRegister", " Select Record Keeping type",
     nullptr},
}};

constexpr size_t groupPassbook = 3;
constexpr size_t memberPassbook = 4;
constexpr size_t balanceSheet = 5;

/// A text column that was once meant for something else, and counts as ticked unless it is Null or "0".
RecordField markField(const QString& column, QCheckBox* box)
{
    RecordField field = tickField(column, box);
    field.show = [box](const Value& mark) { box->setChecked(!mark.isNull() && mark.toText() != "0"); };
    return field;
}

} // namespace

BookLinesPane::BookLinesPane(const Host& host, Use use)
    : RecordPane(host)
    , m_use(use)
{
    for (QLabel* caption : {lblType, lblName}) {
        setLook(caption, Look::Note);
        keepPlaceWhenHidden({caption});
        caption->hide();
    }
    std::vector<std::vector<LayoutItem>> lines{{stretch, lblType, grow(lblName)}};
    for (size_t index = 0; index < (use == Use::PopUp ? memberPassbook + 1 : bookControls.size()); ++index) {
        addLine(index);
        lines.push_back({m_lines.back().kept, m_lines.back().type, m_lines.back().keeper});
    }
    setBody(table(lines));
}

void BookLinesPane::addLine(size_t index)
{
    const BookControls& names = bookControls.at(index);
    const Line line{add<QCheckBox>(names.kept, names.caption), add<PickList>(names.type), add<TextBox>(names.keeper)};
    m_lines.push_back(line);
    line.type->fill({{"0", "Internal"}, {"1", "External"}});
    keepPlaceWhenHidden({line.type, line.keeper});
    showAll({line.type, line.keeper}, false);
    if (m_use == Use::GroupPane && index != balanceSheet)
        DisableGroupFields(context(), {line.kept, line.type, line.keeper});

    const auto showMark = [line](const Value& mark) {
        line.kept->setChecked(!mark.toText().isEmpty());
        line.type->setCode(mark.toText());
    };
    addFields({{bookColumns.at(index).mark, showMark, [line] { return Value(line.type->code()); }},
               textField(bookColumns.at(index).keeper, line.keeper)});
    onChange(line.kept, [this, index] { kept_Click(index); });
}

void BookLinesPane::kept_Click(size_t index)
{
    const Line& line = m_lines.at(index);
    showAll({line.type, line.keeper}, line.kept->isChecked());
    if (!line.kept->isChecked()) {
        line.type->chooseNothing();
        line.keeper->setText({});
        return;
    }
    showAll({lblType, lblName}, true);
    if (m_use == Use::PopUp || index == 0)
        return;

    // One person usually writes all the registers.
    const Line& above = m_lines.at(std::min(index - 1, memberPassbook));
    if (above.type->hasChoice()) {
        line.type->setCode(above.type->code());
        line.keeper->setText(above.keeper->text());
    }
}

bool BookLinesPane::passesChecks() const
{
    for (size_t index = 0; index < m_lines.size(); ++index) {
        const auto& [kept, type, keeper] = m_lines[index];
        const BookControls& names = bookControls.at(index);
        if (!kept->isChecked())
            continue;
        const Check hasType{type, type->hasChoice(), names.noType};
        const bool needsKeeper = names.noKeeper && !(index == memberPassbook && surveysHouseholds(context()));
        if (!(index == groupPassbook ? passesMarking(hasType) : passes({hasType}))
            || (needsKeeper && !passes({{keeper, !keeper->text().isEmpty(), names.noKeeper}})))
            return false;
    }
    return true;
}

BookKeepingPane::BookKeepingPane(const Host& host)
    : RecordPane(host)
{
    setBody(column(row("Accountant Name", grow(cmbAccountant), grow(txtAccountant), chkCashBx, chkLedger), m_lines,
                   stretch));
    addFields({surveysHouseholds(context()) ? neverNull(lookupField("AccountantName", cmbAccountant))
                                            : textField("AccountantName", txtAccountant),
               markField("RevivalScheme", chkCashBx), markField("RevivalFundingAgency", chkLedger)});
    addParts({m_lines});
    DisableGroupFields(context(), {cmbAccountant, txtAccountant, chkCashBx, chkLedger});
}

void BookKeepingPane::FillSelAccountantName(const AreaPath& village)
{
    FillDataCombo(cmbAccountant, accountantsOfVillage(context().gConn, village));
    cmbAccountant->chooseFirst();
}

frmPopUpGrpBookKeeping::frmPopUpGrpBookKeeping(const Host& host)
    : Screen(host, "frmPopUpGrpBookKeeping", "Book keeping")
{
    auto* lines = add<BookLinesPane>("bookLines", BookLinesPane::Use::PopUp);
    auto* CmdTransfr = add<Button>("CmdTransfr", "&Transfer");
    setLook(CmdTransfr, Look::Primary);
    setBody(
        column(heading("Book Keeping Information"), lines, buttons(CmdTransfr, addCloseButton("cmdClose", "&Close"))));
    onClick(CmdTransfr, [this] { inform("Successfully transfered"); });
}

} // namespace vittaram
