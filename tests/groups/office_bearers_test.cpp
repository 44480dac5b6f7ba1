#include "groups/screens/post_history_screen.h"
#include "register_test.h"

namespace vittaram {

namespace {

class OfficeBearers : public RegisterTest
{
protected:
    OfficeBearers()
    {
        addMember(db, lakshmi, "Asha");
        addMember(db, lakshmi, "Bina");
        context.gGroupCode = lakshmi;
    }

    void elect(QWidget& history, const QString& name, const QString& from, const QString& to, const QString& answer)
    {
        desktop.expectScreen("frmLead", [&](Screen& editor) {
            pick(editor, "cmbName", name);
            type(editor, "txtJoiningDt", from);
            type(editor, "txtLeavingDt", to);
            clickExpecting(editor, "cmdSave", {answer});
            EXPECT_TRUE(editor.isClosed());
        });
        click(history, "cmdAdd1");
    }

    void endTerm(QWidget& history, int row, const QString& to, const QString& answer)
    {
        clickCell(history, "grdP", row);
        desktop.expectScreen("frmLead", [&](Screen& editor) {
            type(editor, "txtLeavingDt", to);
            clickExpecting(editor, "cmdSave", {answer});
        });
        click(history, "cmdModify1");
    }

    std::vector<int> offices() { return db.column<int>("SELECT Designation_Code FROM tblMstGpMem ORDER BY UID"); }
};

} // namespace

TEST_F(OfficeBearers, AMembersOfficeFollowsHerOpenTerm)
{
    const QString stillOpen = "Please give leaving date for Ex-President";
    auto& history = open<frmPostHis>();
    elect(history, "Asha", "10/01/2023", "01/06/2023", "Saved Successfully");
    EXPECT_THAT(offices(), ElementsAre(4, 4));
    elect(history, "Asha", "01/06/2023", "", "Please enter valid date of election");
    elect(history, "Asha", "02/06/2023", "", "Saved Successfully");
    elect(history, "Bina", "01/01/2024", "", stillOpen);

    endTerm(history, 1, "", stillOpen);
    endTerm(history, 1, "31/05/2023", "Modified Successfully");
    endTerm(history, 0, "", "Modified Successfully");
    EXPECT_THAT(offices(), ElementsAre(1, 4));
    endTerm(history, 0, "31/12/2023", "Modified Successfully");
    EXPECT_THAT(offices(), ElementsAre(0, 4));

    db.run("UPDATE tblMstGpMem SET Designation_Code = 1 WHERE MemberName = 'Bina'");
    endTerm(history, 0, "", "President Already exist.");
    elect(history, "Asha", "01/01/2024", "", "President Already exist.");

    clickCell(history, "grdP", 1);
    clickCell(history, "grdS", -1);
    desktop.expectScreen("frmLead",
                         [&](Screen& editor) { clickExpecting(editor, "cmdDel", {"Deleted Successfully"}); });
    click(history, "cmdDel1");
    EXPECT_THAT(columnOf(history, "grdP", 1), ElementsAre("02/06/2023"));
    clickExpecting(history, "cmdModify1", {"Please select record to modify"});
    history.zRefreshGridP();
    EXPECT_THAT(rowOf(history, "grdP", 0), ElementsAre("Asha", "02/06/2023", "31/12/2023"));
}

TEST_F(OfficeBearers, NobodyIsElectedBeforeSheJoined)
{
    auto& editor = open<frmLead>(LeadMode::New, OfficeTerm{.member = {lakshmi}});
    clickExpecting(editor, "cmdSave", {"Please enter the name"});
    pick(editor, "cmbName", "Asha");
    type(editor, "txtJoiningDt", "09/01/2023");
    clickExpecting(editor, "cmdSave", {"Select Election Date subsequent to Joining Date"});
    type(editor, "txtLeavingDt", "14/06/2024");
    clickExpecting(editor, "cmdSave", {"Please select valid date of leaving "});
}

TEST_F(OfficeBearers, TheRegisterDoesNotSaveTheOldOfficeBack)
{
    auto& screen = openRegister();
    desktop.expectScreen("frmPostHis", [&](Screen& history) {
        elect(history, "Asha", "10/01/2023", "", "Saved Successfully");
        click(history, "cmdExit");
    });
    control<Button>(screen, "cmdPost").click();
    EXPECT_EQ(textOf(screen, "txtPost"), "President");
    clickExpecting(screen, "cmdSaveMember", {"Record Successfully Modified.."});
    EXPECT_THAT(offices(), ElementsAre(1, 4));
}

TEST_F(OfficeBearers, TheHistoryNeedsAGroupAndCanServeToChooseAPost)
{
    context.gGroupCode.reset();
    desktop.expectMessage("Please select group");
    EXPECT_TRUE(open<frmPostHis>().isClosed());

    auto& chooser = open<frmPostHis>(PostHistoryLink{.gPostHisFromGroup = lakshmi});
    EXPECT_FALSE(control(chooser, "cmdAdd2").isEnabled());
    clickExpecting(chooser, "btnS", {"No Secretary please enter "});
    EXPECT_TRUE(control(chooser, "cmdAdd2").isEnabled());
}

} // namespace vittaram
