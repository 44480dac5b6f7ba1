#include "workarea/users.h"

#include "workarea/passwords.h"

namespace vittaram {

namespace {

constexpr int hiddenUserLevel = 9;

struct ScopeLevel {
    AreaLevel area;
    int userLevel;
    const char* column;
    const char* demand;
};

constexpr std::array<ScopeLevel, 4> scopeLevels{{
    {AreaLevel::State, 7, "statecode", "Select State "},
    {AreaLevel::District, 5, "DistCode", "Select State/District"},
    {AreaLevel::Block, 4, "blockcode", "Select State/District/Block"},
    {AreaLevel::Panchayat, 3, "PanchayatCode", "Select State/District/Block/Panchayat"},
}};

Refusal refusal(const QString& message, const QString& control = {})
{
    return {message, "User", control};
}

Refusal demandScope(AreaLevel depth)
{
    return refusal(std::ranges::find(scopeLevels, depth, &ScopeLevel::area)->demand);
}

Sql isListed(const Context& context)
{
    Sql condition("UserLevel <> ? AND UserLevel IN (SELECT UserLevel FROM tblMstUserLevel)", hiddenUserLevel);
    const AreaPath own = context.userScope();
    for (const ScopeLevel& level : scopeLevels) {
        if (!own[level.area].isEmpty())
            condition += Sql(QString(" AND %1 = ?").arg(level.column), own[level.area]);
    }
    return condition;
}

/// The chosen codes as far as the user's level needs them. The state is kept at every level.
AreaPath storedScope(const UserAccount& user)
{
    AreaPath scope;
    for (const ScopeLevel& level : scopeLevels) {
        if (level.area <= scopeDepthOf(user.level).value_or(AreaLevel::State))
            scope[level.area] = user.scope[level.area];
    }
    return scope;
}

std::optional<Refusal> checkScope(const Context& context, const UserAccount& user)
{
    const AreaPath scope = storedScope(user);
    const AreaPath own = context.userScope();
    const std::optional<AreaLevel> depth = scopeDepthOf(user.level);
    std::optional<AreaLevel> ownDepth;
    bool inside = true;
    for (const ScopeLevel& level : scopeLevels) {
        if (depth && level.area <= *depth && scope[level.area].isEmpty())
            return demandScope(*depth);
        if (!own[level.area].isEmpty()) {
            ownDepth = level.area;
            inside = inside && scope[level.area] == own[level.area];
        }
    }
    return inside ? std::nullopt : std::optional(demandScope(*ownDepth));
}

std::optional<Refusal> addUser(Context& context, const UserAccount& user, const QString& password)
{
    if (auto refused = checkScope(context, user))
        return refused;
    if (user.name.trimmed().isEmpty())
        return refusal("Please Enter User Name", "txtUser");
    if (password.trimmed().isEmpty())
        return refusal("Please Enter Password", "txtPwd");

    Fields fields{{"UserName", user.name},
                  {"Password", hashPassword(password)},
                  {"UserLevel", user.level},
                  {"Viewonly", user.viewOnly}};
    const AreaPath scope = storedScope(user);
    for (const ScopeLevel& level : scopeLevels)
        fields.push_back({level.column, nullIfEmpty(scope[level.area])});
    context.gConn.insert("tblMstUser", fields);
    return std::nullopt;
}

std::optional<Refusal> changeUser(Context& context, const UserAccount& user, const QString& password)
{
    const auto rowid = context.gConn.scalar<std::optional<qint64>>(
        Sql("SELECT rowid FROM tblMstUser WHERE UserName = ? AND ", user.name) + isListed(context));
    if (!rowid)
        return refusal("User already exists");
    if (!password.isEmpty() && password.trimmed().isEmpty())
        return refusal("Please Enter Password", "txtPwd");

    context.gConn.run("UPDATE tblMstUser SET Viewonly = ?, Password = ifnull(?, Password) WHERE rowid = ?",
                      user.viewOnly, password.isEmpty() ? Value() : Value(hashPassword(password)), *rowid);
    return std::nullopt;
}

} // namespace

Choices offeredUserLevels(Database& gConn)
{
    return gConn.choices("SELECT UserLevel, UserLevel_Description FROM tblMstUserLevel "
                         "WHERE UserLevel NOT IN (1, 2, 6, 8, 9) ORDER BY UserLevel_Description DESC");
}

std::optional<AreaLevel> scopeDepthOf(int userLevel)
{
    const auto found = std::ranges::find(scopeLevels, userLevel, &ScopeLevel::userLevel);
    return found == scopeLevels.end() ? std::nullopt : std::optional(found->area);
}

std::vector<UserAccount> listedUsers(Context& context)
{
    const auto read = [](const Row& row) {
        UserAccount user{row.text("UserName"), row.integer("UserLevel"), {},
                         row.flag("Viewonly"), row.text("LevelName"),    row.flag("IsLogged")};
        for (const ScopeLevel& level : scopeLevels)
            user.scope[level.area] = row.text(level.column);
        return user;
    };
    return context.gConn.collect(read, Sql(R"(
        SELECT UserName, UserLevel, Viewonly, IsLogged, statecode, DistCode, blockcode, PanchayatCode,
               (SELECT UserLevel_Description FROM tblMstUserLevel l WHERE l.UserLevel = u.UserLevel) AS LevelName
        FROM tblMstUser u WHERE )") + isListed(context)
                                           + " ORDER BY rowid");
}

bool userExists(Database& gConn, const QString& name)
{
    return gConn.exists("SELECT 1 FROM tblMstUser WHERE UserName = ?", name);
}

std::optional<Refusal> saveUser(Context& context, const UserAccount& user, const QString& password)
{
    return userExists(context.gConn, user.name) ? changeUser(context, user, password)
                                                : addUser(context, user, password);
}

void deleteUser(Context& context, const QString& name, int level)
{
    context.gConn.run(Sql("DELETE FROM tblMstUser WHERE UserName = ? AND UserLevel = ? AND ", name, level)
                      + isListed(context));
}

} // namespace vittaram
