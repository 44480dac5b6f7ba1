#pragma once

#include "groups/column_values.h"
#include "groups/screens/group_register_screen.h"
#include "support/screen_test.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

/// Two groups in one village; the register opens on the first.
class RegisterTest : public ScreenTest
{
protected:
    frmMasterGroup& openRegister(RegisterServices services = {}) { return open<frmMasterGroup>(std::move(services)); }

    /// Clicks a button that answers with these boxes.
    void clickExpecting(QWidget& screen, const QString& button, const QStringList& messages)
    {
        for (const QString& message : messages)
            desktop.expectMessage(message);
        click(screen, button);
    }

    void addMeeting(int groupCode, int number, const QString& state, QDate date = {2024, 5, 10})
    {
        db.insert("dtMtg", {{"GroupCode", groupCode}, {"MtgNo", number}, {"MtgDate", date}, {"Flag_Open", state}});
    }

    /// The columns whose stored text differs from the given one.
    QStringList differences(const Sql& row, const Fields& expected)
    {
        const ColumnValues stored(db.first(row).value());
        QStringList found;
        for (const auto& [column, value] : expected) {
            if (stored.text(column) != value.toText())
                found += QString("%1 is '%2', not '%3'").arg(column, stored.text(column), value.toText());
        }
        return found;
    }

    /// What a row holds now, for differences(), without the columns that a save is meant to stamp.
    Fields snapshot(const Sql& row, const QStringList& stamped = {})
    {
        ColumnValues stored(db.first(row).value());
        for (const QString& column : stamped)
            stored.remove(column);
        return stored.fields();
    }

    static void chooseHiddenItem(QWidget& screen, const QString& name) { control<QAction>(screen, name).trigger(); }

    const AreaPath village = addArea(db);
    const int lakshmi = addGroup(db, village, "Lakshmi");
    const int durga = addGroup(db, village, "Durga");
};

/// The same for each of the three clients.
class EveryClient : public RegisterTest, public testing::WithParamInterface<int>
{
protected:
    EveryClient() { context.gClientID = GetParam(); }
};

} // namespace vittaram
