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

} // namespace vittaram
