#include "reports/screens/reports_screen.h"

#include "meetings/stored_figures.h"
#include "reports/layout/area_query.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

#include <QRadioButton>

namespace vittaram {

namespace {

const QColor optionBackground(192, 192, 255);

QFrame* horizontalRule()
{
    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    return rule;
}

} // namespace

frmReports::frmReports(const Host& host)
    : Screen(host, "frmReports", "Reports")
{
    keepPlaceWhenHidden({Label2, cmbGroup, Label9, Label10, dtFrom, dtTo});
    for (DatePicker* picker : {dtFrom, dtTo})
        picker->setRange({1950, 1, 1}, {2099, 12, 31});
    Label2->setBuddy(cmbGroup);
    areas->addField(Label2, cmbGroup);
    areas->setMinimumWidth(320);
    setLook(cmdReport, Look::Primary);
    setDefaultButton(cmdReport);
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();

    QBoxLayout* filters = column(areas, timeFrame(), stretch, buttons(cmdReport));
    filters->setContentsMargins(10, 22, 0, 0);
    setBody(column(heading("Reports"), grow(row(grow(optionFrame()), filters))));

    onChange(areas, &frmReports::RefreshGroupCombo);
    onClick(cmdReport, &frmReports::cmdReport_Click);
}

QGroupBox* frmReports::optionFrame()
{
    const std::vector<ReportSection>& sections = reportSections();
    QBoxLayout* left = column(sectionLayout(sections.front()), stretch);
    QBoxLayout* right = column();
    right->setSpacing(14);
    for (auto section = sections.begin() + 1; section != sections.end(); ++section)
        right->addLayout(sectionLayout(*section));
    right->addStretch();

    QBoxLayout* columns = row(grow(left), grow(right));
    columns->setSpacing(24);
    QGroupBox* frame = box("Select Report", columns, "opReport");
    columns->setContentsMargins(14, 12, 14, 12);
    setBackColour(frame, optionBackground);
    // The caption stands above the coloured area, not on its edge.
    frame->setStyleSheet(frame->styleSheet() + " QGroupBox { margin-top: 22px; }");
    return frame;
}

QLayout* frmReports::sectionLayout(const ReportSection& section)
{
    auto* title = new QLabel(section.heading);
    setLook(title, Look::Strong);
    QBoxLayout* lines = column(title, horizontalRule());
    lines->setSpacing(6);

    for (const ReportOption& option : section.options) {
        auto* button = add<QRadioButton>(option.name);
        auto* caption = new QLabel(option.caption);
        caption->setBuddy(button);
        if (option.isBold)
            setLook(caption, Look::Strong);
        m_optionButtons->addButton(button);
        onChange(button, [this, button, &option] {
            if (button->isChecked())
                choose(option);
        });
        lines->addLayout(row(button, grow(caption)));
    }
    return lines;
}

QGroupBox* frmReports::timeFrame()
{
    QGridLayout* rows = table({{Label9, dtFrom}, {Label10, dtTo}});
    rows->addWidget(firstMonth, 0, 1);
    rows->addWidget(lastMonth, 1, 1);
    rows->setColumnStretch(1, 1);
    keepPlaceWhenHidden({firstMonth, lastMonth});
    return box("Options", rows, "Frame1");
}

void frmReports::Form_Load()
{
    const QDate today = context().clock.today();
    areas->load();
    dtFrom->setDate(today.addMonths(-1));
    dtTo->setDate(today);
    firstMonth->setMonthOf(today.addMonths(-6));
    lastMonth->setMonthOf(today);
    showTimeFilter(ReportOption::TimeFilter::NoDates);
    HideGroupFilter();
    focusOn(areas->list(AreaLevel::State));
}

void frmReports::RefreshGroupCombo()
{
    // Emptied first: a group of the village before must never be reported under this area's names.
    cmbGroup->fill({});
    FillDataCombo(cmbGroup, groupsOfVillage(context().gConn, areas->codes()));
    cmbGroup->chooseFirst();
}

void frmReports::HideGroupFilter()
{
    showAll({Label2, cmbGroup}, false);
}

void frmReports::choose(const ReportOption& option)
{
    using enum ReportOption::GroupFilter;
    m_chosen = &option;
    showTimeFilter(option.time);
    if (option.group != GroupAsBefore)
        showAll({Label2, cmbGroup}, option.group == OneGroup);
}

void frmReports::showTimeFilter(ReportOption::TimeFilter filter)
{
    using enum ReportOption::TimeFilter;
    showAll({Label9, Label10}, filter == Dates || filter == Months);
    showAll({dtFrom, dtTo}, filter == Dates);
    firstMonth->setShown(filter == OneMonth || filter == Months);
    lastMonth->setShown(filter == Months);
}

ReportRequest frmReports::enteredRequest() const
{
    ReportRequest request(context());
    request.area = areas->codes();
    request.areaNames = areas->names();
    if (cmbGroup->hasChoice())
        request.groupCode = cmbGroup->code().toInt();
    request.groupName = cmbGroup->text();
    request.period = {dtFrom->date(), dtTo->date()};
    request.firstMonth = firstMonth->month();
    request.lastMonth = lastMonth->month();
    return request;
}

void frmReports::cmdReport_Click()
{
    if (!m_chosen)
        return;
    ReportOutcome outcome = [this] {
        const BusyPointer busy;
        const ReportRequest request = enteredRequest();
        return namingFiguresToMend(context().gConn, {.groupCode = request.groupCode},
                                   [&] { return m_chosen->build(context().gConn, request); });
    }();

    if (auto* workbook = std::get_if<Workbook>(&outcome))
        showWorkbook(std::move(*workbook), QString(m_chosen->caption).replace("&&", "and").trimmed());
    else if (const NoReport& reason = std::get<NoReport>(outcome); reason.isAdvice)
        inform(reason.message, "Reports");
    else if (!reason.message.isEmpty())
        say(reason.message);
}

} // namespace vittaram
