#pragma once

#include <QDir>

namespace vittaram {

inline const QString defaultWorkareaFile = QStringLiteral("VR_Dev.vrd");
inline const QString exportFileEnding = QStringLiteral(".vrE");

/// Where the files of an installation lie.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& path)
        : m_folder(QDir(path).absolutePath())
    {
    }

    QString path() const { return m_folder.path(); }
    QString file(const QString& name) const { return m_folder.filePath(name); }

    QString settingsFile() const { return file("vittaram.ini"); }
    QString controlDatabase() const { return file("VR_cntrl.vrd"); }
    QString structureTemplate() const { return file("VR_Stru.vrd"); }
    QString exportTemplate(int client) const { return file(client == 3 ? "STRNew1.vrE" : "STRNew.vrE"); }
    QString dataFolder() const { return file("VRDDATA"); }
    QString deletedFolder() const { return file("VRDDELDATA"); }
    QString backupFolder() const { return file("VRDBKUPDATA"); }
    /// Locked by every copy of the program that runs.
    QString runLockFile() const { return file(".vittaram-lock"); }
    /// Names the drafts of exports being written, wherever they lie, one file for each.
    QString draftNotesFolder() const { return file(".vittaram-drafts"); }
    QString workarea(const QString& fileName) const { return QDir(dataFolder()).filePath(fileName); }

private:
    QDir m_folder;
};

} // namespace vittaram
