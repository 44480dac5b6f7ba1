#include "support/screen_test.h"
#include "workarea/passwords.h"
#include "workarea/screens/users_screen.h"

namespace vittaram {

namespace {

class Users : public ScreenTest
{
protected:
    Users()
    {
        addArea(db);
        addArea(db, {"20", "06", "01", "03", "102"}, {"", "Barod", "Imli", "Jamun", "Kosa"});
        db.run("INSERT INTO tblMstUser (UserName, Password, UserLevel, statecode, DistCode) "
               "VALUES ('asha', 'old', 5, 20, '05'), ('bina', 'old', 5, 20, '06'), ('hidden', 'old', 9, 20, '05')");
    }

    void begin(Screen& screen, const QString& name, const QString& level)
    {
        click(screen, "cmdAdd");
        type(screen, "txtUser", name);
        pick(screen, "cmbUserLevel", level);
    }

    void saveRefused(Screen& screen, const QString& message)
    {
        desktop.expectMessage(message);
        click(screen, "cmdSave");
    }

    QString passwordOf(const QString& name)
    {
        return db.scalar<QString>("SELECT Password FROM tblMstUser WHERE UserName = ?", name);
    }
};

TEST_F(Users, ANewUserNeedsTheScopeOfHerLevelANameAndAPassword)
{
    auto& screen = open<frmUsers>();
    EXPECT_EQ(entriesOf(screen, "cmbUserLevel"),
              (QStringList{"State", "District", "Cluster", "Block", "Administrator"}));
    begin(screen, "", "Cluster");
    pick(screen, "CmbState", "Vendura");
    pick(screen, "cmbDistrict", "Amravan");
    pick(screen, "cmbBlock", "Belpahar");
    pick(screen, "cmbPanchayat", "Chandanpur");
    pick(screen, "cmbDistrict", "Barod");
    saveRefused(screen, "Select State/District/Block/Panchayat");
    pick(screen, "cmbBlock", "Imli");
    pick(screen, "cmbPanchayat", "Jamun");
    pick(screen, "cmbUserLevel", "Block");
    saveRefused(screen, "Please Enter User Name");

    type(screen, "txtUser", "ASHA");
    desktop.expectMessage("User already exists");
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(textOf(screen, "txtUser"), "");
    type(screen, "txtUser", "d'souza");
    type(screen, "txtPwd", "  ");
    saveRefused(screen, "Please Enter Password");
    type(screen, "txtPwd", "pass word");
    click(screen, "cmdSave");

    EXPECT_EQ(columnOf(screen, "grdUser", 0), (QStringList{"admin", "asha", "bina", "d'souza"}));
    EXPECT_TRUE(passwordMatches("pass word", passwordOf("d'souza")));
    EXPECT_TRUE(db.exists(
        "SELECT 1 FROM tblMstUser WHERE UserLevel = 4 AND statecode = 20 AND DistCode = '06' AND blockcode = '01' AND PanchayatCode IS NULL"));
}

TEST_F(Users, OfAnExistingUserOnlyThePasswordChangesAndOnlyWhenOneIsTyped)
{
    auto& screen = open<frmUsers>();
    clickCell(screen, "grdUser", 2);
    EXPECT_EQ(textOf(screen, "cmbDistrict"), "Barod");
    EXPECT_EQ(textOf(screen, "txtPwd") + columnOf(screen, "grdUser", 1).join(""), "");
    pick(screen, "cmbUserLevel", "State");
    click(screen, "cmdSave");
    EXPECT_EQ(passwordOf("bina"), "old");

    clickCell(screen, "grdUser", 2);
    type(screen, "txtPwd", " ");
    saveRefused(screen, "Please Enter Password");
    type(screen, "txtPwd", "new");
    click(screen, "cmdSave");
    EXPECT_TRUE(passwordMatches("new", passwordOf("bina")));
    EXPECT_EQ(rowOf(screen, "grdUser", 2), (QStringList{"bina", "District"}));
}

TEST_F(Users, AnOperatorStaysWithinHisOwnScope)
{
    context.gUserLevel = 5;
    context.gUserStateCode = "20";
    context.gUserDistCode = "05";
    auto& screen = open<frmUsers>();
    EXPECT_EQ(columnOf(screen, "grdUser", 0), QStringList{"asha"});

    begin(screen, "boss", "Block");
    type(screen, "txtPwd", "x");
    pick(screen, "CmbState", "Vendura");
    EXPECT_EQ(entriesOf(screen, "cmbDistrict"), QStringList{"Amravan"});
    pick(screen, "cmbDistrict", "Amravan");
    for (const char* wider : {"State", "Administrator"}) {
        pick(screen, "cmbUserLevel", wider);
        saveRefused(screen, "Select State/District");
    }

    for (const UserAccount& outsider : {UserAccount{"bina", 5}, UserAccount{"hidden", 9}}) {
        EXPECT_TRUE(saveUser(context, outsider, "taken over"));
        deleteUser(context, outsider.name, outsider.level);
        EXPECT_EQ(passwordOf(outsider.name), "old");
    }
}

TEST_F(Users, DeleteSparesALoggedOnUserAndAViewOnlyOperatorChangesNothing)
{
    db.run("UPDATE tblMstUser SET IsLogged = 1 WHERE UserName = 'admin'");
    auto& screen = open<frmUsers>();
    clickCell(screen, "grdUser", 0);
    EXPECT_FALSE(control(screen, "cmddelete").isEnabled());
    clickCell(screen, "grdUser", 1);
    click(screen, "cmddelete");
    EXPECT_EQ(columnOf(screen, "grdUser", 0), (QStringList{"admin", "bina"}));

    context.gViewOnly = true;
    auto& viewed = open<frmUsers>();
    clickCell(viewed, "grdUser", 1);
    for (const char* button : {"cmdAdd", "cmdSave", "cmddelete"})
        EXPECT_FALSE(control(viewed, button).isEnabled()) << button;
}

} // namespace

} // namespace vittaram
