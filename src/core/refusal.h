#pragma once

#include <QString>

namespace vittaram {

/// The title of a box that has none of its own.
inline const QString applicationTitle = QStringLiteral("VR");

/// Why a rule will not do what was asked. Rules return it; a screen shows it.
struct Refusal {
    QString message;
    QString title = "Message";
    /// The name of the control in which the user can put it right, if there is one.
    QString control;
};

} // namespace vittaram
