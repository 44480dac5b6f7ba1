#include "reports/additional/form_test.h"
#include "reports/additional/older_reports.h"
#include "reports/additional/screens/group_form_screens.h"
#include "reports/additional/village_sheets.h"
#include "support/noted_figures.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

/// A request for the village and its first group, over February to April 2024, as on 15 June.
class FormSheets : public FormTest
{
protected:
    FormSheets()
    {
        request.area = village;
        request.areaNames = {"", "Amravan", "B & B", "Chandanpur", "Devgaon"};
        request.groupCode = group;
        request.period = {{2024, 2, 10}, {2024, 4, 10}};
    }

    const Sheet& build(VillageSheetBuilder& builder)
    {
        workbook = builder(db, request);
        return workbook.sheet();
    }

    ReportRequest request{context};
    Workbook workbook;
    const int second = addClusterGroup(village, "Tara");
    const Field sita{"Group_M_Code", addMember(db, group, "Sita")};
    const Field gita{"Group_M_Code", addMember(db, group, "Gita")};
};

TEST_F(FormSheets, ALoanIsOverdueOnceMoreMonthsHaveBegunThanItsPeriodHas)
{
    addBankLoan(group, 1, 1, 30000_rs, 5);
    addBankLoan(group, 2, 1, 20000_rs, 1);
    addBankLoan(group, 1, 2, 8000_rs, 4);
    addBankLoan(second, 1, 1, 1000_rs, 1);
    addRow("dtLoanGpTxn", group, 3,
           {{"LoanNo", 1}, {"Bal_Principal", 45000}, {"Interest", 900}, {"Bal_Interest", 600}});
    addRow("dtLoanGpTxn", group, 3, {{"LoanNo", 2}, {"Bal_Principal", 8000}});
    addRow("dtLoanGpTxn", second, 2, {{"LoanNo", 1}, {"Bal_Principal", 1000}});

    const Sheet& sheet = build(RptGpLoanOutstandingVillage);
    EXPECT_THAT(shownRows(sheet, 6),
                ElementsAre("1|10/01/2024||50000|5|12|5000|300|45000|600", "2|10/01/2024||8000|4|12|0|0|8000|0",
                            "Total Loans Outstanding:1|||||Total Loans Overdue:1", "", "Group:Tara(2)", testing::_,
                            testing::_, "Total Loans Overdue:1"));
    EXPECT_EQ(sheet.style(6, 10).fill, std::nullopt);
    EXPECT_EQ(sheet.style(7, 10).fill, 0x808080);
}

TEST_F(FormSheets, AGroupWithoutAFinishedLoanGivesWayToTheNext)
{
    addBankLoan(group, 1, 1, 1000_rs, 12);
    addBankLoan(second, 1, 1, 600_rs, 3, {{"CompletionFlag", true}});
    addBankLoan(second, 2, 1, 400_rs, 3, {{"CompletionFlag", true}});
    addBankLoan(second, 3, 2, 9000_rs, 12);
    addRow("dtLoanGpTxn", second, 3, {{"LoanNo", 1}});
    addRow("dtLoanGpTxn", second, 4, {{"LoanNo", 1}, {"CompletionFlag", true}});

    const Sheet& sheet = build(RptGpLoanFinished);
    EXPECT_THAT(shownRows(sheet, 4), ElementsAre("Group:Tara(2)", testing::_, "1|10/01/2024||1000|3|12|10/04/2024",
                                                 "Total Loans Taken:2|||||Total Loans Finished:1"));
    EXPECT_EQ(sheet.value(6, 7), CellValue(QDate(2024, 4, 10)));
}

TEST_F(FormSheets, MemberLoansAddUpUnroundedAndPastNullAndEmptySlots)
{
    const Field absent{"Group_M_Code", addMember(db, group, "Without a row")};
    addRow("dtMtg", group, 2);
    for (const Field& member : {sita, gita, absent})
        addRow("dtMtgDetLoan", group, 1, {member, {"Amount", 100.5}});
    addRow("dtMtgDetLoan", group, 1, {sita, {"Amount", 700}, {"CompletionFlag", true}});
    addRow("dtMtgDet", group, 2,
           {sita,
            {"Loan1_No", 1},
            {"Loan2_No", 0},
            {"Loan1_RepaidCum", 10.5},
            {"Penalty", std::nullopt},
            {"Loan1_CB", 90}});
    addRow("dtMtgDet", group, 2,
           {gita, {"Loan3_No", 2}, {"Loan3_int_CB", 20.5}, {"Loan1_CB", std::nullopt}, {"Loan3_CB", 100.5}});

    EXPECT_THAT(shownRows(build(RptMemLoanOutstandingVillage), 6),
                ElementsAre("1|Sita|1|100.5|10.5|90", "2|Gita|1|100.5|20.5|100.5", "Total|2|2|201|31|190.5"));
}

