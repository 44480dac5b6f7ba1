#include "core/noted_drafts.h"

#include "core/error.h"
#include "core/files.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace vittaram {

namespace {

const QString noteEnding = QStringLiteral(".note");

/// Whether the draft of the note can be removed, and if it was there, has been.
bool removedDraft(const QString& draft, const QString& ending)
{
    if (!QDir::isAbsolutePath(draft) || !isDraftOf(draft, ending))
        return true;
    const QFileInfo file(draft);
    if (!file.absoluteDir().exists())
        return false;
    if (file.isSymLink() || !file.exists())
        return true;
    return !file.isFile() || QFile::remove(draft);
}

} // namespace

NotedDraft::NotedDraft(const QString& notesFolder, const QString& draft)
{
    const QString note = QDir(notesFolder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + noteEnding);
    try {
        makeFolder(notesFolder);
        writePrivateFile(note, QFileInfo(draft).absoluteFilePath().toUtf8());
        m_note = note;
    } catch (const Error& error) {
        qWarning().noquote() << error.message();
    }
}

NotedDraft::~NotedDraft()
{
    if (!m_note.isEmpty())
        QFile::remove(m_note);
}

void removeNotedDrafts(const QString& notesFolder, const QString& ending)
{
    const QDir notes(notesFolder);
    for (const QString& name : notes.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString note = notes.filePath(name);
        // Anything else there is what a writer of a note that was killed left.
        if (!name.endsWith(noteEnding)) {
            QFile::remove(note);
            continue;
        }
        QFile file(note);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString draft = QString::fromUtf8(file.readAll());
        file.close();
        if (removedDraft(draft, ending))
            QFile::remove(note);
    }
}

} // namespace vittaram
