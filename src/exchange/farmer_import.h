#pragma once

#include "context/context.h"
#include "exchange/source_file.h"
#include "exchange/table_merge.h"

namespace vittaram {

/// The client whose source holds farmers, by client. The sources of the others hold households, by state.
inline constexpr int farmersClient = 2;

struct FarmerImportRequest {
    /// The chosen client, state and district, in the source's own codes.
    QString client;
    QString state;
    QString district;
    /// For the farmers' client this means the farmers.
    bool households = true;
    bool microEnterprises = true;
    bool householdMembers = true;
    ImportMode mode = ImportMode::Add;
};

/// Whether the lists that the import goes by have a choice. An empty list never widens the user's area.
bool hasNeededChoices(const Context& context, const FarmerImportRequest& request);

/// Brings what is asked for into the workarea, or nothing at all. Gives the counts as lines of text.
QString importFarmerData(Context& context, SourceFile& file, const FarmerImportRequest& request);

/// A control of the import screen that the client's field settings show or hide.
struct ImportFieldSetting {
    QString control;
    bool shown;
};

std::vector<ImportFieldSetting> importFieldSettings(Database& gConn, int clientId);

} // namespace vittaram
