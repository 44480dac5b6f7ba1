#pragma once

#include "context/context.h"
#include "core/refusal.h"
#include "groups/column_values.h"

#include <variant>

namespace vittaram {

/// What an agency has given to a group.
struct GroupFunding {
    Choice agency;
    /// As it is stored, or typed: a figure that no amount holds is shown, so that it can be corrected. Empty for none.
    QString amount;
    QDate date;
};

struct GroupRecord {
    /// None until the group has been saved.
    std::optional<int> code;
    AreaPath area;
    /// Of tblMstGp.
    ColumnValues columns;
    std::vector<GroupFunding> fundings;
};

std::optional<GroupRecord> loadGroupRecord(Database& gConn, int groupCode);

struct SavedGroup {
    int code = 0;
    /// What changedGroupSettings() says of an existing group.
    QString gChangedFields;
};

/// Inserts or updates the group with its fundings and its settings history. A funding without agency or date is
/// dropped.
std::variant<SavedGroup, Refusal> saveGroupRecord(Context& context, GroupRecord group);

/// Takes everything that names the group along, since its code may be given out again.
void deleteGroup(Database& gConn, int groupCode);

/// An account number is unique within a bank's branch.
struct BankAccountKey {
    QString bankCode;
    QString branch;
    QString number;

    Sql condition() const
    {
        return allEqual({{"BankCode", bankCode}, {"Bank_Branch", branch}, {"Bank_AccNo", number}});
    }
};

/// Whether another group has the account. A group that is not saved yet is known by its name.
bool isOtherGroupsAccount(Database& gConn, const BankAccountKey& account, std::optional<int> groupCode,
                          const QString& groupName);

/// The cluster by which other screens find the groups and members of a village.
QString clusterOfVillage(Database& gConn, const AreaPath& village);

} // namespace vittaram
