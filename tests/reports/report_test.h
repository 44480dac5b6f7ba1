#pragma once

#include "reports/layout/report_request.h"
#include "support/builders.h"
#include "support/printers.h"
#include "support/sheet_checks.h"
#include "support/test_installation.h"

namespace vittaram {

/// Books with one village, and a request for the whole state as on 15 June 2024.
class ReportTest : public testing::Test
{
protected:
    ReportTest() { request.area.state = village.state; }

    /// Runs a builder on the request. The sheet lives until the next call.
    const Sheet& build(const auto& builder)
    {
        workbook = std::get<Workbook>(ReportOutcome(builder(db, request)));
        return workbook.sheet();
    }

    TestInstallation installation;
    Database& db = installation.db();
    const AreaPath village = addArea(db);
    ReportRequest request{installation.context()};
    Workbook workbook;
};

} // namespace vittaram
