#include "groups/group_columns.h"

namespace vittaram {

void dropUnusedGroupDetails(ColumnValues& group)
{
    if (!group.flag("Bank_Acc"))
        group.set({{"BankCode", ""}, {"Bank_Branch", ""}, {"Bank_AccNo", ""}, {"IFSCCode", ""}, {"AccOp_Date", {}}});

    for (const ActivityColumns& activity : activityColumns) {
        if (group.flag(activity.flag))
            continue;
        if (activity.code)
            group.set(activity.code, {});
        if (activity.name)
            group.set(activity.name, "");
    }
    // Unlike the categories, the linked bank's code is a text.
    group.set("BankLinkageCd", group.text("BankLinkageCd"));

    for (const BookColumns& book : bookColumns) {
        if (group.text(book.mark).isEmpty())
            group.set({{book.mark, ""}, {book.keeper, ""}});
    }
}

} // namespace vittaram
