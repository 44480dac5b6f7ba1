#pragma once

#include "support/screen_test.h"
#include "support/sheet_checks.h"

namespace vittaram {

/// Books with one village, into which single meeting and loan rows are put.
class FormTest : public ScreenTest
{
protected:
    int addClusterGroup(const AreaPath& area, const QString& name, Fields extra = {})
    {
        return addGroup(db, area, name, extra += {{"ClusterCode", area.panchayat}});
    }

    int addClusterMember(int groupCode, const QString& name, Fields extra = {})
    {
        const auto cluster = db.scalar<Value>("SELECT ClusterCode FROM tblMstGp WHERE GroupCode = ?", groupCode);
        return addMember(db, groupCode, name, extra += {{"ClusterCode", cluster}});
    }

    /// Meeting 1 is held on 10 January 2024, and the others month by month.
    void addRow(const QString& table, int groupCode, int mtgNo, Fields fields = {})
    {
        fields += {{"GroupCode", groupCode}, {"MtgNo", mtgNo}};
        if (table != "Financial_Transactions")
            fields += {{"MtgDate", QDate(2023, 12, 10).addMonths(mtgNo)}};
        db.insert(table, fields);
    }

    /// An instalment of a loan at 12 % from the bank with the code 900.
    void addBankLoan(int groupCode, int mtgNo, int loanNo, Money amount, int months, Fields extra = {})
    {
        addRow("dtLoanGp", groupCode, mtgNo,
               extra += {{"LoanNo", loanNo},
                         {"InstallmentNo", mtgNo},
                         {"Amount", amount},
                         {"LoanPeriod", months},
                         {"InterestRate", 12},
                         {"Institution", "900"}});
    }

    /// The rows of a grid, their cells joined by "|".
    static QStringList gridRows(const QWidget& screen, const QString& grid)
    {
        QStringList rows;
        for (int row = 0; row < control<Grid>(screen, grid).rowCount(); ++row)
            rows << rowOf(screen, grid, row).join('|');
        return rows;
    }

    const Sheet& lastSheet() const { return desktop.workbooks.back().sheet(); }

    const AreaPath village = addArea(db);
    const int group = addClusterGroup(village, "Uma");
};

} // namespace vittaram
