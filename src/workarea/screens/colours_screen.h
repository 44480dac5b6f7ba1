#pragma once

#include "ui/screen.h"
#include "ui/text_box.h"
#include "workarea/user_colours.h"

namespace vittaram {

/// Three colours, each typed as red, green and blue, with a preview.
class frmMstColors : public Screen
{
public:
    explicit frmMstColors(const Host& host);

    void ShowPrimaryColorOnScreen();

private:
    struct ColourRow {
        std::array<TextBox*, 3> boxes;
        TextBox* preview;

        ColourTexts texts() const;
        QColor colour() const;
    };

    ColourRow addRow(const std::array<QString, 3>& boxNames, const QString& previewName, const QColor& standard);
    void btnSave_Click();

    const ColourRow m_primary = addRow({"txtRedP", "txtGreenP", "txtblueP"}, "txtPrimarycolor", {208, 216, 240});
    const ColourRow m_secondary = addRow({"txtRedS", "txtGreenS", "txtBlueS"}, "txtSecondarycolor", {172, 180, 209});
    const ColourRow m_header = addRow({"txtRedH", "txtGreenH", "txtBlueH"}, "txtHeaderColor", {255, 255, 192});
    Button* btnSave = add<Button>("btnSave", "Save");
};

} // namespace vittaram
