#include "app/contact_screen.h"

#include "ui/style.h"

namespace vittaram {

QLabel* logoLabel()
{
    auto* logo = new QLabel;
    logo->setPixmap(QIcon(":/app/icons/logo.svg").pixmap(96));
    return logo;
}

frmContactUs::frmContactUs(const Host& host)
    : Screen(host, "frmContactUs", "Contact for Vittaram")
{
    auto* name = add<QLabel>("lblName", "Vittaram");
    Button* cmdOK = addCloseButton("cmdOK", "OK");
    setBody(column(row(logoLabel(), column(stretch, name, "The Self Help Group Accounting software",
                                           "For help, ask whoever installed it for your programme.", stretch)),
                   buttons(cmdOK)));
    layout()->setSpacing(12);
    setLook(name, Look::Title);
    setDefaultButton(cmdOK);
}

} // namespace vittaram
