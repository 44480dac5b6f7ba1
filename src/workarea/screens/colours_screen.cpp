#include "workarea/screens/colours_screen.h"

#include "core/numbers.h"
#include "ui/style.h"

namespace vittaram {

frmMstColors::frmMstColors(const Host& host)
    : Screen(host, "frmMstColors", "frmcolors")
{
    const auto cells = [](const char* label, const ColourRow& row) {
        return std::vector<LayoutItem>{label, row.boxes[0], row.boxes[1], row.boxes[2], grow(row.preview)};
    };
    setBody(column("Enter RGB Code(Pls enter a number between 0 to 255 in each box  )",
                   box({}, table({{stretch, "Red", "Green", "Blue"},
                                  cells("Primary back color", m_primary),
                                  cells("Secondary color", m_secondary),
                                  cells("Header color", m_header)})),
                   buttons(btnSave)));
    setLook(btnSave, Look::Primary);
    onClick(btnSave, &frmMstColors::btnSave_Click);
}

frmMstColors::ColourRow frmMstColors::addRow(const std::array<QString, 3>& boxNames, const QString& previewName,
                                             const QColor& standard)
{
    const ColourRow row{{add<TextBox>(boxNames[0]), add<TextBox>(boxNames[1]), add<TextBox>(boxNames[2])},
                        add<TextBox>(previewName)};
    const auto paintPreview = [row] { setBackColour(row.preview, row.colour()); };
    const std::array components{standard.red(), standard.green(), standard.blue()};
    for (size_t index = 0; index < components.size(); ++index) {
        TextBox* numberBox = row.boxes[index];
        numberBox->setText(QString::number(components[index]));
        numberBox->setLimit(3);
        numberBox->setWidthHint(6);
        onLeave(numberBox, paintPreview);
    }
    row.preview->setEnabled(false);
    paintPreview();
    return row;
}

void frmMstColors::btnSave_Click()
{
    for (const ColourRow& row : {m_primary, m_secondary, m_header}) {
        for (TextBox* numberBox : row.boxes) {
            const bool accepted = isColourComponent(numberBox->text());
            setBackColour(numberBox, accepted ? QColor() : QColor(255, 255, 192));
            if (!passes({{numberBox, accepted, "Please enter number between 0 to 255 "}}))
                return;
        }
    }
    saveUserColours(context().gConn, m_primary.texts(), m_secondary.texts(), m_header.texts());
    say("Record Saved Successfully");
}

void frmMstColors::ShowPrimaryColorOnScreen()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, m_primary.colour());
    setPalette(colours);
}

ColourTexts frmMstColors::ColourRow::texts() const
{
    return {boxes[0]->text(), boxes[1]->text(), boxes[2]->text()};
}

QColor frmMstColors::ColourRow::colour() const
{
    const auto component = [this](size_t index) {
        return qRound(std::clamp(leadingNumber(boxes[index]->text()), 0.0, 255.0));
    };
    return {component(0), component(1), component(2)};
}

} // namespace vittaram
