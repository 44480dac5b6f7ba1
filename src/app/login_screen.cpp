#include "app/login_screen.h"

#include "app/contact_screen.h"
#include "context/connections.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"
#include "workarea/login.h"

#include <QApplication>

namespace vittaram {

frmLogin::frmLogin(const Host& host, WorkareaOpened opened)
    : Screen(host, "frmLogin", "User Login")
    , m_opened(std::move(opened))
{
    setBody(
        column(row(logoLabel(), column(stretch, row(Label2, Label1, stretch), lblVersion, Label3, stretch), stretch),
               box({}, form({{add<QLabel>("lblUserNAme", "User Name"), txtUserName},
                             {add<QLabel>("lblPAssword", "Password"), txtPassword}})),
               buttons(cmdLogin, cmdCancel)));
    layout()->setContentsMargins(24, 20, 24, 18);
    layout()->setSpacing(12);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    setLook(Label1, Look::Title);
    setLook(Label2, Look::Title);
    setLook(Label3, Look::Note);
    setLook(lblVersion, Look::Note);
    setLook(cmdLogin, Look::Primary);
    Label1->setTextFormat(Qt::PlainText);
    txtUserName->setWidthHint(34);
    txtUserName->setEnterMovesOn();
    txtPassword->setEchoMode(QLineEdit::Password);

    setDefaultButton(cmdLogin);
    onClick(cmdLogin, &frmLogin::cmdLogin_Click);
}

void frmLogin::Form_Load()
{
    txtUserName->setText("admin");
    focusOn(txtPassword);
    showApplicationTexts();
    if (!passes(detectDateFormat(context()), Icon::None))
        close();
}

bool frmLogin::Form_Unload()
{
    if (!m_admitted)
        desktop().endProgram();
    return true;
}

void frmLogin::showApplicationTexts()
{
    lblVersion->setText("Version:" + QApplication::applicationVersion());
    const std::optional<ApplicationTexts> texts = applicationTexts(context().gConnCntrl());
    if (!texts)
        return;
    Label1->setFont(QFont(texts->fontName));
    Label1->setText(texts->name);
    Label2->hide();
}

void frmLogin::cmdLogin_Click()
{
    context().gLoginDone = true;
    context().gReleaseDate = QLocale::c().toDate(Label3->text().section(u':', 1), "MMMM d, yyyy");
    if (!passes({{txtUserName, !txtUserName->isBlank(), "Please Enter User Name"},
                 {txtPassword, !txtPassword->isBlank(), "Please Enter Password"}}))
        return;

    const BusyPointer busy;
    if (!passes(logIn(context(), txtUserName->text(), txtPassword->text())))
        return;
    txtPassword->clear();

    try {
        m_admitted = OpenActiveWorkarea(context(), [this](const QString& text) { say(text); });
    } catch (const Error& error) {
        // A switch that could go neither on nor back, as while other copies work in the active workarea and in the
        // default one: the user chooses another in the main window.
        if (context().gConn.isOpen())
            throw;
        say(error.message());
        m_admitted = true;
    }
    if (m_admitted) {
        m_opened();
        if (context().gConn.isOpen())
            guarded([this] { recordReleaseDate(context()); });
    } else {
        say("Invalid Workarea");
    }
    close();
}

} // namespace vittaram
