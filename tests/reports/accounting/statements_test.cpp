#include "reports/accounting/statements.h"
#include "reports/report_test.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// The year 2023-2024 of one group, from rows that are written as an import might bring them.
class Statements : public ReportTest
{
protected:
    Statements()
    {
        request.area = village;
        request.areaNames = {"Vendura", "Amravan", "Belpahar", "Chandanpur", "Devgaon"};
        request.groupCode = group;
        request.groupName = "Uma & Co";
        request.period = Period::financialYear(2023);
    }

    const Sheet& write(GroupStatement statement)
    {
        workbook = {};
        statement(workbook.addSheet(), db, request);
        return workbook.sheet();
    }

    /// Later rows belong to this meeting.
    void meet(int number, QDate date, const Fields& fields = {})
    {
        m_number = number;
        m_date = date;
        add("dtMtg", fields);
    }

    void add(const QString& table, Fields fields)
    {
        fields += {{"GroupCode", group}, {"MtgNo", m_number}};
        if (table.startsWith("dt"))
            fields += {{"MtgDate", m_date}};
        db.insert(table, fields);
    }

    void addOther(const QString& type, int subHead, double amount, QDate date = {})
    {
        const char* column = type == u"OR" || type == u"OD" ? "Deposit_Receipt" : "Withdrawal_Payment";
        add("Financial_Transactions_Oth", {{"Type", type}, {"AUID", subHead}, {column, amount}, {"TransDate", date}});
    }

    void addLoan(int member, int number, const QString& type, double amount, double rate)
    {
        add("dtMtgDetLoan", {{"Group_M_Code", member},
                             {"LoanNo", number},
                             {"LoanType", type},
                             {"Amount", amount},
                             {"InterestRate", rate},
                             {"Period", 12},
                             {"CompletionFlag", true}});
    }

    void addPosition(int member, int loan, double paid, double left, bool closed = false)
    {
        add("dtMtgDetLoanTxn", {{"Group_M_Code", member},
                                {"Loan_Ref", loan},
                                {"Loan_Paid", paid},
                                {"Loan_Cl", left},
                                {"CompletionFlag", closed}});
    }

    /// A busy meeting and a quiet one, between two that lie just outside the year.
    void addYearOfEntries()
    {
        meet(1, {2023, 3, 31});
        add("dtMtgDet", {{"Sav_Comp", 999}});
        addOther("OR", 22, 999);

        meet(2, {2023, 4, 1}, {{"OpBal", 500}});
        add("dtMtgDet", {{"Group_M_Code", 1}, {"Sav_Comp", 10.5}, {"Sav_Vol", {}}, {"Loan_Availed", 100}});
        add("dtMtgDet", {{"Group_M_Code", 2}, {"Loan3_Repaid", 20}, {"Interest2_Repaid", 0.5}, {"Penalty", -5}});
        add("dtLoanGp", {{"Amount", 1000}, {"Mode_Payment", "Cash"}});
        add("dtLoanGp", {{"Amount", 7000}, {"Mode_Payment", "Cheque"}});
        add("dtLoanGpTxn", {{"Paid", 50}, {"InterestPaid", 4}, {"Mode_Payment", "cash"}});
        add("Financial_Transactions",
            {{"OpeningBalance", 200}, {"Deposited", 300}, {"Withdrawn", -50}, {"Withdrawn_Date", QDate(2023, 3, 30)}});
        add("Financial_Transactions", {{"VDate", QDate(2023, 4, 1)}});
        addOther("OD", 25, 60.25, {2023, 4, 2});
        addOther("OD", 56, 300, {2023, 4, 1});
        addOther("OW", 63, 40, {2023, 4, 3});
        addOther("OP", 68, 7);
        addOther("OR", 22, 0.5);

        meet(3, {2024, 3, 31}, {{"ClBal", 1070.5}});
        add("dtMtgDet", {{"Sav_Comp_CB", 10.5}, {"Sav_Vol_CB", {}}});
        add("Financial_Transactions", {{"ClosingBalance", 570.25}});
        add("Financial_Transactions", {{"VDate", QDate(2024, 3, 31)}});

        meet(4, {2024, 4, 1}, {{"ClBal", 999}});
        add("dtMtgDet", {{"Sav_Comp", 999}, {"Sav_Comp_CB", 999}});
        addOther("OD", 25, 999, {2024, 4, 1});
    }