TEST_F(FormSheets, TheCashBoxOfTheMeetingSheetAddsUp)
{
    addRow("dtMtg", group, 1);
    addRow("dtMtg", group, 2, {{"OpBal", 1000}, {"ClBal", 22869}});
    addRow("dtMtgDet", group, 2,
           {sita,
            {"MemberName", "Sita"},
            {"Attendance", "P"},
            {"Sav_Comp", 50},
            {"Sav_Comp_OB", std::nullopt},
            {"Sav_Comp_CB", 50},
            {"Withdrawal", std::nullopt},
            {"Loan_Availed", 5000}});
    addRow("dtMtgDet", group, 2,
           {gita,
            {"MemberName", "Gita"},
            {"Sav_Vol_OB", 300},
            {"Withdrawal", 100},
            {"Sav_Vol_CB", 200},
            {"Sav_Comp_CB", 500},
            {"Loan1_Repaid", 200},
            {"Loan2_Repaid", std::nullopt},
            {"Interest1_Repaid", 20}});
    for (const int months : {6, 10})
        addRow("dtMtgDetLoan", group, 2, {sita, {"Period", months}, {"InterestRate", 2}});
    addBankLoan(group, 2, 3, 30000_rs, 12, {{"Mode_Payment", "Cash"}});
    addBankLoan(group, 2, 4, 20000_rs, 12, {{"Mode_Payment", "cash"}});
    addRow("dtLoanGpTxn", group, 2,
           {{"LoanNo", 1}, {"Mode_Payment", "Cash"}, {"Paid", 100.5}, {"TD_Paid", std::nullopt}});
    for (int copy = 0; copy < 2; ++copy)
        addRow("dtLoanGpTxn", group, 2, {{"LoanNo", 2}, {"Mode_Payment", "Cash"}, {"InterestPaid", 200.5}});
    addRow("Financial_Transactions", group, 2, {{"VDate", QDate(2024, 2, 1)}, {"Deposite", 55}});
    addRow("Financial_Transactions", group, 2,
           {{"WithdrawnCash", 2000},
            {"DepositedCash", 5000},
            {"OtherReceipts", 30},
            {"OtherPayments", 30},
            {"Withdrawn", 500},
            {"Withdrawn_Date", QDate(2024, 2, 3)},
            {"Deposited_Date", QDate(2024, 2, 4)}});
    addRow("Financial_Transactions", group, 2, {{"VType", "R"}, {"amount", 77}});

    const Sheet& sheet = build(RptDKPNSheet);
    EXPECT_EQ(sheet.name(), "Uma");
    EXPECT_THAT(shownRows(workbook.sheet(1)), IsEmpty());
    EXPECT_EQ(shownRow(sheet, 7), "2|Sita|P|50|50|0|0|0|0|0|0|5000|10||2||0|50");
    EXPECT_EQ(shownRow(sheet, 8), "3|Gita||0|0|0|300|200|0|20|0|0||||100|200|700");
    EXPECT_EQ(shownRow(sheet, 14), "4||20000|12|12||1|0||0|100.5|0|100.5|0|0|0||Deposited");
    EXPECT_EQ(shownRow(sheet, 15, 18), "Withdrawn||500|03/02/2024");
    EXPECT_THAT(shownRows(sheet, 22),
                ElementsAre("Particulars|Amount|||||Particulars|Amount||||Opening Balance|1000",
                            "Incoming Amount|270|||||Loan/Withdrawal|5100||||Total Incoming|32300",
                            "Bank Loan|30000|||||Bank Loan/Int.|301||||Total Outgoing|10431",
                            "Cash Withdrawn|2000|||||Bank Deposit|5000||||Closing Balance|22869",
                            "Other Sources|30|||||Other Sources|30", "Total Amount|32300|||||Total Amount|10431"));
}

