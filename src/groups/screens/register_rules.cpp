#include "groups/screens/register_rules.h"

#include "data/text_limits.h"

namespace vittaram {

KeyFilter latinNameKeys(bool withDigits)
{
    const auto accepts = [withDigits](QChar key) {
        const bool isLatin = key.unicode() < 128;
        return isLatin && (key.isLetter() || key == u' ' || key == u'-' || (withDigits && key.isDigit()));
    };
    return KeyFilter{accepts}.beeping();
}

void DisableGroupFields(const Context& context, std::initializer_list<QWidget*> controls)
{
    if (keepsGroupsOnline(context))
        enableAll(controls, false);
}

Check unlessSentOnline(const Context& context, Check check)
{
    check.holds = check.holds || (keepsGroupsOnline(context) && check.control && !check.control->isEnabled());
    return check;
}

void lockBoxes(const QWidget* pane, bool locked)
{
    for (TextBox* box : pane->findChildren<TextBox*>())
        box->setReadOnly(locked);
}

void setLimits(const QString& table, std::initializer_list<std::pair<TextBox*, const char*>> columns)
{
    for (const auto& [box, column] : columns)
        box->setLimit(textLimit(table, column));
}

QString GroupDateRule::tooEarly() const
{
    return "Please ensure that the date of " + event + " is after the date of Formation";
}

QString GroupDateRule::tooLate() const
{
    return "Date of " + event + " is entered as beyond " + (monthsAhead > 0 ? "next" : "current") + " date.";
}

void GroupDateRule::watch(Interactive& pane, DatePicker* picker, const DatePicker* formation) const
{
    pane.onLeave(picker, [rule = *this, &pane, picker, formation] {
        const QDate date = picker->date();
        const QDate latest = pane.context().clock.today().addMonths(rule.monthsAhead);
        return !date.isValid()
               || pane.passes({{picker, date >= formation->date(), rule.tooEarly()},
                               {picker, date <= latest, rule.tooLate() + pleaseVerify}},
                              applicationTitle, Icon::None);
    });
}

} // namespace vittaram
