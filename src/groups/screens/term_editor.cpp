#include "groups/screens/term_editor.h"

#include "ui/style.h"

namespace vittaram {

namespace {

QString captionOf(LeadMode mode, Office office)
{
    static constexpr std::array patterns{"Select New %1", "Modify %1 Record", "Delete %1 Record"};
    return QString(patterns.at(static_cast<size_t>(mode))).arg(officeCaption(office));
}

} // namespace

frmLead::frmLead(const Host& host, LeadMode mode, OfficeTerm term)
    : Screen(host, "frmLead", "Add-Update-Del..")
    , gLeadMode(mode)
    , m_term(std::move(term))
{
    cmbName->setMinimumContentsLength(22);
    txtJoiningDt->setCanBeEmpty();
    txtLeavingDt->setCanBeEmpty();
    setLook(mode == LeadMode::Delete ? cmdDel : cmdSave, Look::Primary);
    markWriting({cmdSave, cmdDel});
    setBody(column(heading(captionOf(mode, m_term.office), "lblPostHistory"),
                   form({{"Name", cmbName}, {"Election Date", txtJoiningDt}, {"Date of Leaving", txtLeavingDt}}),
                   buttons(cmdSave, cmdDel, cmdExit)));

    onLeave(txtJoiningDt, &frmLead::txtJoiningDt_Validate);
    onClick(cmdSave, &frmLead::cmdSave_Click);
    onClick(cmdDel, &frmLead::cmdDel_Click);
    onClick(cmdExit, [this] { m_exited = true; });
}

void frmLead::Form_Load()
{
    if (gLeadMode == LeadMode::New) {
        FillDataCombo(cmbName, officeCandidates(context().gConn, m_term.member.groupCode));
        txtJoiningDt->setDate(context().clock.today());
    } else {
        cmbName->setOrAdd({QString::number(m_term.member.memberCode), m_term.name});
        txtJoiningDt->setDate(m_term.elected);
        txtLeavingDt->setDate(m_term.left >= m_term.elected ? m_term.left : QDate());
    }
    enableAll({cmbName, txtJoiningDt}, gLeadMode == LeadMode::New);
    enableAll({txtLeavingDt, cmdSave}, gLeadMode != LeadMode::Delete);
    cmdDel->setEnabled(gLeadMode == LeadMode::Delete);
}

bool frmLead::txtJoiningDt_Validate()
{
    const auto member = loadMemberRecord(context().gConn, {m_term.member.groupCode, cmbName->code().toInt()});
    if (!member || !txtJoiningDt->date().isValid() || (*member)["JoiningDate"].toDate() <= txtJoiningDt->date())
        return true;
    inform("Select Election Date subsequent to Joining Date");
    txtJoiningDt->setDate(context().clock.today());
    return false;
}

void frmLead::cmdSave_Click()
{
    const QDate left = txtLeavingDt->date();
    if (!passes(
            {{cmbName, cmbName->hasChoice(), "Please enter the name"},
             {txtJoiningDt, txtJoiningDt->date().isValid(), "Please enter date of election"},
             {txtLeavingDt, !left.isValid() || left >= txtJoiningDt->date(), "Please select valid date of leaving "}}))
        return;
    SaveLeadInfo();
    close();
}

void frmLead::SaveLeadInfo()
{
    Database& gConn = context().gConn;
    if (gLeadMode == LeadMode::Modify) {
        if (passes(setTermLeavingDate(gConn, m_term, txtLeavingDt->date())))
            inform("Modified Successfully");
        return;
    }
    const OfficeTerm term{.member = {m_term.member.groupCode, cmbName->code().toInt()},
                          .name = cmbName->text(),
                          .office = m_term.office,
                          .elected = txtJoiningDt->date(),
                          .left = txtLeavingDt->date()};
    if (passes(addOfficeTerm(gConn, term)))
        inform("Saved Successfully");
}

void frmLead::cmdDel_Click()
{
    deleteOfficeTerm(context().gConn, m_term);
    inform("Deleted Successfully");
    close();
}

} // namespace vittaram