TEST_F(FormSheets, TheTermsOfALoanThatAreNoNumberAreNamed)
{
    // A text in a loan's terms shows as the number that it begins with, or as 0, where it is not noted.
    const std::tuple<VillageSheetBuilder*, const char*, QString> cases[] = {
        {RptDKPNSheet, "dtMtgDetLoan", "Period"},
        {RptDKPNSheet, "dtMtgDetLoan", "InterestRate"},
        {RptDKPNSheet, "dtLoanGp", "LoanPeriod"},
        {RptDKPNSheet, "dtLoanGp", "InterestRate"},
        {RptGpLoanOutstandingVillage, "dtLoanGp", "LoanPeriod"},
        {RptGpLoanOutstandingVillage, "dtLoanGp", "InterestRate"},
    };
    addRow("dtMtg", group, 1);
    addRow("dtMtg", group, 2);
    addRow("dtMtgDet", group, 2, {sita, {"MemberName", "Sita"}});
    for (const auto& [builder, table, column] : cases) {
        SCOPED_TRACE(QString("%1 of %2").arg(column, table).toStdString());
        for (const char* emptied : {"dtLoanGp", "dtLoanGpTxn", "dtMtgDetLoan"})
            db.run(QString("DELETE FROM %1").arg(emptied));
        const auto term = [&](const char* termsOf, const QString& name, Value sound) {
            return termsOf == QString(table) && name == column ? Value("9 or so") : sound;
        };
        addRow("dtMtgDetLoan", group, 2,
               {sita,
                {"LoanNo", 1},
                {"Amount", 500},
                {"Period", term("dtMtgDetLoan", "Period", 6)},
                {"InterestRate", term("dtMtgDetLoan", "InterestRate", 2)}});
        addRow("dtLoanGp", group, 2,
               {{"LoanNo", 1},
                {"InstallmentNo", 1},
                {"Amount", 1000},
                {"Institution", "900"},
                {"LoanPeriod", term("dtLoanGp", "LoanPeriod", 12)},
                {"InterestRate", term("dtLoanGp", "InterestRate", 12)}});
        addRow("dtLoanGpTxn", group, 2, {{"LoanNo", 1}, {"Bal_Principal", 1000}});
        EXPECT_THAT(firstNotedFigure(db, [&] { build(*builder); }).toStdString(),
                    testing::HasSubstr(QString("%1 of %2 is \"9 or so\"").arg(column, table).toStdString()));
    }
}

TEST_F(FormSheets, TheSummariesOfTheMeetingSheetKeepClearOfTheLists)
{
    addRow("dtMtg", group, 1);
    addRow("dtMtgDet", group, 1, {sita});
    for (const auto& [loanNo, summaryCell] : {std::pair{1, "A13"}, {2, "A15"}, {3, "A16"}}) {
        addRow("dtLoanGpTxn", group, 1, {{"LoanNo", loanNo}});
        const Sheet& sheet = build(RptDKPNSheet);
        EXPECT_EQ(shownCell(sheet, summaryCell), "Receipt Summary");
        EXPECT_EQ(sheet.text(11 + loanNo, 7), QString::number(loanNo));
    }
}

TEST_F(FormSheets, CreditDistributionCountsEachGroupOnce)
{
    addGroup(db, village, "Closed", {{"Status", 2}});
    addGroup(db, addArea(db, {"20", "05", "01", "03", "101"}), "Same village code in another panchayat");
    for (const char* name : {"Asha", "Usha", "Nisha"})
        addMember(db, second, name);
    addRow("dtMtgDetLoan", group, 2, {sita});
    addRow("dtMtgDetLoan", second, 1, {gita});
    for (const int mtgNo : {3, 4})
        addRow("dtMtgDetLoan", second, mtgNo, {sita});

    const Sheet& sheet = build(RptCreditDistAnalysis);
    EXPECT_THAT(shownRows(sheet, 3), ElementsAre("Devgaon|3|2|2|1"));
    EXPECT_EQ(sheet.page().centreHeader.coded(),
              "&BCredit Distribution Analysis for the period: 10/02/2024-10/04/2024\nBlock:B && B");
}

