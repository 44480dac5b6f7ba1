#include "groups/screens/record_pane.h"

#include "core/numbers.h"
#include "groups/field_settings.h"

namespace vittaram {

namespace {

constexpr int extraEntryRole = Qt::UserRole + 1;

RecordField boxField(const QString& column, TextBox* box, std::function<Value(const QString&)> read)
{
    return {column, [box](const Value& value) { box->setText(value.toText()); },
            [box, read] { return box->text().isEmpty() ? Value() : read(box->text()); }};
}

RecordField listField(const QString& column, PickList* list, std::function<QString(const QString&)> nameOfUnlisted)
{
    return {column,
            [=](const Value& value) {
                showStoredChoice(list, {value.toText(), nameOfUnlisted(value.toText())});
            },
            [list] { return nullIfEmpty(list->code()); }};
}

QLabel* numbered(int number, QLabel* label)
{
    label->setObjectName(numberedLabelName(number));
    return label;
}

} // namespace

RecordField textField(const QString& column, TextBox* box)
{
    return neverNull(optionalTextField(column, box));
}

RecordField optionalTextField(const QString& column, TextBox* box)
{
    return boxField(column, box, [](const QString& text) { return text; });
}

RecordField amountField(const QString& column, TextBox* box)
{
    return boxField(column, box, [](const QString& text) { return Money::fromText(text); });
}

RecordField rateField(const QString& column, TextBox* box)
{
    return boxField(column, box, [](const QString& text) { return leadingNumber(text); });
}

RecordField numberField(const QString& column, TextBox* box)
{
    return boxField(column, box, [](const QString& text) {
        const qint64 number = Value(text).toInt64();
        return number == 0 ? Value() : Value(number);
    });
}

RecordField tickField(const QString& column, QCheckBox* box)
{
    return {column, [box](const Value& value) { box->setChecked(value.toBool()); },
            [box] { return Value(box->isChecked()); }};
}

RecordField codeField(const QString& column, PickList* list, Choices known)
{
    return listField(column, list, [known = std::move(known)](const QString& code) {
        const auto choice = std::ranges::find(known, code, &Choice::code);
        return choice == known.end() ? QString() : choice->name;
    });
}

RecordField lookupField(const QString& column, PickList* list)
{
    return listField(column, list, [](const QString& code) { return code == "0" ? QString() : code; });
}

RecordField yesNoField(const QString& column, PickList* list)
{
    list->fill({{"1", "Yes"}, {"0", "No"}});
    return {column, [list](const Value& value) { list->setText(value.isNull()   ? ""
                                                               : value.toBool() ? "Yes"
                                                                                : "No"); },
            [list] { return Value(saysYes(list)); }};
}

RecordField neverNull(RecordField field)
{
    field.entered = [entered = field.entered] {
        const Value value = entered();
        return value.isNull() ? Value("") : value;
    };
    return field;
}

void showStoredChoice(PickList* list, const Choice& stored)
{
    if (const int extra = list->findData(true, extraEntryRole); extra >= 0) {
        list->chooseNothing();
        list->removeItem(extra);
    }
    if (stored.name.isEmpty() || list->findData(stored.code) >= 0)
        return list->setCode(stored.code);
    list->setOrAdd(stored);
    list->setItemData(list->currentIndex(), true, extraEntryRole);
}

QLabel* numberedLabel(int number, const QString& text)
{
    return numbered(number, new QLabel(text));
}

QLabel* numberedRequiredLabel(int number, const QString& text)
{
    return numbered(number, requiredLabel(text));
}

void RecordPane::showRecord(const ColumnValues& record)
{
    for (const RecordField& field : m_fields)
        field.show(record[field.column]);
    for (RecordPane* part : m_parts)
        part->showRecord(record);
}

void RecordPane::enterInto(ColumnValues& record) const
{
    for (const RecordField& field : m_fields)
        record.set(field.column, field.entered());
    for (const RecordPane* part : m_parts)
        part->enterInto(record);
}

void RecordPane::addFields(std::initializer_list<RecordField> fields)
{
    m_fields.insert(m_fields.end(), fields);
}

void RecordPane::addParts(std::initializer_list<RecordPane*> parts)
{
    m_parts.insert(m_parts.end(), parts);
}

} // namespace vittaram
