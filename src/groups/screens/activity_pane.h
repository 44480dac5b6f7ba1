#pragma once

#include "groups/register_lists.h"
#include "groups/screens/record_pane.h"

namespace vittaram {

/// What the group does besides saving and lending. An activity's details are shown while it is ticked.
class ActivityPane : public RecordPane
{
public:
    ActivityPane(const Host& host, const RegisterLists& lists);

    bool passesChecks() const;

private:
    /// Null where the activity has no such detail.
    struct Line {
        QCheckBox* runs = nullptr;
        PickList* code = nullptr;
        TextBox* name = nullptr;
    };

    void addLine(size_t index, const RegisterLists& lists);
    void showDetails();

    std::vector<Line> m_lines;

    PickList* const cmbActivity = add<PickList>("cmbActivity");
    PickList* const cmbSubAct = add<PickList>("cmbSubAct");
    PickList* const cmbOthSubActivty = add<PickList>("cmbOthSubActivty");
    QLabel* const Label2 = add<QLabel>("Label2", "Category/Sector");
    QLabel* const Label4 = add<QLabel>("Label4", "Insurance provider name");
    QCheckBox* const chkGroupActivity = add<QCheckBox>("chkGroupActivity", "Group Activity");
    QCheckBox* const chkCollectiveselling = add<QCheckBox>("chkCollectiveselling", "Collective Selling");
    QCheckBox* const chkRWHsite = add<QCheckBox>("chkRWHsite", "Selection of RWH Sites");
    QCheckBox* const chkWaterBodies = add<QCheckBox>("chkWaterBodies", "Maintaing Water Bodies");
};

} // namespace vittaram
