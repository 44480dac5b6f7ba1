#pragma once

#include "ui/date_picker.h"

// What several panes of the register have in common.

namespace vittaram {

/// A to Z, blank and "-", with digits if wanted. Beeps at anything else.
KeyFilter latinNameKeys(bool withDigits);

/// Client 1 keeps its groups in an online system: the register only shows most of their fields.
inline bool keepsGroupsOnline(const Context& context)
{
    return context.gClientID == 1;
}

/// Client 3 takes its members from a household survey, and has its own form of some fields.
inline bool surveysHouseholds(const Context& context)
{
    return context.gClientID == 3;
}

/// Disables controls of a group's record for the client that keeps its groups online.
void DisableGroupFields(const Context& context, std::initializer_list<QWidget*> controls);

/// For the client that keeps its groups online, a box that it cannot change shows what the online system sent, which
/// no check of that box may hold against a save.
Check unlessSentOnline(const Context& context, Check check);

/// Makes every box in a pane read-only, or lets it be typed in again.
void lockBoxes(const QWidget* pane, bool locked);

/// Each box takes as many characters as the books keep of its column of the table (see textLimit).
void setLimits(const QString& table, std::initializer_list<std::pair<TextBox*, const char*>> columns);

/// An event of a group, which lies between its formation and today or some months ahead.
struct GroupDateRule {
    QString event;
    int monthsAhead = 0;

    QString tooEarly() const;
    /// Without the request to verify, which only a picker adds.
    QString tooLate() const;

    /// Holds the user in the picker while its date breaks the rule.
    void watch(Interactive& pane, DatePicker* picker, const DatePicker* formation) const;
};

inline const QString pleaseVerify = QStringLiteral(" Please verify & correct, if required");

} // namespace vittaram