    const int group = addGroup(db, village, "Uma & Co", {{"GroupCode", 123}});

private:
    int m_number = 0;
    QDate m_date;
};

TEST_F(Statements, TheCashBookRunsFromTheOpeningBalance)
{
    addYearOfEntries();
    const Sheet& sheet = write(RptCashBook);
    EXPECT_THAT(shownRows(sheet),
                ElementsAre("Vendura State Livelihood Promotion Society", "Cash Book for the year:2023-2024", "",
                            "Name of Group:Uma & Co|||District:Amravan", "Group Code:200000123|||Panchayat:Chandanpur",
                            "|||Block: Belpahar", "|||Village:Devgaon", "",
                            "Mtg No|Date|Description (Transaction Date)|Debit|Credit|Balance",
                            "|01/04/2023|Opening Balance|||500.00", "2|01/04/2023|Member Savings||10.50|510.50",
                            "||Member's Loan Repaid||20.50|531.00", "||Loan Availed by Members|100.00||431.00",
                            "||Cash Deposited in bank()|300.00||131.00", "||Bank Loan||1000.00|1131.00",
                            "||Loan Repaid|50.00||1081.00", "||Interest Repaid|4.00||1077.00",
                            "||Wages()|7.00||1070.00", "||Donation Received()||0.50|1070.50",
                            "3|31/03/2024|Closing Balance|||1070.50"));
    EXPECT_THAT(mergedRanges(sheet), IsSupersetOf({"A11:A19", "B11:B19"}));
}

TEST_F(Statements, TheBankBookListsADepositOnceAndTheLedgersSwapTheSides)
{
    addYearOfEntries();
    EXPECT_THAT(shownRows(write(RptBankBook), 10),
                ElementsAre("|01/04/2023|Opening Balance|||200.00", "2|30/03/2023|Withdrawn|-50.00||250.00",
                            "||Cash Deposited in Bank(01/04/2023)||300.00|550.00",
                            "||Revolving Fund(02/04/2023)||60.25|610.25", "||Fixed Deposit(03/04/2023)|40.00||570.25",
                            "3|31/03/2024|Closing Balance|||570.25"));

    db.run("DELETE FROM Financial_Transactions_Oth WHERE Type IN ('OD', 'OW')");
    EXPECT_THAT(shownRows(RptGenLedgerBank(db, request)->sheet(), 5),
                ElementsAre("Group Code:123|||Village:Devgaon", "|||Block: Belpahar", "",
                            "Date|Description (Transaction Date)|Mtg No|Debit|Credit",
                            "01/04/2023|Opening Balance||||200.00", "01/04/2023|Deposited|2|300.00",
                            "|Withdrawn|||-50.00", "31/03/2024|Closing Balance||||570.25"));
    EXPECT_EQ(shownRow(RptGenLedgerCash(db, request)->sheet(), 10), "01/04/2023|Member Savings|2|10.50");
}

TEST_F(Statements, TheTrialBalanceTakesTheClosingMeetingAndTheYearsOtherTransactions)
{
    addYearOfEntries();
    const QStringList rows = shownRows(write(RptTrialBalance));
    EXPECT_THAT(rows,
                IsSupersetOf({"Date of Last Transaction:31/03/2024|||Village:Devgaon", "1113|Compulsory Savings|10.5",
                              "1114|Voluntary Savings", "1141|Grants and Funds|60.25", "2311|Investments||40",
                              "2511|Cash in Hand||1070.5", "2512|Cash at Bank||570.25", "3219|Other Collections|0.5",
                              "4112|Running Expenses||7"}));
    EXPECT_THAT(rows.last(2), ElementsAre("Difference|||1616.5", "Total||71.25|1687.75"));
}

