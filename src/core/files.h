#pragma once

#include <QString>

// Every failure throws an Error that names the file. A target is replaced only once its new content is complete.

namespace vittaram {

void makeFolder(const QString& path);

/// The file can be read by its owner only.
void writePrivateFile(const QString& path, const QByteArray& content);

/// The copy is writable, whatever the source is.
void copyFile(const QString& source, const QString& target);

/// Never replaces a file.
void moveFile(const QString& source, const QString& target);

QByteArray readFile(const QString& path);

/// Puts a complete file in the place of the target in one step: at every moment the target is either the file that
/// was there or the new one.
void replaceFile(const QString& source, const QString& target);

/// The name under which a file is written until it is complete.
QString draftOf(const QString& path);
/// The name by which the user knows a file: a draft goes by the name of the file that it becomes.
QString knownName(const QString& path);

/// Whether the name is one that a draft takes, so that a file under it may be removed as left by a killed writer.
bool isDraft(const QString& path);
/// Whether the name is that of a draft of a file with the ending: ".vrE".
bool isDraftOf(const QString& path, const QString& ending);

/// Removes what writers that were killed left of files whose names match the pattern: "*.vrE".
void removeDrafts(const QString& folder, const QString& pattern);

/// Whether both names lead to one existing file, however they are spelt: through links, "..", or in another letter
/// case where the disk ignores it.
bool isSameFile(const QString& one, const QString& other);

/// Whether the file has a name besides this one: it is a symbolic link, or a hard link.
bool hasOtherNames(const QString& path);

/// The name that is written at the end of the links that a path leads through, whether that file exists or not.
QString linkedPath(const QString& path);

/// Why a file of this name cannot be made, say because the name is too long; empty when it can.
QString whyNotMade(const QString& path);

} // namespace vittaram
