#pragma once

#include "context/context.h"
#include "core/refusal.h"

namespace vittaram {

/// One of the small tables that a master screen keeps.
struct MasterTable {
    enum class Clients {
        /// All clients share its rows.
        Shared,
        /// A new row belongs to the active client.
        Marked,
        /// So, and each client has its own codes.
        OwnCodes,
        /// So, and only the active client's rows are listed; the codes are unique over all clients.
        OwnList,
    };

    QString name;
    /// The columns in which no two rows may agree.
    QStringList identity;
    Clients clients = Clients::Shared;
    QString order = "rowid";
};

inline const MasterTable socialCategoryTable{"tblLuSocCat", {"ID"}, MasterTable::Clients::OwnCodes};
inline const MasterTable fundingAgencyTable{"tblLuFundAgency", {"AgencyCode"}};
inline const MasterTable fundSourceTable{"tblLuSource", {"SourceCode"}};
inline const MasterTable loanPurposeTable{"tblLuLoanPurpose", {"pur_code"}, MasterTable::Clients::OwnList, "purpose"};
inline const MasterTable savingsRateTable{"ctlInterestRate", {"c_rate_on_savings", "v_rate_on_savings"}};
inline const MasterTable loanProductTable{"tblLuLoanProduct"};
inline const MasterTable promotingAgencyTable{"tblLuPromotedBy", {"AgencyCode"}, MasterTable::Clients::Marked};
inline const MasterTable accountingPeriodTable{"ctlFinBSLink"};
inline const MasterTable inchargeTable{"tblMstInCharge",
                                       {"StateCode", "DistrictCode", "BlockCode", "ClusterCode", "InchargeCode"}};

/// The rows that match the filter, with all columns.
std::vector<Row> masterRows(Context& context, const MasterTable& table, const Fields& filter = {});

/// Adds a row, or rewrites one that masterRows() gave. False, and nothing written, when another row has its identity.
bool saveMasterRow(Context& context, const MasterTable& table, const std::optional<Row>& picked, Fields fields);

void deleteMasterRow(Database& gConn, const MasterTable& table, const Row& picked);

/// A purpose that member loans carry cannot go: they would drop out of the loan reports.
std::optional<Refusal> refusePurposeDeletion(Database& gConn, int purposeCode);

Choices productLoanTypes(Database& gConn);
Choices productSources(Database& gConn);

} // namespace vittaram
