#pragma once

#include "context/context.h"

// Which of the register's fields the active client sees: tblSHGForms.

namespace vittaram {

struct FieldSetting {
    /// "Group" or "member".
    QString form;
    QString field;
    bool shown = false;
};

/// In the order of their names.
std::vector<FieldSetting> fieldSettings(Context& context, const QString& form);
void saveFieldSettings(Context& context, const std::vector<FieldSetting>& settings);

/// Most captions of the register are known to the settings by a number: "Label(62)".
QString numberedLabelName(int number);

struct ControlVisibility {
    QString control;
    bool shown = false;
};

/// The boxes and captions that the settings name. Of two entries for one control the later counts.
std::vector<ControlVisibility> registerVisibilities(Context& context);

} // namespace vittaram
