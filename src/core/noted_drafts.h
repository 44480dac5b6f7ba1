#pragma once

#include <QString>

namespace vittaram {

/// Notes the draft of a file that the user asked for, in a folder that the user chose, for as long as it lives, so
/// that a start that follows a kill can find the draft and remove it. Each note is a file of its own in the folder of
/// notes, made whole or not at all, so that a kill at any moment leaves either no note or one that names the draft.
class NotedDraft
{
public:
    /// Where the note cannot be written, the work goes on without it, and a draft that a kill leaves stays.
    NotedDraft(const QString& notesFolder, const QString& draft);
    NotedDraft(const NotedDraft&) = delete;
    NotedDraft& operator=(const NotedDraft&) = delete;
    ~NotedDraft();

private:
    QString m_note;
};

/// Only while no other copy of the program runs, which could be writing a noted draft: removes each noted draft of a
/// file with the ending (".vrE") that is still there, and drops the notes. A note that names anything but such a
/// draft removes nothing. A draft whose folder is not there now, as on a pen drive that is out, stays noted for a
/// later start; so does one that cannot be removed.
void removeNotedDrafts(const QString& notesFolder, const QString& ending);

} // namespace vittaram
