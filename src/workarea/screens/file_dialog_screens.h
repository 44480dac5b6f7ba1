#pragma once

#include "ui/screen.h"

// These screens are nothing but a file dialog: each does its whole work as it loads, and closes.

namespace vittaram {

/// Tells the main window that another workarea is open.
using WorkareaOpened = std::function<void()>;

/// Makes a file the active workarea, for this run and for later logins.
class ActiveWorkareaScreen : public Screen
{
protected:
    ActiveWorkareaScreen(const Host& host, const QString& name, const QString& caption, WorkareaOpened opened);

    /// Nothing when the user cancels, or picks a file outside the data folder.
    std::optional<QString> askWorkarea(FileRequest::Kind kind) const;
    void activate(const QString& path);
    /// "Invalid Workarea", with why where it is known.
    void refuse(const QString& why = {}) const;

private:
    WorkareaOpened m_opened;
};

class frmChangeWorkarea : public ActiveWorkareaScreen
{
public:
    frmChangeWorkarea(const Host& host, WorkareaOpened opened);

private:
    void Form_Load() override;
    void ChangeWorkarea();
};

class frmCreateWorkarea : public ActiveWorkareaScreen
{
public:
    frmCreateWorkarea(const Host& host, WorkareaOpened opened);

private:
    void Form_Load() override;
    void CreateWorkarea();
};

class frmBackup : public Screen
{
public:
    explicit frmBackup(const Host& host);

private:
    void Form_Load() override;
    void BackupWorkarea();
};

} // namespace vittaram
