#pragma once

#include "ui/text_box.h"
#include "workarea/screens/file_dialog_screens.h"

namespace vittaram {

/// The first window of a run. Closing it without a login ends the program.
class frmLogin : public Screen
{
public:
    frmLogin(const Host& host, WorkareaOpened opened);

private:
    void Form_Load() override;
    bool Form_Unload() override;
    void showApplicationTexts();
    void cmdLogin_Click();

    WorkareaOpened m_opened;
    bool m_admitted = false;

    QLabel* Label1 = add<QLabel>("Label1", "Vittaram");
    QLabel* Label2 = add<QLabel>("Label2", "₹");
    QLabel* Label3 = add<QLabel>("Label3", "Release Date:June 15, 2016");
    QLabel* lblVersion = add<QLabel>("lblVersion");
    TextBox* txtUserName = add<TextBox>("txtUserName");
    TextBox* txtPassword = add<TextBox>("txtPassword");
    Button* cmdLogin = add<Button>("cmdLogin", " Login");
    Button* cmdCancel = addCloseButton("cmdCancel", "Cancel");
};

} // namespace vittaram
