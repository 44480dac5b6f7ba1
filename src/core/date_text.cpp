#include "core/date_text.h"

#include "core/dates.h"

#include <QStringList>

namespace vittaram {

namespace {

QString withFirstPartsExchanged(const QString& text, QChar separator)
{
    QStringList parts = text.split(separator);
    if (parts.size() < 3)
        return {};
    parts.swapItemsAt(0, 1);
    return parts.join(separator);
}

} // namespace

QString SqlDate(QString text, DateFormat format)
{
    text.remove(u'\'');
    if (format != DateFormat::US)
        return text;

    // Only a text with two "/" is known to be day first; the machine reads any other its own way.
    QDate date = text.count(u'/') < 2 ? parseDayFirst(withFirstPartsExchanged(text, u'-')) : QDate();
    if (!date.isValid())
        date = parseDayFirst(text);
    return date.isValid() ? date.toString(u"MM/dd/yyyy") : text;
}

QString NormalizeDate(const QString& text, DateFormat format)
{
    if (text.size() >= 10)
        return text;
    if (format == DateFormat::IN) {
        const QDate date = parseDayFirst(text);
        return date.isValid() ? date.toString(u"dd-MM-yyyy") : text;
    }

    QString padded = text;
    if (padded.indexOf(u'/') == 1)
        padded.prepend(u'0');
    if (padded.indexOf(u'/', 3) == 4)
        padded.insert(3, u'0');
    return padded;
}

QString SqlDateText(const QString& text, DateFormat format)
{
    const QString normalized = NormalizeDate(text, format);
    return format == DateFormat::US ? withFirstPartsExchanged(normalized, u'/') : normalized;
}

} // namespace vittaram
