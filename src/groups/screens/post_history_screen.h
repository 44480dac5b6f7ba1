#pragma once

#include "groups/screens/term_editor.h"
#include "ui/grid.h"

#include <QRadioButton>

namespace vittaram {

/// What the history knows of the group register, when it is opened from there.
struct PostHistoryLink {
    /// Writes the post beside the register's member.
    std::function<void(const QString&)> showPost = [](const QString&) {};
    /// Makes the register read its member's office again.
    std::function<void()> readBackOffice = [] {};
    /// With the register's group, the screen serves to choose a post for that member instead of keeping the terms.
    std::optional<int> gPostHisFromGroup;
};

/// The current group's presidents, secretaries and treasurers over time.
class frmPostHis : public Screen
{
public:
    explicit frmPostHis(const Host& host, PostHistoryLink link = {});

    void refreshgridsrcp() { reload(m_posts[0]); }
    void refreshgridsrcS() { reload(m_posts[1]); }
    void refreshgridsrcT() { reload(m_posts[2]); }
    /// The same without the member's code.
    void zRefreshGridP() { reload(m_posts[0], false); }
    void zRefreshGridS() { reload(m_posts[1], false); }
    void zRefreshGridT() { reload(m_posts[2], false); }

private:
    struct Post {
        Office office;
        RecordGrid<OfficeTerm>* grid;
        QRadioButton* choose;
        Button* add;
        Button* modify;
        Button* remove;
    };

    Post makePost(Office office);
    QLayout* postColumn(const Post& post);
    void Form_Load() override;
    bool Form_Unload() override;
    void reload(const Post& post, bool withMemberCode = true);
    void grid_Click(const Post& clicked);
    void choose_Click(const Post& post);
    void edit(const Post& post, LeadMode mode);

    const PostHistoryLink m_link;
    const std::optional<int> m_groupCode;
    /// Modify and Delete act only on a term that has been clicked since the last addition or deletion.
    bool m_termClicked = false;

    const std::array<Post, 3> m_posts{makePost(Office::President), makePost(Office::Secretary),
                                      makePost(Office::Treasurer)};
    QLabel* const lblGrpNm = add<QLabel>("lblGrpNm");
};

} // namespace vittaram
