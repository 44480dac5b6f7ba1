#include "groups/screens/post_history_screen.h"

#include "core/dates.h"
#include "ui/style.h"

namespace vittaram {

frmPostHis::frmPostHis(const Host& host, PostHistoryLink link)
    : Screen(host, "frmPostHis", "Post History")
    , m_link(std::move(link))
    , m_groupCode(m_link.gPostHisFromGroup ? m_link.gPostHisFromGroup : context().gGroupCode)
{
    lblGrpNm->setTextFormat(Qt::PlainText);
    setLook(lblGrpNm, Look::Strong);
    QBoxLayout* posts = row(postColumn(m_posts[0]), postColumn(m_posts[1]), postColumn(m_posts[2]));
    posts->insertSpacing(2, 6);
    posts->insertSpacing(1, 6);
    setBody(column(heading("Post ", "Label1"), row(add<QLabel>("Label7", "Group:"), lblGrpNm, stretch), grow(posts),
                   buttons(addCloseButton("cmdExit", "&Exit"))));

    for (const Post& post : m_posts) {
        on(post.grid, &Grid::rowChosen, [this, &post] { grid_Click(post); });
        onClick(post.choose, [this, &post] { choose_Click(post); });
        onClick(post.add, [this, &post] { edit(post, LeadMode::New); });
        onClick(post.modify, [this, &post] { edit(post, LeadMode::Modify); });
        onClick(post.remove, [this, &post] { edit(post, LeadMode::Delete); });
    }
}

frmPostHis::Post frmPostHis::makePost(Office office)
{
    const QString letter = officeCaption(office).left(1);
    const QString number = QString::number(static_cast<int>(office));
    return {office,
            add<RecordGrid<OfficeTerm>>("grd" + letter),
            add<QRadioButton>("btn" + letter, officeCaption(office)),
            add<Button>("cmdAdd" + number, office == Office::President ? "&Add" : "Add"),
            add<Button>("cmdModify" + number, "&Modify"),
            add<Button>("cmdDel" + number, "&Delete")};
}

QLayout* frmPostHis::postColumn(const Post& post)
{
    auto* title = new QLabel(officeCaption(post.office));
    setLook(title, Look::Strong);
    FormatFlexGrid(post.grid);
    post.grid->setToolTip("Select record to modify or delete");
    markWriting({post.add, post.modify, post.remove});
    return column(title, grow(post.grid), row(post.choose, stretch, post.add, post.modify, post.remove));
}

void frmPostHis::Form_Load()
{
    m_link.showPost({});
    if (!m_groupCode) {
        inform("Please select group");
        close();
        return;
    }
    lblGrpNm->setText(context().gGroupName);
    for (const Post& post : m_posts) {
        reload(post);
        post.choose->setVisible(m_link.gPostHisFromGroup.has_value());
        post.add->setEnabled(!m_link.gPostHisFromGroup);
        enableAll({post.modify, post.remove}, false);
    }
}

bool frmPostHis::Form_Unload()
{
    m_link.readBackOffice();
    return true;
}

void frmPostHis::reload(const Post& post, bool withMemberCode)
{
    post.grid->setColumns({{"Name", 116, &OfficeTerm::name},
                           {"Election Date", 86, [](const OfficeTerm& term) { return slashDate(term.elected); }},
                           {"Leaving Date", 86, [](const OfficeTerm& term) { return slashDate(term.left); }},
                           {"Group_M_Code", withMemberCode ? 64 : 0,
                            [](const OfficeTerm& term) { return QString::number(term.member.memberCode); }}});
    post.grid->setRecords(officeTerms(context().gConn, m_groupCode.value(), post.office));
}

void frmPostHis::grid_Click(const Post& clicked)
{
    m_termClicked = true;
    if (m_link.gPostHisFromGroup)
        return;
    for (const Post& post : m_posts)
        enableAll({post.modify, post.remove}, &post == &clicked);
}

void frmPostHis::choose_Click(const Post& post)
{
    const QString caption = officeCaption(post.office);
    const bool hasTerms = post.grid->rowCount() > 0;
    m_link.showPost(hasTerms ? caption : QString());
    if (!hasTerms) {
        inform("No " + caption + " please enter ");
        post.add->setEnabled(true);
    }
}

void frmPostHis::edit(const Post& post, LeadMode mode)
{
    std::optional<OfficeTerm> term = m_termClicked ? post.grid->currentRecord() : std::nullopt;
    if (mode == LeadMode::New)
        term = OfficeTerm{.member = {m_groupCode.value()}, .office = post.office};
    if (!term)
        return inform(mode == LeadMode::Modify ? "Please select record to modify" : "Please select record to delete");

    const bool exited = showModal<frmLead>(mode, *term)->wasExited();
    m_termClicked = mode == LeadMode::Modify && !exited;
    if (exited)
        enableAll({post.modify, post.remove}, false);
    reload(post);
    post.grid->setCurrentRow(post.grid->findRow([&term](const OfficeTerm& listed) { return listed.uid == term->uid; }));
}

} // namespace vittaram
