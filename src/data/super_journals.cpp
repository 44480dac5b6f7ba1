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

/// Whether the journal names the super-journal at its end, or may. Its header is not asked: a journal that SQLite
/// passes over now may be written over by a commit that leaves its end as it is. Nor its checksum: a journal that
/// seems to name it keeps it, the safer way to be wrong. One that is there and cannot be read may name it.
bool mayName(const QString& journalPath, const QString& superJournalName)
{
    if (!QFileInfo::exists(journalPath))
        return false;
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return true;
    const qint64 size = journal.size();
    if (size < trailerSize)
        return false;
    const auto read = [&journal](qint64 offset, qint64 length) {
        return journal.seek(offset) ? journal.read(length) : QByteArray();
    };
    const QByteArray trailer = read(size - trailerSize, trailerSize);
    if (trailer.size() != trailerSize)
        return true;
    if (!std::equal(journalMark.begin(), journalMark.end(), reinterpret_cast<const unsigned char*>(trailer.data() + 8)))
        return false;
    const quint32 length = qFromBigEndian<quint32>(trailer.constData());
    if (length == 0 || length > size - trailerSize)
        return false;
    const QByteArray name = read(size - trailerSize - length, length);
    return name.size() != static_cast<qsizetype>(length)
           || QFileInfo(QFile::decodeName(name)).fileName() == superJournalName;
}

/// The journals that may name the super-journal: those that it lists, and those beside it, where a folder that was
/// moved keeps them.
QStringList journalsThatMayName(const QString& superJournalPath, const QByteArray& listed)
{
    QStringList journals;
    // The journals' paths, each ended by a zero.
    for (const QByteArray& journal : listed.split('\0')) {
        if (!journal.isEmpty())
            journals += QFile::decodeName(journal);
    }
    const QDir folder = QFileInfo(superJournalPath).dir();
    for (const QString& name : folder.entryList({"*-journal"}, QDir::Files | QDir::Hidden | QDir::System))
        journals += folder.filePath(name);
    return journals;
}

/// Whether a journal names the super-journal, or may, so that whether a journal is played back may depend on it.
bool isNamedByAJournal(const QString& superJournalPath)
{
    QFile superJournal(superJournalPath);
    if (!superJournal.open(QIODevice::ReadOnly))
        return true;
    const QByteArray listed = superJournal.readAll();
    if (superJournal.error() != QFileDevice::NoError)
        return true;
    const QString name = QFileInfo(superJournalPath).fileName();
    const QStringList journals = journalsThatMayName(superJournalPath, listed);
    return std::any_of(journals.begin(), journals.end(),
                       [&](const QString& journal) { return mayName(journal, name); });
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
