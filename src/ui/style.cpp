#include "ui/style.h"

#include <QApplication>
#include <QFile>
#include <QProxyStyle>
#include <QWidget>

namespace vittaram {

namespace {

constexpr int fontPixels = 13;

/// Fusion, a little tighter, and with lists that drop down instead of covering their box.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle()
        : QProxyStyle("Fusion")
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_LayoutVerticalSpacing)
            return 5;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        if (hint == SH_ComboBox_Popup || hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
};

/// Always light, whatever the desktop prefers: many screens carry colours of their own.
QPalette programPalette()
{
    QPalette palette(QColor(0xf3f4f9), QColor(0xf3f4f9));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(0x1d1f2b));
        palette.setColor(QPalette::Disabled, role, QColor(0x777b8c));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xeceef4));
    palette.setColor(QPalette::AlternateBase, QColor(0xf7f8fc));
    palette.setColor(QPalette::Highlight, QColor(0x5558b0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a9dab));
    return palette;
}

} // namespace

void applyStyle(QApplication& application)
{
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(programPalette());

    // The screens are fitted to a small display in this font, which also covers Devanagari.
    QFont font(QStringList{"Noto Sans", "Noto Sans Devanagari"});
    font.setPixelSize(fontPixels);
    QApplication::setFont(font);

    QFile sheet(":/ui/style.qss");
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void setLook(QWidget* control, Look look)
{
    static constexpr std::array names{"plain", "heading", "strong", "note", "primary", "value", "title", "link"};
    control->setProperty("look", names.at(static_cast<size_t>(look)));
    if (control->testAttribute(Qt::WA_WState_Polished)) {
        control->style()->unpolish(control);
        control->style()->polish(control);
    }
}

void setBackColour(QWidget* control, const QColor& colour)
{
    // The property keeps the rule from reaching the controls inside a frame.
    control->setProperty("coloured", colour.isValid());
    control->setAttribute(Qt::WA_StyledBackground, colour.isValid());
    control->setStyleSheet(
        colour.isValid() ? QString("*[coloured=\"true\"] { background-color: %1; }").arg(colour.name()) : QString());
}

} // namespace vittaram
