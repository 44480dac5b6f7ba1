#include "masters/master_table.h"

#include "data/transaction.h"

namespace vittaram {

namespace {

using Clients = MasterTable::Clients;

bool isDuplicate(Context& context, const MasterTable& table, const std::optional<Row>& picked, const Fields& fields)
{
    Fields identity;
    std::ranges::copy_if(fields, std::back_inserter(identity),
                         [&](const Field& field) { return table.identity.contains(field.column); });
    if (identity.empty())
        return false;

    const Sql alike = "SELECT 1 FROM " + quotedName(table.name) + " WHERE " + allEqual(identity);
    const bool keepsItsIdentity = picked && context.gConn.exists(alike + " AND rowid = ?", (*picked)["MasterRowId"]);
    if (keepsItsIdentity)
        return false;
    return context.gConn.exists(table.clients == Clients::OwnCodes ? alike + Sql(" AND ClientId = ?", context.gClientID)
                                                                   : alike);
}

} // namespace

std::vector<Row> masterRows(Context& context, const MasterTable& table, const Fields& filter)
{
    Fields condition = filter;
    if (table.clients == Clients::OwnList)
        condition.push_back({"ClientId", context.gClientID});
    Sql sql = "SELECT *, rowid AS MasterRowId FROM " + quotedName(table.name);
    if (!condition.empty())
        sql += " WHERE " + allEqual(condition);
    return context.gConn.all(sql + (" ORDER BY " + table.order));
}

bool saveMasterRow(Context& context, const MasterTable& table, const std::optional<Row>& picked, Fields fields)
{
    Transaction transaction(context.gConn);
    if (isDuplicate(context, table, picked, fields))
        return false;

    if (!picked) {
        if (table.clients != Clients::Shared)
            fields.push_back({"ClientId", context.gClientID});
        context.gConn.insert(table.name, fields);
    } else if (context.gConn.update(table.name, fields, {{"rowid", (*picked)["MasterRowId"]}}) == 0) {
        throw Error("Record not found");
    }
    transaction.commit();
    return true;
}

void deleteMasterRow(Database& gConn, const MasterTable& table, const Row& picked)
{
    gConn.run("DELETE FROM " + quotedName(table.name) + " WHERE rowid = ?", picked["MasterRowId"]);
}

std::optional<Refusal> refusePurposeDeletion(Database& gConn, int purposeCode)
{
    if (gConn.exists("SELECT 1 FROM dtMtgDetLoan WHERE Loan_Purpose = ?", purposeCode))
        return Refusal{"This Purpose is in use", "Message.."};
    return std::nullopt;
}

Choices productLoanTypes(Database& gConn)
{
    return gConn.choices("SELECT LoanCode, LoanName FROM tblLuLoan ORDER BY rowid");
}

Choices productSources(Database& gConn)
{
    return gConn.choices("SELECT SourceCode, SourceName FROM tblLuSource ORDER BY rowid");
}

} // namespace vittaram
