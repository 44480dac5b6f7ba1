#include "reports/additional/form_test.h"
#include "reports/additional/screens/group_form_screens.h"
#include "reports/additional/screens/group_status_screen.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

using GroupForms = FormTest;

TEST_F(GroupForms, TheReportFollowsEveryChoiceOfArea)
{
    addMember(db, group, "Sita");
    const AreaPath namesake = addArea(db, {"20", "05", "01", "02", "1000"});
    addMember(db, addClusterGroup(namesake, "Uma"), "Gita");
    db.insert("tblMst2District", {{"StateCode", 20}, {"DistCode", "6"}, {"DistName", "Aaloo"}});
    db.insert("tblMst2District", {{"StateCode", 99}, {"DistCode", "1"}, {"DistName", "Of another client"}});

    auto& screen = open<frmRptMemSocioEco>();
    EXPECT_THAT(entriesOf(screen, "cmbDist"), ElementsAre("Amravan", "Aaloo"));
    EXPECT_THAT(columnOf(screen, "grdMemSocioEco", 0), ElementsAre("Sita"));
    click(screen, "cmdVillagePrev");
    EXPECT_THAT(columnOf(screen, "grdMemSocioEco", 0), ElementsAre("Gita"));

    click(screen, "cmbDistNext");
    EXPECT_THAT(entriesOf(screen, "cmbGroup"), IsEmpty());
    EXPECT_EQ(textOf(screen, "lblActiveMem"), "");
    desktop.expectMessage("Sorry - No options available");
    click(screen, "cmdBlockNext");
    click(screen, "cmdExport");
    EXPECT_THAT(shownRows(lastSheet(), 2), ElementsAre("|Group:", "|ActiveMember:||Male:||Female:"));
}

TEST_F(GroupForms, OnlyAScopeAboveZeroConfinesAndTheStatusScreenHasNone)
{
    addArea(db, {"20", "7", "12", "1", "201"}, {"", "Barh", "Twelve", "C", "V"});
    addArea(db, {"20", "7", "3", "1", "202"}, {"", "Barh", "Three", "C", "V"});
    context.gUserDistCode = "7";
    context.gUserBlockCode = "0";
    auto& screen = open<frmRptMemFinancialSummary>();
    EXPECT_THAT(entriesOf(screen, "cmbDist"), ElementsAre("Barh"));
    EXPECT_THAT(entriesOf(screen, "cmbBlock"), ElementsAre("Three", "Twelve"));

    auto& status = open<SHGFILTER>();
    click(status, "Command1");
    EXPECT_THAT(entriesOf(status, "cmbDist"), ElementsAre("Amravan", "Barh"));
    EXPECT_EQ(textOf(status, "cmbDist"), "Amravan");
}

TEST_F(GroupForms, EveryMemberIsListedOnceAndExportedCellByCell)
{
    db.runScript("INSERT INTO tblLuEducation (eduCode, Education, ClientId) VALUES"
                 " (90, 'Theirs', 1), (90, 'Ours', 2), (91, 'First', 3), (91, 'Second', 1)");
    addMember(db, group, "Asha", {{"Status", "L"}, {"LeavingDate", QDate(2024, 2, 3)}, {"EducationLevel", 91}});
    // His date of birth is known, so the pane left his age at 0: he turns 44 the day after.
    addMember(db, group, "Mohan",
              {{"Gender", 1},
               {"EducationLevel", 99},
               {"CastCategory", 6},
               {"BPLNo", "007"},
               {"AGeOption", "1"},
               {"DOB", QDate(1980, 6, 16)},
               {"Age", 0}});
    addMember(db, group, "=1+1\tDevi", {{"EducationLevel", 90}, {"wellbeingCategory", 4}});

    auto& screen = open<frmRptMemSocioEco>();
    const QStringList members{"=1+1\tDevi|Female|30|Ours||OBC|Other|10/01/2023||A",
                              "Mohan|Male|43||007||Poor|10/01/2023||A",
                              "Asha|Female|30|First||OBC|Poor|10/01/2023|03/02/2024|L"};
    EXPECT_EQ(gridRows(screen, "grdMemSocioEco"), members);

    click(screen, "cmdExport");
    const Sheet& sheet = lastSheet();
    EXPECT_EQ(shownRow(sheet, 1), "Member Socio Eco Report||||||||Date:|15/06/2024");
    EXPECT_EQ(shownRow(sheet, 3), "|ActiveMember:|2|Male:|1|Female:|1");
    EXPECT_EQ(shownRows(sheet, 5), members);
    EXPECT_EQ(sheet.formula(5, 1), "");
    EXPECT_EQ(sheet.value(7, 9), CellValue(QDate(2024, 2, 3)));
    EXPECT_EQ(sheet.style(3, 12).fill, 0xCCFFFF);
    EXPECT_EQ(sheet.style(4, 12).fill, 0xC0C0C0);
    EXPECT_EQ(sheet.style(7, 12).edges, CellStyle::AllEdges);
    EXPECT_THAT(QGuiApplication::clipboard()->text().toStdString(), testing::HasSubstr("Status\r=1+1 Devi\tFemale"));
}