TEST_F(Statements, TheBalanceSheetTotalsBothSides)
{
    addYearOfEntries();
    workbook = RptBalanceSheet(db, request);
    EXPECT_THAT(shownRows(workbook.sheet(), 8),
                ElementsAre("Assets|Amount|Liabilites|Amount", "Investments|40|Reserves", "||Borrowings From Others",
                            "||Grants and Funds|60.25", "Total|40||60.25"));
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());

    db.run("DELETE FROM Ac_SubHead");
    EXPECT_THAT(shownRows(RptBalanceSheet(db, request).sheet(), 9), ElementsAre("Total|0||0"));
}

TEST_F(Statements, AYearWithoutMeetingsLeavesTheHeads)
{
    EXPECT_THAT(shownRows(write(RptTrialBalance)).last(2), ElementsAre("Difference||NIL", "Total||0|0"));
    EXPECT_EQ(shownCell(workbook.sheet(), "A7"), "Date of Last Transaction:");
    EXPECT_THAT(shownRows(write(RptCashBook), 10), IsEmpty());
    EXPECT_THAT(shownRows(write(RptBankBook), 10), IsEmpty());
    EXPECT_THAT(shownRows(write(RptMemberBalance), 9), ElementsAre("Total"));
    EXPECT_THAT(shownRows(write(RptMemberPassbook), 5), IsEmpty());
}

TEST_F(Statements, AMembersInterestIsThatOfTheLoansInHerSlotsAtTheYearsEnd)
{
    meet(5, {2024, 3, 10});
    addLoan(1, 1, "Reducing", 900, 2);
    addLoan(1, 2, "Flat", 1000, 2);
    addLoan(1, 3, "Flat", 9000, 2);
    add("dtMtgDet", {{"Group_M_Code", 1},
                     {"MemberName", "Uma"},
                     {"Status", "A"},
                     {"Sav_Comp_CB", 50.5},
                     {"Loan1_No", 2},
                     {"Loan1_CB", 1000},
                     {"Loan1_int_CB", 5.5},
                     {"Loan2_CB", {}},
                     {"Loan3_No", 1},
                     {"Loan3_CB", 600}});
    addLoan(2, 4, "EMI", 1200, 1);
    addLoan(2, 5, "EMI", 500, 0);
    addLoan(2, 6, "Flat", 9000, 2);
    addPosition(2, 6, 9000, 0, true);
    add("dtMtgDet", {{"Group_M_Code", 2},
                     {"MemberName", "Asha"},
                     {"Status", "D"},
                     {"Loan1_No", 4},
                     {"Loan2_No", 5},
                     {"Loan3_No", 6}});

    const Sheet& sheet = write(RptMemberBalance);
    EXPECT_THAT(shownRows(sheet, 9),
                ElementsAre("1|Asha|D|0|0|0|79", "2|Uma|A|50.5|0|1600|27", "Total|2||50.5|0|1600|106"));
    EXPECT_TRUE(sheet.style(9, 6).fill && !sheet.style(9, 7).fill && !sheet.style(10, 6).fill);
    EXPECT_THAT(recalculationDifferences(workbook), IsEmpty());
}

TEST_F(Statements, ALoansTermThatIsNoNumberIsNotedWhereItWorksOutTheInterest)
{
    // The rate and the instalments work out the interest, where a text would read as 0.
    meet(5, {2024, 3, 10});
    add("dtMtgDet", {{"Group_M_Code", 1}, {"MemberName", "Uma"}, {"Loan1_No", 1}, {"Loan1_CB", 1000}});
    for (const char* term : {"InterestRate", "Period"}) {
        SCOPED_TRACE(term);
        db.run("DELETE FROM dtMtgDetLoan");
        addLoan(1, 1, "EMI", 1200, 1);
        db.run(QString("UPDATE dtMtgDetLoan SET %1 = 'lots'").arg(term));
        FigureFaults faults;
        {
            const FiguresNotedIn noted(db, faults);
            write(RptMemberBalance);
        }
        ASSERT_FALSE(faults.isEmpty());
        EXPECT_EQ(faults.first().origin.column, term);
    }
}

