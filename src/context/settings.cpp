#include "context/settings.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>

namespace vittaram {

namespace {

/// Values are taken as they stand. QSettings would give meaning to the commas, quotes and backslashes of a password.
QHash<QString, QString> readKeys(QFile& file)
{
    QHash<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    return keys;
}

} // namespace

Settings Settings::load(const QString& path)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString("The settings file %1 cannot be read. Run vittaram-setup to make it.").arg(shownPath));

    const QHash<QString, QString> keys = readKeys(file);
    Settings settings{keys.value("database_password"), keys.value("older_database_password"),
                      keys.value("short_date_format")};
    if (settings.databasePassword.isEmpty())
        throw Error(QString("The settings file %1 gives no database_password.").arg(shownPath));
    if (settings.shortDateFormat.isEmpty())
        settings.shortDateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
    return settings;
}

} // namespace vittaram
