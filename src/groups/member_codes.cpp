#include "groups/member_codes.h"

#include <QHash>
#include <QStringList>

namespace vittaram {

QString statusCode(MemberStatus status)
{
    return QChar::fromLatin1(static_cast<char>(status));
}

QString statusCaption(const QString& code)
{
    static const QHash<QString, QString> captions{{"A", "Active"}, {"I", "Inactive"},   {"D", "Dead"}, {"L", "Left"},
                                                  {"C", "Closed"}, {"T", "Terminated"}, {"X", "X"}};
    return captions.value(code);
}

Choices statusChoices(std::initializer_list<MemberStatus> statuses)
{
    Choices choices;
    for (const MemberStatus status : statuses)
        choices.push_back({statusCode(status), statusCaption(statusCode(status))});
    return choices;
}

bool isBearerOffice(Office office)
{
    return std::ranges::find(bearerOffices, office) != bearerOffices.end();
}

QString officeCaption(Office office)
{
    static const QStringList captions{"Member", "President", "Secretary", "Treasurer", "Member"};
    return captions.value(static_cast<int>(office));
}

QString usualSocialCategory(int code, int client)
{
    static const QStringList usual{"SC", "ST", "OBC", "Others", "Minority", "General"};
    static const QStringList ofClient3{"SC", "ST", "OBC", "General", "Others", "General"};
    return (client == 3 ? ofClient3 : usual).value(code - 1);
}

} // namespace vittaram
