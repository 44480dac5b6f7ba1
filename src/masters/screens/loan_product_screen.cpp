#include "masters/screens/loan_product_screen.h"

namespace vittaram {

namespace {

struct Term {
    const char* column;
    const char* control;
    const char* label;
    const char* whenEmpty;
};

constexpr Term terms[] = {
    {"LoanAmt", "txtLamt", "Loan Amount", "Please Enter Loan Amt"},
    {"LoanPeriod", "txtLperiod", "Loan Period", "Please Enter Loan Period"},
    {"period_inst_principal", "txtPInstPrincipal", "Periodicity of Installment of Principle",
     "Please Enter Periodicity of Installment  "},
    {"moratoriumPeriod", "txtMperiod", "Moratorium Period", "Please Enter Moratorium Period  "},
    {"marginmoney", "txtMarginomeny", "Margin Money", "Please Enter Margin Money  "},
    {"rateofInterest", "txtRateofInstrst", "Rate of Interest", "Please Enter Rate of Interst  "},
    {"BasisofInterest", "txtBasisIntrst", "Basis of Interest", "Please Enter Basis of Interest  "},
    {"rateofpanelInterest", "txtR_P_Insrt", "Rate of Panel Interest", "Please Enter Rate of Panel Interest   "},
    {"methodofInterest", "txtMeth_Intrst", "Method of Interest", "Please Enter Method of Interest   "},
    {"period_inst_Interest", "txt_Period_Inst_Intrt", "Period of Installment of  Interest",
     "Please Enter Period of Installment of Interest   "},
    {"GracePeriodInterest", "txt_G_Period_Intrst", "Grace Period Interest", "Please Enter Grace Period of Interest   "},
    {"ProcessingFee", "txt_ProcessingFee", "Processing Fee", "Please Enter Processing Fee  "},
};

/// As many as a whole number of the table holds exactly.
constexpr int termDigits = 18;

} // namespace

frmMasterLoanProduct::frmMasterLoanProduct(const Host& host)
    : MasterScreen(host, {"frmMasterLoanProduct", "Loan Product", "Loan Product", "fgLoanProduct"}, loanProductTable)
{
    m_manners = {
        .saveQuestion = "Are you sure you want to add new loan product record??", .alwaysAdds = true, .deletes = true};
    m_fields = {{"ProductName", txtName, "Please Enter Product Name"},
                {"LoanType", cmbloantype, "Select Loan Type"},
                {"source", cmbsource, "Please Select Loan Source"}};
    std::vector<FormRow> lines{
        {"Product Name", txtName}, {"Type", cmbType}, {"Loan Type", cmbloantype}, {"Source", cmbsource}};
    std::vector columns{listColumn("UserCode", 66, "UserCode"), listColumn("Product Name", 160, "ProductName"),
                        listColumn("LoanType", 80, "LoanType"), listColumn("Source", 70, "source")};

    for (const Term& term : terms) {
        TextBox* box = addDigitBox(term.control, termDigits);
        box->setAlignment(Qt::AlignRight);
        m_fields.push_back({term.column, box, term.whenEmpty});
        lines.push_back({term.label, box});
        columns.push_back(listColumn(term.column, 80, term.column, alignAmount));
    }
    m_grid->setColumns(std::move(columns));
    lines.push_back({"Active", chkactive});
    setContent(column(grow(m_grid), box({}, form(lines, 2))));
    resize(900, 600);

    refuseAllButDigits(cmbloantype);
    refuseAllButDigits(cmbsource);
}

void frmMasterLoanProduct::Form_Load()
{
    FillLoanProductCombos();
    refreshGrid();
}

void frmMasterLoanProduct::FillLoanProductCombos()
{
    FillDataCombo(cmbloantype, productLoanTypes(context().gConn));
    FillDataCombo(cmbsource, productSources(context().gConn));
}

void frmMasterLoanProduct::refuseAllButDigits(PickList* list)
{
    onKey(list, [this](const QKeyEvent& key) {
        const QChar typed = key.text().isEmpty() ? QChar() : key.text().front();
        const bool refused = (typed.isPrint() && !typed.isDigit()) || isEnter(key);
        if (refused)
            desktop().beep();
        return refused;
    });
}

} // namespace vittaram
