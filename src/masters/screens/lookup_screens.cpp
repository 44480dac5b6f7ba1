#include "masters/screens/lookup_screens.h"

#include "data/text_limits.h"

namespace vittaram {

struct LookupDesign {
    struct Entry {
        const char* column;
        const char* control;
        const char* label;
        const char* listHeading;
        const char* whenEmpty = "";
    };

    MasterScreen::Names names;
    const MasterTable& table;
    Entry code;
    Entry name;
    Entry localName;
    const char* duplicate;
    bool nameTakesLettersOnly = false;
    bool enterLeavesLocalName = true;
};

namespace {

const LookupDesign socialCategories{
    .names = {"frmMasterSocialCat", "Master Social Category", "Social Category Add / Modify", "fgCategory"},
    .table = socialCategoryTable,
    .code = {"ID", "txtID", "Category ID", "ID", "Please Enter Category ID "},
    .name = {"SocialCat", "txtName", "Category", "Category Name", "Please Enter Category Name"},
    .localName = {"SocialCat_Lang", "txtName_Lang", "(in Hindi)", "Category Hindi"},
    .duplicate = "This  Category Already Exists",
    .nameTakesLettersOnly = true,
};

const LookupDesign fundingAgencies{
    .names = {"frmMasterFundingAgencyNm", "frmMasterFundingAgencyNm", "Funding Agency", "fgFAgency"},
    .table = fundingAgencyTable,
    .code = {"AgencyCode", "txtID", "Agency Code", "ID", "Please Enter Agency Code"},
    .name = {"AgencyName", "txtName", "AgencyName", " Agency Name", "Please Enter Agency Name"},
    .localName = {"AgencyName_Lang", "txtName_Lang", "(in Hindi)", "Agency Hindi"},
    .duplicate = "This  Agency Already Exists",
    .enterLeavesLocalName = false,
};

const LookupDesign fundSources{
    .names = {"frmMasterFSource", "frmMasterFSource", "Source of Fund", "fgFSource"},
    .table = fundSourceTable,
    .code = {"SourceCode", "txtID", "Source Code", "ID", "Please Enter Agency Code"},
    .name = {"SourceName", "txtName", "Source Name", " Source Name", "Please Enter Agency Name"},
    .localName = {"SourceName_Lang", "txtName_Lang", "(in Hindi)", "Source Hindi"},
    .duplicate = "This  Agency Already Exists",
};

const LookupDesign loanPurposes{
    .names = {"frmMasterLoanPurpose", "Loan Purpose", "Loan Purpose", "fgLoanPurpose"},
    .table = loanPurposeTable,
    .code = {"pur_code", "txtID", "Purpose Code", "ID", "Please Enter Purpose Code"},
    .name = {"purpose", "txtPurpose", "Purpose", "Purpose", "Please Enter Purpose"},
    .localName = {"purpose_local", "txtPurpose_Local", "Purpose Local", "Purpose Local", "Please Enter Purpose Local"},
    .duplicate = "This  Purpose Already Exists",
    .nameTakesLettersOnly = true,
};

bool isLatinLetter(QChar character)
{
    return character.isLetter() && character.unicode() < 128;
}

} // namespace

LookupScreen::LookupScreen(const Host& host, const LookupDesign& design)
    : MasterScreen(host, design.names, design.table)
{
    TextBox* code = addDigitBox(design.code.control, textLimit(design.table.name, design.code.column));
    auto* name = add<TextBox>(design.name.control);
    auto* localName = add<TextBox>(design.localName.control);
    name->setLimit(textLimit(design.table.name, design.name.column));
    if (design.nameTakesLettersOnly) {
        name->setFilter({isLatinLetter});
        enterMovesFocus(name, localName);
    }
    if (design.enterLeavesLocalName)
        enterMovesFocus(localName, cmdSave);

    m_fields = {{design.code.column, code, design.code.whenEmpty, true},
                {design.name.column, name, design.name.whenEmpty},
                {design.localName.column, localName, design.localName.whenEmpty}};
    m_manners.duplicate = notice(design.duplicate);
    m_manners.focusOnDuplicate = name;
    m_grid->setColumns({listColumn(design.code.listHeading, 40, design.code.column),
                        listColumn(design.name.listHeading, 190, design.name.column),
                        listColumn(design.localName.listHeading, 160, design.localName.column)});
    setEntryLines({{design.code.label, code}, {design.name.label, name}, {design.localName.label, localName}});
}

frmMasterSocialCat::frmMasterSocialCat(const Host& host)
    : LookupScreen(host, socialCategories)
{
}

frmMasterFundingAgencyNm::frmMasterFundingAgencyNm(const Host& host)
    : LookupScreen(host, fundingAgencies)
{
}

frmMasterFSource::frmMasterFSource(const Host& host)
    : LookupScreen(host, fundSources)
{
}

frmMasterLoanPurpose::frmMasterLoanPurpose(const Host& host)
    : LookupScreen(host, loanPurposes)
{
    m_manners.deletes = true;
}

std::optional<Refusal> frmMasterLoanPurpose::refuseDeletion(const Row& row)
{
    return refusePurposeDeletion(context().gConn, row.integer("pur_code"));
}

} // namespace vittaram