TEST_F(FormSheets, AMemberSavesUnderHerLatestNameAndTheTotalIsExact)
{
    addRow("dtMtgDet", group, 2, {sita, {"MemberName", "Seeta"}, {"Sav_Comp", 4}, {"Sav_Vol", std::nullopt}});
    addRow("dtMtgDet", group, 4, {sita, {"MemberName", "Sita"}, {"Sav_Comp", 6.5}, {"Sav_Vol", std::nullopt}});
    addRow("dtMtgDet", group, 5, {sita, {"MemberName", "Later"}, {"Sav_Comp", 999}});
    addRow("dtMtgDet", group, 3, {gita, {"MemberName", "Gita"}, {"Sav_Comp", 2.5}});

    const Sheet& sheet = build(RptAvgSavingPerGroup);
    EXPECT_THAT(shownRows(sheet, 5), ElementsAre("1|Sita|11||11|5", "2|Gita|3|0|3|3", "Total||13|0|13"));
    EXPECT_EQ(sheet.value(5, 6), CellValue(5.25));
}

TEST_F(FormSheets, WhatTheOpeningMeetingBringsInIsNeitherLentNorSavedInThePeriod)
{
    const auto bringIn = [&](const QString& table, Fields fields) {
        db.insert(table, fields += {{"GroupCode", group}, {"MtgNo", 0}, {"MtgDate", QDate(2024, 2, 15)}, sita});
    };
    bringIn("dtMtgDet", {{"Sav_Comp", 600}, {"Sav_Vol", 80}, {"Loan_Availed", 1000}});
    bringIn("dtMtgDetLoan", {{"LoanNo", 1}, {"Amount", 1000}});
    addRow("dtMtgDet", group, 3, {sita, {"MemberName", "Sita"}, {"Sav_Comp", 50}, {"Sav_Vol", 0}});

    EXPECT_THAT(shownRows(build(RptAvgSavingPerGroup), 5), ElementsAre("1|Sita|50|0|50|50", "Total||50|0|50"));
    EXPECT_THAT(shownRows(build(RptCreditDistAnalysis), 3), ElementsAre("Devgaon|2|2|0|0"));
}

TEST_F(FormSheets, FundsAndCashComeFromEachGroupsMeetings)
{
    for (const auto& [mtgNo, cash] : {std::pair{1, 900}, {2, 100}, {4, 101}, {5, 70}})
        addRow("dtMtg", group, mtgNo, {{"ClBal", cash}});
    addRow("Financial_Transactions", group, 5, {{"VDate", QDate(2024, 5, 1)}, {"Deposite", 55}});
    addRow("Financial_Transactions", group, 5, {{"ClosingBalance", 1500.5}});
    addRow("Financial_Transactions", group, 5, {{"VType", "R"}});
    addBankLoan(group, 1, 1, 4000_rs, 12);
    addBankLoan(group, 1, 2, 999_rs, 12, {{"CompletionFlag", true}});
    addRow("Financial_Transactions", second, 1);
    addRow("dtMtg", second, 3, {{"ClBal", std::nullopt}});

    EXPECT_THAT(shownRows(build(RptRatioFundsOld), 4), ElementsAre("1|Uma|70|1500.50|4000.00"));
    EXPECT_THAT(shownRows(build(RptAvgCashHandOld), 5), ElementsAre("1|Uma|101|100|100.5"));
}

TEST_F(FormSheets, ADefaultIsAnOverdueLoanThatIsStillOwed)
{
    addClusterGroup(addArea(db, {"20", "05", "01", "02", "99"}, {.village = "Pali"}), "Jyoti");
    for (const int loanNo : {1, 1, 2})
        addBankLoan(group, 1, loanNo, 1000_rs, 2);
    addBankLoan(group, 1, 3, 1000_rs, 5);
    for (const int mtgNo : {4, 5}) {
        addRow("dtMtg", group, mtgNo);
        for (const auto& [loanNo, owed] : {std::pair{1, 500}, {2, mtgNo == 4 ? 100 : 0}, {3, 500}})
            addRow("dtLoanGpTxn", group, mtgNo, {{"LoanNo", loanNo}, {"Bal_Principal", owed}});
    }
    db.runScript("UPDATE dtMtg SET MtgDate = '2024-05-10'; UPDATE dtLoanGpTxn SET MtgDate = '2024-05-10'");

    EXPECT_THAT(shownRows(build(RptDefaulterSHGs), 4), ElementsAre("Pali|1|0|0", "Devgaon|2|1|1", "Total||1|1"));
    request.area.panchayat = allCode;
    EXPECT_THAT(shownRows(build(RptDefaulterSHGs), 3), ElementsAre("Total"));
}

