#include "meetings/screens/generation_screen.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "groups/member_codes.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

namespace {

// A code that has no words is shown as it is stored.
QString officeOf(const Attendee& member)
{
    const QString caption = member.post ? officeCaption(static_cast<Office>(*member.post)) : QString();
    return caption.isEmpty() ? Value(member.post).toText() : caption;
}

QString statusOf(const Attendee& member)
{
    const QString caption = statusCaption(member.status);
    return caption.isEmpty() ? member.status : caption;
}

} // namespace

frmMtgGenerate::frmMtgGenerate(const Host& host, int groupCode, MeetingLinks links)
    : Screen(host, "frmMtgGenerate", "Generate Meeting")
    , m_group{groupCode}
    , m_links(std::move(links))
{
    for (QLabel* label : {lblGroupName, lblMtgNo, lblMtgDt}) {
        label->setTextFormat(Qt::PlainText);
        setLook(label, Look::Value);
    }
    txtMtgNo->setLimit(6);
    txtTotalMeeting->setLimit(6);
    fgMeetingGen->setColumns({{"Group Members ", 180, &Attendee::name},
                              {"Member Code", 90, [](const Attendee& row) { return QString::number(row.code); }},
                              {"Designation", 90, &officeOf},
                              {"Status", 60, &statusOf}});
    setLook(cmdGenerateOpen, Look::Primary);
    markWriting({cmdGenerate, cmdGenerateOpen});

    fgMeetingGen->setRowsHint(15);
    QGridLayout* fields = table({{"Group"},
                                 {"Last meeting #", lblMtgNo, "on", lblMtgDt},
                                 {"This meeting #", txtMtgNo, "Date", cmbmtgDt},
                                 {lblTotalMeeting, txtTotalMeeting}});
    fields->addWidget(lblGroupName, 0, 1, 1, 3);
    setBody(
        column(heading("Generate Meeting"), fields, grow(fgMeetingGen), buttons(cmdGenerate, cmdGenerateOpen, cancel)));

    onLeave(cmbmtgDt, &frmMtgGenerate::cmbmtgDt_Validate);
    onChange(txtMtgNo, &frmMtgGenerate::txtMtgNo_Change);
    onClick(cmdGenerate, [this] { generate(false); });
    onClick(cmdGenerateOpen, [this] { generate(true); });
}

void frmMtgGenerate::Form_Load()
{
    m_group = groupMeetings(context().gConn, m_group.groupCode);
    const NewMeeting proposal = proposeMeeting(m_group, context().clock.today());
    lblGroupName->setText(m_group.name + QString("(%1)").arg(m_group.groupCode));
    lblMtgNo->setText(m_group.lastNumber > 0 ? QString::number(*m_group.lastNumber) : QString());
    lblMtgDt->setText(namedMonthDate(m_group.lastDate));
    txtMtgNo->setText(QString::number(proposal.number));
    txtMtgNo->setEnabled(!m_group.lastNumber);
    cmbmtgDt->setDate(proposal.date);
    fgMeetingGen->setRecords(attendeesOf(context().gConn, m_group.groupCode));
}

bool frmMtgGenerate::cmbmtgDt_Validate()
{
    const QDate date = cmbmtgDt->date();
    if (const std::optional<Refusal> refusal = refuseMeetingDate(m_group, date, context().clock.today())) {
        return passes({{cmbmtgDt, false, refusal->message}}, refusal->title,
                      refusal->title == applicationTitle ? Icon::None : Icon::Information);
    }
    if (const std::optional<qint64> days = unusualGap(m_group, date))
        say(QString("Meeting held after %1 days. Please re-check").arg(*days));
    return true;
}

void frmMtgGenerate::txtMtgNo_Change()
{
    showAll({lblTotalMeeting, txtTotalMeeting}, !txtMtgNo->isBlank() && leadingInteger(txtMtgNo->text()) == 0);
}

void frmMtgGenerate::generate(bool thenOpen)
{
    const bool opening = isShown(txtTotalMeeting);
    if (!passes(
            {{txtMtgNo, !txtMtgNo->isBlank(), "Please enter Meeting #"},
             {txtTotalMeeting, !opening || leadingInteger(txtTotalMeeting->text()) > 0, "Please enter total meetings"}},
            applicationTitle, Icon::None)
        || !cmbmtgDt_Validate())
        return;

    const Outcome outcome = runGeneration();
    if (outcome == Outcome::Generated)
        m_links.RefreshGroupGrid();
    if (thenOpen && outcome != Outcome::Stopped) {
        // Refreshing the register may have made another group the current one.
        context().gGroupCode = m_group.groupCode;
        context().gGroupName = m_group.name;
        m_links.enterMeeting(*this);
    }
    close();
}

frmMtgGenerate::Outcome frmMtgGenerate::runGeneration()
{
    if (!passes({{nullptr, fgMeetingGen->rowCount() > 0, "Please enter group members"}}))
        return Outcome::Stopped;
    if (const std::optional<QString> day = missedMeetingDay(m_group, cmbmtgDt->date());
        day
        && !confirm("The day selected for meeting is " + *day + ". Want to continue?", "Group Information",
                    Icon::Information))
        return Outcome::Stopped;
    if (isLatestMeetingOpen(context().gConn, m_group.groupCode)) {
        say("Please close the previous meeting ");
        return Outcome::PreviousStillOpen;
    }

    {
        const BusyPointer busy;
        const int heldBefore = isShown(txtTotalMeeting) ? leadingInteger(txtTotalMeeting->text()) : 0;
        GenerateMeeting(context(), m_group.groupCode, {leadingInteger(txtMtgNo->text()), cmbmtgDt->date(), heldBefore});
    }
    if (m_group.lastNumber)
        inform("Meeting Record Generated Successfully ", applicationTitle);
    else
        inform("Meeting Record Generated Successfully");
    return Outcome::Generated;
}

} // namespace vittaram
