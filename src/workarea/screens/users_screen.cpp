#include "workarea/screens/users_screen.h"

#include "ui/style.h"

namespace vittaram {

namespace {

constexpr std::array scopeAreas{AreaLevel::State, AreaLevel::District, AreaLevel::Block, AreaLevel::Panchayat};

std::vector<RecordGrid<UserAccount>::Column> userColumns()
{
    const auto yesNo = [](bool UserAccount::*flag) {
        return [flag](const UserAccount& user) { return QString(user.*flag ? "True" : "False"); };
    };
    const auto code = [](AreaLevel level) { return [level](const UserAccount& user) { return user.scope[level]; }; };
    return {
        {"User Name", 80, &UserAccount::name},
        {"Password", 0, [](const UserAccount&) { return QString(); }},
        {"UserLevel", 0, [](const UserAccount& user) { return QString::number(user.level); }},
        {"IsLogged", 0, yesNo(&UserAccount::isLogged)},
        {"User Level", 113, &UserAccount::levelName},
        {"DistCode", 0, code(AreaLevel::District)},
        {"BlockCode", 0, code(AreaLevel::Block)},
        {"PanchayatCode", 0, code(AreaLevel::Panchayat)},
        {"ViewOnly", 0, yesNo(&UserAccount::viewOnly)},
        {"StateCode", 0, code(AreaLevel::State)},
    };
}

} // namespace

frmUsers::frmUsers(const Host& host)
    : Screen(host, "frmUsers", "Users")
{
    QGridLayout* account = form({{"User Name", txtUser}, {"Password", txtPwd}, {"User Level", cmbUserLevel}});
    setBody(column(heading("Users"),
                   grow(row(grow(grdUser), grow(box({}, column(account, m_scope, chkLogged, chkViewOnly, stretch))))),
                   buttons(cmdAdd, cmdSave, cmddelete)));
    // The scope lists come and go below the other fields, in line with them.
    constexpr int labelWidth = 80;
    for (QGridLayout* fields : {account, m_scope->findChild<QGridLayout*>()})
        fields->setColumnMinimumWidth(0, labelWidth);

    grdUser->setColumns(userColumns());
    grdUser->setRowsHint(12);
    grdUser->setMinimumWidth(300);
    txtPwd->setEchoMode(QLineEdit::Password);
    enableAll({txtUser, chkLogged}, false);
    chkViewOnly->hide();
    showScopeLists(std::nullopt);
    setLook(cmdSave, Look::Primary);
    markWriting({cmdAdd, cmdSave, cmddelete});

    on(grdUser, &Grid::rowChosen, &frmUsers::grdUser_Click);
    onLeave(txtUser, &frmUsers::txtUser_Validate);
    onChange(cmbUserLevel, &frmUsers::cmbUserLevel_Change);
    onClick(cmdAdd, &frmUsers::cmdAdd_Click);
    onClick(cmdSave, &frmUsers::cmdSave_Click);
    onClick(cmddelete, &frmUsers::cmddelete_Click);
}

AreaListsOptions frmUsers::scopeListOptions() const
{
    return {.scope = context().userScope(),
            .choosesFirst = false,
            .stepButtons = false,
            .deepest = AreaLevel::Panchayat,
            .controls = {{AreaLevel::District, {"District", "cmbDistrict"}},
                         {AreaLevel::Panchayat, {"Cluster", "cmbPanchayat"}}}};
}

void frmUsers::Form_Load()
{
    FillDataCombo(cmbUserLevel, offeredUserLevels(context().gConn));
    FillUserGrid();

    // The operator's own state is offered even where the client does not list it.
    if (const QString ownState = listScope(context()).state; !ownState.isEmpty())
        m_scope->setSource(std::make_unique<HierarchyTables>(context().gConn, std::vector{ownState.toInt()}));
    m_scope->load();
    PickList* CmbState = m_scope->list(AreaLevel::State);
    if ((context().gClientID == 1 || context().gClientID == 2) && CmbState->count() > 0) {
        CmbState->chooseFirst();
        CmbState->setEnabled(false);
    }
}

void frmUsers::FillUserGrid()
{
    grdUser->setRecords(listedUsers(context()));
}

void frmUsers::grdUser_Click()
{
    const std::optional<UserAccount> user = grdUser->currentRecord();
    if (!user)
        return;
    txtUser->setText(user->name);
    txtPwd->clear();
    FillDataCombo(cmbUserLevel, offeredUserLevels(context().gConn));
    cmbUserLevel->setOrAdd({QString::number(user->level), user->levelName});
    chkLogged->setChecked(user->isLogged);
    cmddelete->setEnabled(!user->isLogged);
    chkViewOnly->setChecked(user->viewOnly);
    m_scope->list(AreaLevel::State)->setEnabled(false);
    if (scopeDepthOf(user->level))
        m_scope->load(user->scope);
}

void frmUsers::cmdAdd_Click()
{
    enableEntry(true);
    txtUser->clear();
    txtPwd->clear();
    FillDataCombo(cmbUserLevel, offeredUserLevels(context().gConn));
    showScopeLists(std::nullopt);
    m_scope->load();
    chkViewOnly->setChecked(false);
    focusOn(txtUser);
}

void frmUsers::cmdSave_Click()
{
    if (!cmbUserLevel->hasChoice())
        return;
    const UserAccount user{txtUser->text(), cmbUserLevel->code().toInt(), m_scope->codes(), chkViewOnly->isChecked()};
    if (!passes(saveUser(context(), user, txtPwd->text())))
        return;
    txtPwd->clear();
    enableEntry(false);
    FillUserGrid();
}

void frmUsers::cmddelete_Click()
{
    if (txtUser->text().isEmpty() || !cmbUserLevel->hasChoice())
        return;
    deleteUser(context(), txtUser->text(), cmbUserLevel->code().toInt());
    FillUserGrid();
}

void frmUsers::txtUser_Validate()
{
    if (!userExists(context().gConn, txtUser->text()))
        return;
    inform("User already exists", "User");
    txtUser->clear();
}

void frmUsers::cmbUserLevel_Change()
{
    if (const std::optional<AreaLevel> depth = scopeDepthOf(cmbUserLevel->code().toInt()))
        showScopeLists(depth);
}

void frmUsers::showScopeLists(std::optional<AreaLevel> depth)
{
    for (const AreaLevel level : scopeAreas)
        m_scope->setLevelShown(level, depth && level <= *depth);
}

void frmUsers::enableEntry(bool enabled)
{
    enableAll({txtUser, cmbUserLevel}, enabled);
    for (const AreaLevel level : scopeAreas)
        m_scope->list(level)->setEnabled(enabled);
}

} // namespace vittaram
