#include "groups/field_settings.h"

#include "data/transaction.h"

namespace vittaram {

std::vector<FieldSetting> fieldSettings(Context& context, const QString& form)
{
    const auto read = [&form](const Row& row) { return FieldSetting{form, row.text("Field"), row.flag("ChkValue")}; };
    return context.gConn.collect(
        read, "SELECT Field, ChkValue FROM tblSHGForms WHERE ClientId = ? AND Forms = ? ORDER BY Field",
        context.gClientID, form);
}

void saveFieldSettings(Context& context, const std::vector<FieldSetting>& settings)
{
    Transaction transaction(context.gConn);
    for (const FieldSetting& setting : settings) {
        context.gConn.update("tblSHGForms", {{"ChkValue", setting.shown}},
                             {{"ClientId", context.gClientID}, {"Forms", setting.form}, {"Field", setting.field}});
    }
    transaction.commit();
}

QString numberedLabelName(int number)
{
    return QString("Label(%1)").arg(number);
}

std::vector<ControlVisibility> registerVisibilities(Context& context)
{
    std::vector<ControlVisibility> visibilities;
    for (const Row& row : context.gConn.query(
             "SELECT * FROM tblSHGForms WHERE ClientId = ? AND Forms IN ('Group', 'member') ORDER BY rowid",
             context.gClientID)) {
        const QString label = row.text("labelform");
        for (const QString& control :
             {row.text("textform"), label == "Label" ? numberedLabelName(row.integer("ControlArray")) : label}) {
            if (!control.isEmpty())
                visibilities.push_back({control, row.flag("ChkValue")});
        }
    }
    return visibilities;
}

} // namespace vittaram