/// Taken on 1 January 2023 and brought into the opening meeting of 10 December 2023: by June 2024 more than its ten
/// months have passed since it was taken.
TEST_F(FormSheets, ABankLoanBroughtInWasTakenOnItsOwnDay)
{
    addBankLoan(group, 0, 1, 10000_rs, 10, {{"Date_LoanTaken", QDate(2023, 1, 1)}});
    addRow("dtMtg", group, 3);
    addRow("dtLoanGpTxn", group, 3, {{"LoanNo", 1}, {"Bal_Principal", 6000}});

    EXPECT_THAT(columnOf(open<frmRptGrpOutStadingLoan>(), "grdGroupLoanOutStanding", 1), ElementsAre("01/01/2023"));
    const Sheet& sheet = build(RptGpLoanOutstandingVillage);
    EXPECT_THAT(shownRows(sheet, 6, 1),
                ElementsAre("1|01/01/2023||10000|10|12|4000|0|6000|0", "Total Loans Overdue:1"));
    EXPECT_EQ(sheet.style(6, 10).fill, 0x808080);
    EXPECT_THAT(shownRows(build(RptDefaulterSHGs), 4), ElementsAre("Devgaon|2|1|1", "Total||1|1"));
}

/// Codes below the state are unique only within it.
TEST_F(FormSheets, AnotherStateWithTheSameCodesBelowItIsKeptApart)
{
    const std::array builders{RptCreditDistAnalysis, RptRatioFundsOld, RptDefaulterSHGs, RptAvgCashHandOld};
    std::vector<QStringList> ownState;
    for (VillageSheetBuilder* builder : builders)
        ownState.push_back(shownRows(build(*builder)));

    const AreaPath namesake{"21", village.district, village.block, village.panchayat, village.village};
    const int other =
        addClusterGroup(addArea(db, namesake, {"Sagara", "Amravan", "B & B", "Chandanpur", "Devgaon"}), "Other");
    addRow("dtMtg", other, 3, {{"ClBal", 500}});
    addRow("Financial_Transactions", other, 3, {{"ClosingBalance", 900}});
    addRow("dtMtgDetLoan", other, 3, {{"Group_M_Code", addMember(db, other, "Sita")}});
    addBankLoan(other, 1, 1, 1000_rs, 1);
    addRow("dtLoanGpTxn", other, 3, {{"LoanNo", 1}, {"Bal_Principal", 1000}});
    for (size_t report = 0; report < builders.size(); ++report)
        EXPECT_EQ(shownRows(build(*builders[report])), ownState[report]) << report;

    request.area = namesake;
    EXPECT_THAT(shownRows(build(RptCreditDistAnalysis), 3), ElementsAre("Devgaon|1|1|1|1"));
    EXPECT_THAT(shownRows(build(RptRatioFundsOld), 4), ElementsAre("3|Other|500|900.00|1000.00"));
    EXPECT_THAT(shownRows(build(RptDefaulterSHGs), 4), ElementsAre("Devgaon|1|1|1", "Total||1|1"));
    EXPECT_THAT(shownRows(build(RptAvgCashHandOld), 5), ElementsAre("3|Other|500|500|500"));
}

TEST_F(FormSheets, WithoutAnAreaThereIsNoTable)
{
    EXPECT_THAT(mergedRanges(build(RptGroupwiseInterloaning)),
                ElementsAre("D2:F2", "G2:I2", "J2:L2", "M2:O2", "P2:R2", "S2:U2"));

    request.area = {};
    request.groupCode.reset();
    for (VillageSheetBuilder* builder : {RptCreditDistAnalysis, RptGroupwiseInterloaning, RptAvgSavingPerGroup,
                                         RptRatioFundsOld, RptDefaulterSHGs, RptAvgCashHandOld, RptDKPNSheet})
        EXPECT_THAT(shownRows(build(*builder)), IsEmpty());
    for (VillageSheetBuilder* builder : {RptGpLoanOutstandingVillage, RptGpLoanFinished, RptMemLoanOutstandingVillage})
        EXPECT_EQ(shownRows(build(*builder)).size(), 2);
}

} // namespace vittaram
