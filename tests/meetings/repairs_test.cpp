#include "areas/area_source.h"
#include "meetings/screens/repair_screens.h"
#include "meetings/weekly_group.h"

namespace vittaram {

using testing::ElementsAre;

namespace {

class Repairs : public WeeklyGroup
{
protected:
    Repairs()
    {
        holdOpeningMeeting();
        holdNextMeeting();
        holdNextMeeting();
    }

    template <typename Repair>
    void runTwice()
    {
        std::vector<std::vector<QString>> books;
        for (int run = 0; run < 2; ++run) {
            desktop.expectMessage("Process Completed..!!!");
            click(open<Repair>(), "btnAddNew");
            books.push_back(rows("SELECT * FROM dtMtgDet, dtMtgDetLoanTxn"));
        }
        EXPECT_EQ(books[0], books[1]);
    }

    /// The same group with the same books, in another district. Gives its GroupCode.
    int copyIntoDistrict(const QString& district)
    {
        addArea(db, {"20", district, "01", "02", "101"});
        const int copy = group + 1;
        for (const QString table : {"tblMstGp", "tblMstGpMem", "dtMtg", "dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn",
                                    "Financial_Transactions"}) {
            db.runScript("CREATE TEMP TABLE copied AS SELECT * FROM " + table + " WHERE GroupCode = 1");
            if (table == u"tblMstGp")
                db.run("UPDATE copied SET GroupCode = ?", copy);
            else
                db.run("UPDATE copied SET GroupCode = ?, UID = NULL", copy);
            if (table.startsWith("tblMst"))
                db.run("UPDATE copied SET DistrictCode = ?", district);
            db.runScript("INSERT INTO " + table + " SELECT * FROM copied; DROP TABLE copied");
        }
        return copy;
    }
};

} // namespace

TEST_F(Repairs, ARebuiltPositionKeepsItsInterestAndStaysClosed)
{
    db.runScript("DELETE FROM dtMtgDetLoanTxn; UPDATE dtMtgDetLoan SET CompletionFlag = 1");
    BuildMtgLoanTxn(db, group);
    BuildMtgLoanTxn(db, group);
    EXPECT_THAT(rows("SELECT MtgNo, Loan_Org, Loan_Cl, Loan_ClInt, Loan_Period, CompletionFlag FROM dtMtgDetLoanTxn"),
                ElementsAre("14 1000 250.5 10.75 10 1"));
}

TEST_F(Repairs, ARepairWritesNothingFromAFigureThatReadsAsAnother)
{
    const auto refusalNaming = [&](const QString& figure) {
        return testing::ThrowsMessage<Error>(
            testing::StrEq(QString("Nothing was repaired. Please correct these figures, which are no number, or at or "
                                   "beyond 1000000000000:\ngroup %1, ")
                               .arg(group)
                               .append(figure)
                               .toStdString()));
    };
    // A position rebuilt from its member's slot, and from its loan's own row.
    db.run("DELETE FROM dtMtgDetLoanTxn WHERE MtgNo = 14");
    const QString mended = "UPDATE dtMtgDet SET Loan1_CB = "
                           + rows("SELECT Loan1_CB FROM dtMtgDet WHERE MtgNo = 14 AND Group_M_Code = 2").at(0)
                           + " WHERE MtgNo = 14 AND Group_M_Code = 2; UPDATE dtMtgDetLoan SET Period = 10";
    for (const auto& [books, named] :
         {std::pair{"UPDATE dtMtgDet SET Loan1_CB = 'lots' WHERE MtgNo = 14 AND Group_M_Code = 2",
                    "meeting 14, member 2: Loan1_CB of dtMtgDet is \"lots\""},
          {"UPDATE dtMtgDetLoan SET Period = 'lots'", "meeting 0, member 2: Period of dtMtgDetLoan is \"lots\""}}) {
        SCOPED_TRACE(books);
        db.run(books);
        EXPECT_THAT([&] { BuildMtgLoanTxn(db, group); }, refusalNaming(named));
        EXPECT_THAT(rows("SELECT DISTINCT MtgNo FROM dtMtgDetLoanTxn"), ElementsAre("0", "13"));
        db.runScript(mended);
    }

    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Cl = 'lots', IntAccruedcl = 7 WHERE MtgNo = 13");
    EXPECT_THROW(UpdateMtgLoanTxn(db, {}, QDate(2024, 4, 1)), Error);
    EXPECT_THAT(rows("SELECT IntAccruedcl FROM dtMtgDetLoanTxn WHERE MtgNo = 13"), ElementsAre("7"));

    // The loan's rate, which the accrual reads as no interest, and a period beyond any number of months are named as
    // its positions are.
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Cl = 250.5 WHERE MtgNo = 13");
    for (const auto& [terms, named] : {std::pair{"InterestRate = 'lots'", "InterestRate of dtMtgDetLoan is \"lots\""},
                                       {"Period = 3000000000", "Period of dtMtgDetLoan is 3000000000"}}) {
        SCOPED_TRACE(terms);
        db.run(QString("UPDATE dtMtgDetLoan SET ") + terms);
        EXPECT_THAT([&] { UpdateMtgLoanTxn(db, {}, QDate(2024, 4, 1)); },
                    refusalNaming(QString("meeting 0, member 2: ") + named));
        EXPECT_THAT(rows("SELECT IntAccruedcl FROM dtMtgDetLoanTxn WHERE MtgNo = 13"), ElementsAre("7"));
        db.run("UPDATE dtMtgDetLoan SET InterestRate = 2, Period = 10");
    }
}

TEST_F(Repairs, ADroppedLoanIsCarriedAcrossTheGapWithoutRepeatingItsRepayment)
{
    EXPECT_EQ(textOf(open<frmLoanFix>(), "lblmsg"), "No member loan taken");
    db.run("DELETE FROM dtMtgDetLoanTxn WHERE MtgNo > 0");
    auto& screen = open<frmLoanFix>();
    EXPECT_THAT(rowOf(screen, "fgAccChart", 0), ElementsAre("1", "2", "14", "", "1", "0"));
    click(screen, "btnAddNew");
    restoreDroppedLoans(db, {});
    EXPECT_THAT(
        rows("SELECT MtgNo, Loan_Op, Loan_Paid, Loan_PaidInt, Loan_Cl, Loan_ClInt FROM dtMtgDetLoanTxn ORDER BY 1"),
        ElementsAre("0 1000 749.5 10.75 250.5 10.75", "13 250.5 0 0 250.5 10.75", "14 250.5 0 0 250.5 10.75"));
}

TEST_F(Repairs, ADroppedLoanIsNotCarriedBeyondTheLargestSerialAnIntHolds)
{
    db.run("DELETE FROM dtMtgDetLoanTxn WHERE MtgNo > 0");
    for (const char* column : {"Serial", "MMUID"}) {
        SCOPED_TRACE(column);
        db.run(QString("UPDATE dtMtgDetLoanTxn SET Serial = 0, MMUID = 0, %1 = 2147483646").arg(column));
        EXPECT_THROW(restoreDroppedLoans(db, {}), Error);
        EXPECT_THAT(rows("SELECT count(*) FROM dtMtgDetLoanTxn"), ElementsAre("1"));
    }
}

TEST_F(Repairs, AccruedInterestIsWorkedOutFromTheFirstMeetingOn)
{
    db.runScript("UPDATE dtMtgDetLoanTxn SET Loan_Cl = 1000, intduration = 5; "
                 "UPDATE dtMtgDetLoanTxn SET MtgDate = '2024-03-14' WHERE MtgNo = 13");
    runTwice<FormUpdateMtgTxnTbl>();
    EXPECT_THAT(rows("SELECT intduration, IntAccrued, IntAccruedcl, intdurationcb FROM dtMtgDetLoanTxn ORDER BY MtgNo"),
                ElementsAre("0 5 0 0", "0 5 5 3", "3 5 10 0"));
    EXPECT_THAT(rows("SELECT MtgNo, Group_m_code, Flag FROM TblMstMtgLoanTxn"), ElementsAre("13 2 1"));
}

TEST_F(Repairs, MissingMemberRowsKeepTheVoluntarySavings)
{
    db.runScript("DELETE FROM dtMtgDet WHERE MtgNo > 0; UPDATE dtMtgDet SET Status = 'D' WHERE Group_M_Code = 3");
    runTwice<frmUpdateMissingMtg>();
    EXPECT_THAT(rows("SELECT Attendance, Sav_Comp_CB, Sav_Vol_CB, Loan1_CB FROM dtMtgDet WHERE MtgNo = 14 "
                     "ORDER BY Group_M_Code"),
                ElementsAre("P 700 100.5 0", "P 700 0 250.5", "A 500 0 0"));
}

TEST_F(Repairs, ARebuiltMeetingCreditsNoOneWhoHadLeftByThen)
{
    // Chanda was active in the opening meeting; her row in meeting 14 tells what she was after meeting 13.
    for (const auto& [afterwards, record, rebuilt] : {std::tuple{"L", "A", "A 0 500 L"}, {"A", "L", "P 50 550 A"}}) {
        SCOPED_TRACE(afterwards);
        db.runScript(QString("DELETE FROM dtMtgDet WHERE MtgNo = 13; "
                             "UPDATE dtMtgDet SET Status = '%1' WHERE MtgNo = 14 AND Group_M_Code = 3; "
                             "UPDATE tblMstGpMem SET Status = '%2' WHERE Group_M_Code = 3")
                         .arg(afterwards, record));
        desktop.expectMessage("Process Completed..!!!");
        click(open<frmUpdateMissingMtg>(), "btnAddNew");
        EXPECT_THAT(rows("SELECT Attendance, Sav_Comp, Sav_Comp_CB, Status FROM dtMtgDet WHERE MtgNo = 13 "
                         "AND Group_M_Code = 3"),
                    ElementsAre(rebuilt));
    }
}

TEST_F(Repairs, TheNextMeetingCarriesOnlyWhatAMemberWhoLeftHadSaved)
{
    // Nothing comes after the rebuilt meeting, so the member records speak.
    db.runScript("DELETE FROM dtMtgDet WHERE MtgNo = 14; UPDATE tblMstGpMem SET Status = 'L' WHERE Group_M_Code = 3; "
                 "UPDATE tblMstGpMem SET Status = 'I' WHERE Group_M_Code = 2");
    desktop.expectMessage("Process Completed..!!!");
    click(open<frmUpdateMissingMtg>(), "btnAddNew");
    holdNextMeeting();
    EXPECT_THAT(rows("SELECT MtgNo, Attendance, Sav_Comp, Sav_Comp_CB, Status, Loan1_CB FROM dtMtgDet "
                     "WHERE MtgNo > 13 ORDER BY MtgNo, Group_M_Code"),
                ElementsAre("14 P 50 650 A 0", "14 A 0 600 I 250.5", "14 A 0 500 L 0", "15 P 50 650 A 0",
                            "15 A 0 600 I 250.5", "15 A 0 500 L 0"));
}

TEST_F(Repairs, ARepairChangesOnlyTheGroupsOfTheUsersDistrict)
{
    const int other = copyIntoDistrict("06");
    db.runScript("DELETE FROM dtMtgDetLoanTxn WHERE MtgNo = 14; DELETE FROM dtMtgDet WHERE MtgNo = 13; "
                 "UPDATE dtMtgDetLoanTxn SET intduration = 5");
    const auto booksOf = [&](int groupCode) {
        std::vector<QString> books;
        for (const QString table : {"dtMtgDet", "dtMtgDetLoanTxn", "TblMstMtgLoanTxn"})
            std::ranges::copy(rows(QString("SELECT * FROM %1 WHERE GroupCode = %2").arg(table).arg(groupCode)),
                              std::back_inserter(books));
        return books;
    };
    const std::vector<QString> before = booksOf(other);
    context.gUserLevel = districtUserLevel;
    context.gUserStateCode = "20";
    context.gUserDistCode = "05";

    auto& loanFix = open<frmLoanFix>();
    EXPECT_THAT(columnOf(loanFix, "fgAccChart", 0), ElementsAre(QString::number(group)));
    click(loanFix, "btnAddNew");
    for (Screen* repair : std::initializer_list<Screen*>{&open<FormUpdateMtgTxnTbl>(), &open<frmUpdateMissingMtg>()}) {
        desktop.expectMessage("Process Completed..!!!");
        click(*repair, "btnAddNew");
    }

    EXPECT_EQ(booksOf(other), before);
    EXPECT_THAT(rows("SELECT GroupCode, count(*) FROM dtMtgDet WHERE MtgNo = 13 GROUP BY 1"), ElementsAre("1 3"));
    EXPECT_THAT(rows("SELECT GroupCode, count(*) FROM dtMtgDetLoanTxn WHERE MtgNo = 14 GROUP BY 1"),
                ElementsAre("1 1"));
    EXPECT_THAT(rows("SELECT GroupCode FROM TblMstMtgLoanTxn"), ElementsAre("1"));
}

} // namespace vittaram
