#include "masters/chart_of_accounts.h"

#include "core/numbers.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

Fields keyOf(const ChartHead& head, const QString& code)
{
    return {{"Head", head.code}, {"Type", head.type}, {"SubHead", code}};
}

} // namespace

std::optional<ChartHead> ChartHead::fromCode(const QString& code)
{
    static const QHash<QString, QString> types{{"1", "OD"}, {"2", "OW"}, {"3", "OR"}, {"4", "OP"}};
    const QString type = types.value(code.left(1));
    return type.isEmpty() ? std::nullopt : std::optional(ChartHead{code.toInt(), type});
}

Choices chartHeads(Database& gConn)
{
    return gConn.choices("SELECT ac_code, ac_name FROM actab WHERE Dorc IS NOT NULL AND Original = 0 ORDER BY ac_code");
}

std::vector<ChartSubHead> subHeadsOf(Database& gConn, const ChartHead& head)
{
    const auto read = [](const Row& row) {
        return ChartSubHead{row.text("SubHead"), row.text("Description"), row.flag("Original")};
    };
    return gConn.collect(read, "SELECT * FROM Ac_SubHead WHERE Head = ? AND Type = ? ORDER BY SubHead", head.code,
                         head.type);
}

QString nextSubHeadCode(Database& gConn, const ChartHead& head)
{
    const int highest =
        gConn.scalar<int>("SELECT max(SubHead + 0) FROM Ac_SubHead WHERE Head = ? AND Type = ?", head.code, head.type);
    return QString::number(following(highest, "sub-head of the head")).rightJustified(2, u'0');
}

void saveSubHead(Database& gConn, const ChartHead& head, const QString& code, const QString& description)
{
    Transaction transaction(gConn);
    Fields row = keyOf(head, code);
    if (gConn.update("Ac_SubHead", {{"Description", description}}, row) == 0) {
        row.insert(row.end(), {{"Description", description}, {"sequence", code.toInt()}});
        gConn.insert("Ac_SubHead", row);
    }
    transaction.commit();
}

std::optional<Refusal> deleteSubHead(Database& gConn, const ChartHead& head, const QString& code)
{
    const Sql subHead = "FROM Ac_SubHead WHERE " + allEqual(keyOf(head, code));
    Transaction transaction(gConn);
    if (gConn.exists("SELECT 1 " + subHead
                     + " AND (Original OR SubHead = '00' OR UID IN (SELECT AUID FROM Financial_Transactions_Oth))"))
        return Refusal{"This sub-head cannot be deleted", "Chart of Accounts"};
    gConn.run("DELETE " + subHead);
    transaction.commit();
    return std::nullopt;
}

} // namespace vittaram