TEST_F(Statements, ALoanPositionThatAnImportRepeatedChangesNoStatement)
{
    const int asha = addMember(db, group, "Asha");
    const auto addPositions = [&] {
        addPosition(asha, 1, 400, 600);
        add("dtLoanGpTxn",
            {{"LoanNo", 1}, {"Mode_Payment", "Cash"}, {"Paid", 100}, {"InterestPaid", 9}, {"Bal_Principal", 900}});
    };
    for (const auto& [number, date] : {std::pair{1, QDate(2023, 3, 1)}, {2, QDate(2023, 5, 1)}}) {
        meet(number, date);
        add("dtMtgDet", {{"Group_M_Code", asha}});
        addPositions();
    }
    const auto statements = [&] {
        QStringList rows;
        for (const GroupStatement statement : {RptTrialBalance, RptCashBook, RptMemberPassbook})
            rows += shownRows(write(statement));
        return rows;
    };
    const QStringList before = statements();

    addPositions();
    db.run("INSERT INTO dtMtgDetLoanTxn (GroupCode, MtgNo, Group_M_Code, Loan_Ref, Loan_Cl) VALUES (?, 1, ?, 1, 600)",
           group, asha);
    EXPECT_EQ(statements(), before);
}

TEST_F(Statements, ThePassbookHasOneLineForEachMember)
{
    const int asha = addMember(db, group, "Asha", {{"CastCategory", 4}, {"wellbeingCategory", 4}});
    const int bina = addMember(db, group, "Bina", {{"CastCategory", 7}});
    const auto attend = [&](int member, const QString& name, const QString& status, const QString& mark) {
        add("dtMtgDet", {{"Group_M_Code", member},
                         {"MemberName", name},
                         {"Status", status},
                         {"Attendance", mark},
                         {"Sav_Comp", 10}});
    };
    meet(0, {2023, 5, 1});
    attend(asha, "Asha", "A", " ");
    attend(bina, "Bina", "A", " ");
    addLoan(bina, 1, "Flat", 1000, 2);
    addPosition(bina, 1, 400, 600);
    meet(7, {2024, 3, 31});
    attend(asha, "Asha Devi", "D", "A");
    attend(bina, "Bina", "A", "P");
    addPosition(bina, 1, 600, 0, true);
    addLoan(bina, 2, "Flat", 5000, 2);
    addPosition(bina, 2, 0, 5000);
    meet(8, {2024, 4, 1});
    attend(bina, "Bina", "A", "P");
    addPosition(bina, 2, 1200, 3800);

    EXPECT_THAT(shownRows(write(RptMemberPassbook), 5),
                ElementsAre("1|Asha Devi|D|Others|30|Well off|0|20|0||||||0|0",
                            "2|Bina|A||30|Poor|2|30|0|1|600|1|5000|600|1|5000"));
    EXPECT_THAT(workbook.sheet().page().centreHeader.coded().toStdString(), testing::EndsWith("Group:Uma && Co"));

    request.period = Period::financialYear(2024);
    EXPECT_EQ(shownRow(write(RptMemberPassbook), 6, 10), "1|5000|||1200|1|3800");
}

TEST_F(Statements, ThePassbookGivesTheAgeThatHerDateOfBirthMakesOnTheYearsLastDay)
{
    // The member pane hides the age box when the date of birth is known, and stores an age of 0.
    const auto bornOn = [](QDate day) { return Fields{{"AGeOption", "1"}, {"DOB", day}, {"Age", 0}}; };
    addMember(db, group, "Born a day after the year", bornOn({1990, 4, 1}));
    addMember(db, group, "Born on its last day", bornOn({1990, 3, 31}));
    addMember(db, group, "Born on a leap day", bornOn({1988, 2, 29}));
    addMember(db, group, "Age typed long ago",
              {{"AGeOption", "0"}, {"Age", 41}, {"AgeAsOn", QDate(2015, 1, 1)}, {"DOB", QDate(1990, 1, 1)}});
    meet(1, {2023, 5, 1});
    for (int member = 1; member <= 4; ++member)
        add("dtMtgDet", {{"Group_M_Code", member}, {"Attendance", "P"}});

    const Sheet& sheet = write(RptMemberPassbook);
    QStringList ages;
    for (int row = 5; row <= 8; ++row)
        ages += shownCell(sheet, QString("E%1").arg(row));
    EXPECT_THAT(ages, ElementsAre("33", "34", "36", "41"));
}

} // namespace vittaram
