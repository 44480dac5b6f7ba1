#include "workarea/login.h"

#include "context/connections.h"
#include "core/numbers.h"
#include "data/transaction.h"
#include "workarea/passwords.h"

namespace vittaram {

namespace {

/// Whether the machine would read "01-02-03" as a day in February.
bool readsMonthSecond(const QString& format)
{
    const qsizetype month = format.indexOf(u'M');
    const auto standsBeforeMonth = [&](QChar part) { return format.left(month).contains(part); };
    return month >= 0 && standsBeforeMonth(u'd') != standsBeforeMonth(u'y');
}

bool hasShortFirstPart(const QString& dateText, QChar separator)
{
    const qsizetype length = dateText.indexOf(separator);
    return length == 1 || length == 2;
}

} // namespace

std::optional<ApplicationTexts> applicationTexts(Database& gConnCntrl)
{
    const std::optional<Row> row = gConnCntrl.first("SELECT * FROM tblApplicationName ORDER BY rowid");
    if (!row)
        return std::nullopt;
    return ApplicationTexts{row->text("applicationname"), row->text("FontName"), row->text("titlebartext")};
}

std::optional<Refusal> detectDateFormat(Context& context)
{
    const QString ukOrUs = "UK (dd/mm/yyyy) or US (mm/dd/yyyy) date format and re-try";
    context.gDateFormat = DateFormat::US;
    if (!readsMonthSecond(context.settings.shortDateFormat))
        return Refusal{"Please choose either India (dd-mm-yyyy) or " + ukOrUs, "VR"};
    context.gDateFormat = DateFormat::EN;

    // Of today and the day 15 days on, one has a number that no month has.
    const QDate today = context.clock.today();
    const QString now = context.shortDate(today).trimmed();
    const QString later = context.shortDate(today.addDays(15)).trimmed();
    const bool slashes = now.contains(u'/');
    const auto fits = [&](const QString& text) { return hasShortFirstPart(text, slashes ? u'/' : u'-'); };

    if (slashes) {
        if (!fits(now) || !fits(later))
            return Refusal{"Invalid date format - Please choose either " + ukOrUs, "VR"};
        return std::nullopt;
    }
    if (!fits(now) || !fits(later) || std::max(leadingInteger(now), leadingInteger(later)) <= 12)
        return Refusal{"Invalid date format - Please choose either India (dd-mm-yyyy) or " + ukOrUs, "VR"};
    context.gDateFormat = DateFormat::IN;
    return std::nullopt;
}

std::optional<Refusal> logIn(Context& context, const QString& userName, const QString& password)
{
    Database& gConnCntrl = context.gConnCntrl();
    const std::optional<Row> user =
        gConnCntrl.first("SELECT rowid, * FROM tblMstUser WHERE UserName = ? ORDER BY rowid", userName);
    const bool admitted = user && passwordMatches(password, user->text("Password"));

    Transaction transaction(gConnCntrl);
    logOutAllUsers(gConnCntrl);
    if (admitted)
        gConnCntrl.run("UPDATE tblMstUser SET IsLogged = 1 WHERE rowid = ?", user->int64("rowid"));
    transaction.commit();
    if (!admitted)
        return Refusal{user ? "Incorrect Password" : "Invalid User Name", "User Login"};

    context.gUserName = userName;
    context.gUserLevel = user->integer("UserLevel");
    context.gViewOnly = user->flag("Viewonly");
    context.gUserStateCode = user->text("statecode");
    context.gUserDistCode = user->text("DistCode");
    context.gUserBlockCode = user->text("blockcode");
    context.gUserPanchayatCode = user->text("PanchayatCode");
    context.gAfterLogin = true;
    readActiveClient(context);
    return std::nullopt;
}

void logOutAllUsers(Database& gConnCntrl)
{
    gConnCntrl.run("UPDATE tblMstUser SET IsLogged = 0 WHERE IsLogged");
}

void recordReleaseDate(Context& context)
{
    context.gConn.run("UPDATE VersionData SET ReleasedDate = ?1 WHERE ReleasedDate IS NOT ?1", context.gReleaseDate);
}

} // namespace vittaram
