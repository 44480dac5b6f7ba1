#include "data/super_journals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace vittaram {

namespace {

/// How a journal ends that takes part in a commit over several files: the super-journal's name, its length and
/// checksum as 32-bit big-endian numbers, and the mark that every journal begins with.
constexpr qint64 trailerSize = 16;
constexpr std::array<unsigned char, 8> journalMark{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

/// The name of the super-journal that a journal names, or an empty one. A journal whose first byte is zero is one that
/// SQLite passes over, since its file was not written yet when it was left. Its checksum is not asked: a journal that
/// seems to name one keeps it, the safer way to be wrong.
QString superJournalNamedBy(const QString& journalPath)
{
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() < trailerSize || journal.peek(1) == QByteArray(1, '\0'))
        return {};
    const qint64 size = journal.size();
    journal.seek(size - trailerSize);
    const QByteArray trailer = journal.read(trailerSize);
    if (trailer.size() != trailerSize
        || !std::equal(journalMark.begin(), journalMark.end(),
                       reinterpret_cast<const unsigned char*>(trailer.data() + 8)))
        return {};
    const quint32 length = qFromBigEndian<quint32>(trailer.constData());
    if (length == 0 || length > size - trailerSize)
        return {};
    journal.seek(size - trailerSize - length);
    return QFile::decodeName(journal.read(length));
}

/// Whether a journal that still exists among those that the super-journal lists names it, so that whether that
/// journal is played back depends on it.
bool isNamedByAJournal(const QString& superJournalPath)
{
    QFile superJournal(superJournalPath);
    if (!superJournal.open(QIODevice::ReadOnly))
        return true;
    const QString name = QFileInfo(superJournalPath).fileName();
    // The journals' paths, each ended by a zero.
    for (const QByteArray& journal : superJournal.readAll().split('\0')) {
        if (!journal.isEmpty() && QFileInfo(superJournalNamedBy(QFile::decodeName(journal))).fileName() == name)
            return true;
    }
    return false;
}

} // namespace

QStringList superJournalsOf(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    // SQLite adds "-mj", six hexadecimal digits, "9" and two more.
    const QRegularExpression written('^' + QRegularExpression::escape(database.fileName())
                                     + "-mj[0-9A-F]{6}9[0-9A-F]{2}$");
    QStringList found;
    const QDir folder = database.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (written.match(name).hasMatch())
            found += folder.filePath(name);
    }
    return found;
}

void removeUnnamedSuperJournals(const QStringList& superJournals)
{
    for (const QString& superJournal : superJournals) {
        if (!isNamedByAJournal(superJournal))
            QFile::remove(superJournal);
    }
}

} // namespace vittaram
