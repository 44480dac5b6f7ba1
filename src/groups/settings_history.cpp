#include "groups/settings_history.h"

#include "core/numbers.h"
#include "groups/group_columns.h"
#include "groups/group_list.h"

namespace vittaram {

QString changedGroupSettings(const ColumnValues& before, const ColumnValues& after)
{
    // A figure that reads as another, such as one beyond the largest that is read, differs from any other stored.
    const auto numberDiffers = [&](const char* column) {
        const StoredAmount was = before[column].toStoredAmount();
        const StoredAmount is = after[column].toStoredAmount();
        return was.amount != is.amount
               || ((was.isReadAsAnother() || is.isReadAsAnother()) && before[column] != after[column]);
    };
    const auto bookDiffers = [&](const BookColumns& book) {
        return before.text(book.mark) != after.text(book.mark) || before.text(book.keeper) != after.text(book.keeper);
    };
    const auto flagDiffers = [&](const char* column) { return before.flag(column) != after.flag(column); };

    const std::pair<const char*, bool> settings[]{
        {"Compulsary Saving", numberDiffers("MnthCompSaving")},
        {"Activity 1", numberDiffers("MainActivity")},
        {"Activity 2", numberDiffers("MainActivitySub")},
        {"Activity 3", numberDiffers("SubActivity01")},
        {"BookKeeping", flagDiffers("bookKeeping_Status") || std::ranges::any_of(bookColumns, bookDiffers)},
        {" Micro Investment Plan",
         flagDiffers("Micro_Investment_plans") || before["Training_Date"].toDate() != after["Training_Date"].toDate()},
        {"InterLoaning Rate", numberDiffers("InterestRate")},
    };
    QStringList changed;
    for (const auto& [name, differs] : settings) {
        if (differs)
            changed += name;
    }
    return changed.join(u',');
}

void recordGroupSettings(Database& gConn, int groupCode, const ColumnValues& group, QDate today)
{
    Fields fields{{"MtgNo", following(meetingStanding(gConn, groupCode).lastNo.value_or(0), "meeting of the group")},
                  {"compsaving", group["MnthCompSaving"]},
                  {"Activity1", group["MainActivity"].toDouble()},
                  {"activity2", group["MainActivitySub"].toDouble()},
                  {"activity3", group["SubActivity01"].toDouble()},
                  {"bookKeeping_Status", group.text("bookKeeping_Status")},
                  {"MIP", group.flag("Micro_Investment_plans")},
                  {"MIPDate", group["Training_Date"]},
                  {"InterloaningRate", group["InterestRate"].toDouble()}};
    for (const BookColumns& book : bookColumns)
        fields.insert(fields.end(), {{book.historyMark, group[book.mark]}, {book.historyKeeper, group[book.keeper]}});
    gConn.updateOrInsert("tblTimeSeries", fields, {{"groupcode", groupCode}, {"Date", today}});
}

} // namespace vittaram
