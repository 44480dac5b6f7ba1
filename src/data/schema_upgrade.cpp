#include "data/schema_upgrade.h"

#include "data/loan_amounts.h"
#include "data/schema.h"
#include "data/table_changes.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

constexpr double firstVersion = 1.0;
constexpr double indexRebuildVersion = 4.4;

QString withoutBrackets(QString name)
{
    return name.remove(u'[').remove(u']').trimmed();
}

/// `linked` holds the control tables that this workarea still sees. Dropping one only ends the link for this upgrade.
void applyChange(Database& gConn, const Row& change, QStringList& linked)
{
    const QString action = change.text("Action");
    const QString table = withoutBrackets(change.text("Table"));
    const QString field = withoutBrackets(change.text("Field"));

    if (action == "A") {
        addColumn(gConn, table, field, change.text("FieldSize"));
    } else if (action == "D") {
        if (!change.isNull("indexvalue"))
            dropIndex(gConn, table, withoutBrackets(change.text("indexvalue")));
        dropColumn(gConn, table, field);
    } else if (action == "E") {
        changeColumnType(gConn, table, field, change.text("FieldSize"));
    } else if (action == "X") {
        dropTable(gConn, table);
        linked.removeIf([&](const QString& name) { return name.compare(table, Qt::CaseInsensitive) == 0; });
    } else if (action == "Z" && !linked.contains(table, Qt::CaseInsensitive)) {
        copyControlTable(gConn, table);
    } else if (action == "Q") {
        createSavedQueries(gConn);
        repairLoanOrg(gConn);
    } else if (action == "F" && change.real("Version") == indexRebuildVersion) {
        RebuildIndexes(gConn);
    } else if (action == "U") {
        gConn.run("UPDATE tblMstGpMem SET Designation_Code = 4 WHERE Designation_Code = 0");
    }
}

bool isFaultOfTheChange(const DatabaseError& error)
{
    return error.kind() == DatabaseError::Kind::Other || error.kind() == DatabaseError::Kind::Constraint;
}

} // namespace

void UpgradeSchema(Database& gConn, const Notice& notice)
{
    QStringList linked = linkedTables(gConn);
    if (gConn.columnsOf("VersionData").isEmpty() || !linked.contains("VersionControl", Qt::CaseInsensitive))
        return;
    if (!gConn.exists("SELECT 1 FROM VersionData"))
        gConn.insert("VersionData", {{"Version", firstVersion}});

    const std::vector<Row> changes = gConn.all(
        "SELECT * FROM VersionControl WHERE Version > (SELECT Version FROM VersionData) ORDER BY Version, rowid");
    if (changes.empty())
        return;
    notice("Do you want to update the version?");

    Transaction upgrade(gConn);
    for (const Row& change : changes) {
        try {
            Transaction step(gConn);
            applyChange(gConn, change, linked);
            step.commit();
        } catch (const DatabaseError& error) {
            if (!isFaultOfTheChange(error))
                throw;
        }
    }
    gConn.run("UPDATE VersionData SET Version = ?", changes.back()["Version"]);
    upgrade.commit();
}

void RebuildIndexes(Database& gConn)
{
    static const std::pair<QString, QStringList> indexes[] = {
        {"dtLoanGp", {"GroupCode", "LoanNo", "InstallmentNo"}},
        {"dtLoanGpTxn", {"GroupCode", "LoanNo", "MtgNo", "UID"}},
        {"dtMtg", {"GroupCode", "MtgNo", "UID"}},
        {"dtMtgDet", {"GroupCode", "Group_M_Code", "MtgNo", "UID"}},
        {"dtMtgDetLoan", {"GroupCode", "LoanNo", "UID"}},
        {"dtMtgDetLoanTxn", {"GroupCode", "Group_M_Code", "MtgNo", "Loan_Ref", "UID"}},
        {"Financial_Transactions", {"GroupCode", "MtgNo", "UID"}},
        {"Financial_Transactions_Oth", {"GroupCode", "MtgNo", "UID"}},
    };

    Transaction transaction(gConn);
    for (const auto& [table, columns] : indexes) {
        DropIndexes(gConn, table);
        CreateIndex(gConn, table, columns);
    }
    transaction.commit();
}

} // namespace vittaram
