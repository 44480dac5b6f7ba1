#pragma once

#include "groups/column_values.h"
#include "ui/date_picker.h"
#include "ui/pick_list.h"

#include <QCheckBox>

namespace vittaram {

/// How one column is shown in its control and read back. Showing Null empties the control.
struct RecordField {
    QString column;
    std::function<void(const Value&)> show;
    std::function<Value()> entered;
};

RecordField textField(const QString& column, TextBox* box);
/// The same, but an empty box gives Null, as it does in all that follow.
RecordField optionalTextField(const QString& column, TextBox* box);
RecordField amountField(const QString& column, TextBox* box);
RecordField rateField(const QString& column, TextBox* box);
/// A household or telephone number, for which 0 also means none.
RecordField numberField(const QString& column, TextBox* box);
RecordField tickField(const QString& column, QCheckBox* box);

template <typename DateControl>
RecordField dateField(const QString& column, DateControl* control)
{
    return {column, [control](const Value& value) { control->setDate(value.toDate()); },
            [control] { return Value(control->date()); }};
}

/// A fixed list. A code that it lacks shows as no entry, or as an entry for this one record if it is a known one.
RecordField codeField(const QString& column, PickList* list, Choices known = {});
/// A list from a lookup table. A code that it lacks is shown as it is, so that saving does not lose it.
RecordField lookupField(const QString& column, PickList* list);
/// Fills the list with "Yes" and "No". No entry counts as "No".
RecordField yesNoField(const QString& column, PickList* list);
/// Gives an empty text where the field would give Null.
RecordField neverNull(RecordField field);

/// Chooses the entry with the code. If there is none, a choice with a name is listed until the next call.
void showStoredChoice(PickList* list, const Choice& stored);

inline bool saysYes(const PickList* list)
{
    return list->text() == "Yes";
}

/// A caption that the field settings can hide by its number.
QLabel* numberedLabel(int number, const QString& text);
QLabel* numberedRequiredLabel(int number, const QString& text);

/// A part of a group's or a member's record. One table of fields drives showing, reading and emptying it, so that
/// nothing of one record can stay behind in the next.
class RecordPane : public Pane
{
public:
    /// A column that is not given empties its control.
    virtual void showRecord(const ColumnValues& record);
    virtual void enterInto(ColumnValues& record) const;

protected:
    using Pane::Pane;

    /// They are shown in this order: a field comes before those that its handler changes.
    void addFields(std::initializer_list<RecordField> fields);
    /// Panes inside this one, which show and enter their share of the record after it.
    void addParts(std::initializer_list<RecordPane*> parts);

private:
    std::vector<RecordField> m_fields;
    std::vector<RecordPane*> m_parts;
};

} // namespace vittaram