TEST_F(GroupForms, ABorrowerHasOneRowFromHerOwnLastMeeting)
{
    const Field borrower{"Group_M_Code", addMember(db, group, "Sita")};
    const Field repaid{"Group_M_Code", addMember(db, group, "Gita")};
    addRow("dtMtgDet", group, 1, {borrower, {"MemberName", "Seeta"}, {"Sav_Comp_OB", 1}});
    addRow("dtMtgDet", group, 2,
           {borrower,
            {"MemberName", "Sita"},
            {"Sav_Comp_OB", 1200},
            {"Sav_Vol_OB", 300},
            {"Withdrawal", 100.5},
            {"Loan1_OB", 4000},
            {"Loan2_OB", std::nullopt},
            {"Loan3_OB", 3000}});
    addRow("dtMtgDet", group, 3, {repaid});
    addRow("dtMtgDetLoan", group, 1, {borrower, {"Amount", 5000}});
    addRow("dtMtgDetLoan", group, 1, {borrower, {"Amount", 3000}});
    for (const Field& member : {borrower, repaid})
        addRow("dtMtgDetLoan", group, 1, {member, {"Amount", 900}, {"CompletionFlag", true}});

    auto& screen = open<frmRptMemFinancialSummary>();
    click(screen, "cmdExport");
    EXPECT_THAT(shownRows(lastSheet(), 2),
                ElementsAre("District: |Amravan|Block:|Belpahar|Cluster:|Chandanpur|Village:|Devgaon|Group:|Uma",
                            "Member|JoiningDate|Com Saving|Vol Saving|Withdrawal|Vol Saving Bal|Tot Saving|Amt|"
                            "Loan OutStanding",
                            "Sita|10/01/2023|1200|300|100.5|199.5|1399.5|8000|7000"));
}

TEST_F(GroupForms, AFormOverAFigureThatIsNoNumberNamesItAndShowsNothing)
{
    const Field member{"Group_M_Code", addMember(db, group, "Sita")};
    addRow("dtMtgDet", group, 2, {member, {"MemberName", "Sita"}, {"Sav_Comp_OB", "lots"}});
    addRow("dtMtgDetLoan", group, 1, {member, {"Amount", 500}});
    const QString refused = QString("The report was not made: a figure of the books is no number, and would be "
                                    "counted as 0. Please correct it on the screen of its meeting:\n"
                                    "group %1, meeting 2, member %2: Sav_Comp_OB of dtMtgDet is \"lots\"")
                                .arg(group)
                                .arg(member.value.toText());
    // Once as the form opens on the group, and again for its export.
    desktop.expectMessage(refused);
    auto& screen = open<frmRptMemFinancialSummary>();
    EXPECT_THAT(gridRows(screen, "grdMemFinSummary"), IsEmpty());
    desktop.expectMessage(refused);
    click(screen, "cmdExport");
    EXPECT_THAT(gridRows(screen, "grdMemFinSummary"), IsEmpty());
    EXPECT_THAT(desktop.workbooks, IsEmpty());
}

TEST_F(GroupForms, ABankLoanHasOneRowWhateverItsInstalmentsAndItsBank)
{
    addBankLoan(group, 1, 1, 30000_rs, 12);
    addBankLoan(group, 2, 1, 20000_rs, 24);
    addBankLoan(group, 1, 2, 5000_rs, 6, {{"CompletionFlag", true}});
    addRow("dtLoanGpTxn", group, 2, {{"LoanNo", 2}});
    addRow("dtLoanGpTxn", group, 3,
           {{"LoanNo", 1}, {"TD_Paid", 2500}, {"InterestPaid", 475}, {"Bal_Principal", 45000}, {"Bal_Interest", 80}});
    addRow("dtMtg", group, 5);
    EXPECT_THAT(gridRows(open<frmRptGrpOutStadingLoan>(), "grdGroupLoanOutStanding"),
                ElementsAre("1|10/01/2024||50000|12|12|2500|475|45000|80"));

    db.runScript("INSERT INTO tblLuBank (BankCode, BankName, ClientId) VALUES (900, 'Theirs', 1), (900, 'Ours', 2)");
    auto& screen = open<frmRptGrpOutStadingLoan>();
    EXPECT_THAT(columnOf(screen, "grdGroupLoanOutStanding", 2), ElementsAre("Ours"));
    screen.showVillageSheet(RptGpLoanFinished, "Finished");
    EXPECT_EQ(shownRow(lastSheet(), 2), "District: Amravan||Block:Belpahar||Cluster:Chandanpur||Village:Devgaon");
    EXPECT_EQ(shownRow(lastSheet(), 6), "2|10/01/2024|Ours|5000|6|12");
}

} // namespace vittaram
