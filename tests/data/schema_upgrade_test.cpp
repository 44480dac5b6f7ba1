#include "context/connections.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vittaram {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class SchemaUpgrade : public testing::Test
{
protected:
    SchemaUpgrade() { db.run("DELETE FROM VersionData"); }

    void addChange(double version, const QString& action, const QString& table = {}, const QString& field = {},
                   const QString& type = {}, const QString& index = {})
    {
        db.run("INSERT INTO VersionControl VALUES (?, ?, ?, ?, ?, ?)", version, action, table, field, type,
               nullIfEmpty(index));
    }

    void upgrade()
    {
        UpgradeSchema(db, [this](const QString&) {
            ++notices;
            EXPECT_FALSE(db.inTransaction());
        });
    }

    std::vector<QString> indexesOf(const QString& table)
    {
        return db.column<QString>(
            "SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY 1", table);
    }

    TestInstallation installation;
    Database& db = installation.db();
    int notices = 0;
};

TEST_F(SchemaUpgrade, AppliesChangesOnceInOrderOfVersionAndPassesOverThoseThatFail)
{
    db.run("INSERT INTO tblMstGpMem (Group_M_Code, Designation_Code) VALUES (1, 0), (2, 1)");
    addChange(3, "E", "tblMstGpMem", "Share", "DOUBLE");
    addChange(2, "A", "tblMstGpMem", "[Share]", "TEXT(10) DEFAULT '5'");
    addChange(2, "A", "tblMstGpMem", "Share", "LONG");
    addChange(2, "A", "tblMstGpMem", "Odd", "NONSENSE");
    addChange(2, "x", "tblMstGpMem");
    addChange(1, "X", "tblMstGpMem");
    addChange(1.3, "U");

    upgrade();
    upgrade();

    EXPECT_EQ(notices, 1);
    EXPECT_EQ(db.scalar<double>("SELECT Version FROM VersionData"), 3);
    EXPECT_THAT(db.column<double>("SELECT Share / 2 FROM tblMstGpMem"), ElementsAre(2.5, 2.5));
    EXPECT_THAT(db.column<int>("SELECT Designation_Code FROM tblMstGpMemex"), ElementsAre(4, 1));
    EXPECT_THAT(db.columnsOf("tblMstGpMem"), Not(Contains("Odd")));
}

TEST_F(SchemaUpgrade, DroppingAColumnKeepsRowsKeysDefaultsAndCase)
{
    db.run("INSERT INTO dtMtg (UID, GroupCode, MtgNo, Flag_Open, ClBal) VALUES (7, 1, 1, 'C', 1800.25)");
    db.run("CREATE INDEX dtMtg_ByActivity ON dtMtg (Key_Activity)");
    addChange(2, "D", "dtMtg", "Key_Activity", {}, "ByActivity");
    addChange(2, "D", "dtMtg", "Sub_Activity");
    addChange(2, "D", "dtMtg", "MtgNo");
    addChange(2, "D", "tblSHGGrading", "AgeofGroup");
    upgrade();

    EXPECT_THAT(db.columnsOf("dtMtg"), testing::AllOf(Not(Contains("Key_Activity")), Not(Contains("Sub_Activity"))));
    EXPECT_EQ(db.scalar<Money>("SELECT ClBal FROM dtMtg WHERE UID = 7 AND Flag_Open = 'c'"), 1800.25_rs);
    EXPECT_THROW(db.run("INSERT INTO dtMtg (GroupCode, MtgNo) VALUES (1, 1)"), DatabaseError);
    EXPECT_EQ(db.insert("dtMtg", {{"GroupCode", 1}, {"MtgNo", 2}}), 8);
    EXPECT_TRUE(db.exists("SELECT 1 FROM dtMtg WHERE UID = 8 AND OpBal = 0"));
    db.insert("tblSHGGrading", {{"GroupCode", 1}});
    EXPECT_EQ(db.scalar<int>("SELECT UID FROM tblSHGGrading"), 1);
    // The rebuilt table has its trigger again exactly as the program makes it, so the workarea still opens.
    EXPECT_THAT(workareaSchema(), testing::Contains(testing::Field(&SchemaEntry::name, "tblSHGGrading_assign_uid")));
    EXPECT_THAT(heldBeyondTables(schemaOf(db), workareaSchema()), testing::IsEmpty());
}

TEST_F(SchemaUpgrade, AWorkareaKeepsTheProgramsOwnRulesThroughEveryKindOfChange)
{
    const auto held = [&] { return heldBeyondTables(schemaOf(db), workareaSchema()); };
    EXPECT_THAT(held(), testing::IsEmpty());
    db.run("CREATE INDEX stray ON dtMtg (GroupCode)");
    addChange(2, "A", "tblMstGpMem", "[Share]", "TEXT(10) DEFAULT '5'");
    addChange(2, "A", "tblMstGpMem", "Joined", "DATETIME");
    addChange(2, "A", "dtMtg", "Remark", "MEMO");
    addChange(2, "A", "dtMtg", "Counted", "YESNO");
    addChange(2, "A", "dtMtg", "Rate", "DOUBLE DEFAULT -1.5");
    addChange(3, "E", "tblMstGpMem", "Share", "DOUBLE");
    addChange(3, "E", "dtMtgDet", "Sav_Comp", "CURRENCY");
    addChange(3, "E", "tblMstGp", "Group_Name", "VARCHAR(80)");
    addChange(3, "D", "dtMtg", "Sub_Activity");
    addChange(3, "D", "tblSHGGrading", "AgeofGroup");
    addChange(4, "X", "tblMst1State");
    addChange(4, "Z", "tblMst1State");
    addChange(4, "Q");
    addChange(4.4, "F");
    addChange(5, "U");
    upgrade();

    EXPECT_THAT(db.columnsOf("dtMtg"), testing::AllOf(Contains("Rate"), Not(Contains("Sub_Activity"))));
    EXPECT_THAT(db.columnsOf("tblMst1State", "main"), Not(testing::IsEmpty()));
    EXPECT_THAT(held(), testing::IsEmpty());
}

// A change of VersionControl may give a column of the program's another affinity or a new default: the workarea that
// the upgrade leaves opens again as the program's own, from either version that one is upgraded from, and a copy that
// has the same change without such a row of the control database is still refused.
TEST(UpgradedWorkarea, OpensAgainWithTheColumnsThatItsChangesRetypedAndACopyWithoutTheChangesDoesNot)
{
    for (const bool fromNewWorkarea : {false, true}) {
        SCOPED_TRACE(fromNewWorkarea ? "from a new workarea's version" : "from no version");
        TestInstallation installation;
        Context& context = installation.context();
        Database& db = installation.db();
        if (!fromNewWorkarea)
            db.run("DELETE FROM VersionData");
        for (const auto& [table, field, type] : {std::tuple{"dtMtg", "MtgNo", "DOUBLE"},
                                                 {"dtMtg", "OpBal", "DOUBLE DEFAULT 5"},
                                                 {"tblMstGp", "GroupCode", "TEXT"}})
            db.run("INSERT INTO VersionControl VALUES (5, 'E', ?, ?, ?, NULL)", table, field, type);
        UpgradeSchema(db, [](const QString&) {});
        const auto columnOf = [&](const QString& table, const QString& name) {
            for (const Row& column : db.describe("table_info", table)) {
                if (column.text("name") == name)
                    return column.text("type") + ' ' + column.text("dflt_value");
            }
            return QString();
        };
        ASSERT_EQ(columnOf("tblMstGp", "GroupCode"), "TEXT ");
        ASSERT_EQ(columnOf("dtMtg", "OpBal"), "REAL 5");

        const QString path = db.path();
        const auto refusalOfReopening = [&] {
            context.workareaHold.letGo(db);
            db.close();
            try {
                switchWorkarea(context, defaultWorkareaFile, [](const QString&) {});
                return QString();
            } catch (const Error& error) {
                db.open(path, context.gDbPassword);
                return error.message();
            }
        };
        EXPECT_EQ(refusalOfReopening(), "");
        EXPECT_EQ(db.scalar<double>("SELECT Version FROM VersionData"), 5);
        EXPECT_EQ(refusalOfReopening(), "");

        // The same columns where the version recorded lies below the change, or where no row makes the change.
        db.run("UPDATE VersionData SET Version = 4.4");
        EXPECT_THAT(refusalOfReopening().toStdString(), testing::HasSubstr("has rules of its own"));
        db.run("UPDATE VersionData SET Version = 5");
        Database(context.folder.controlDatabase(), context.gDbPassword).run("DELETE FROM VersionControl");
        EXPECT_THAT(refusalOfReopening().toStdString(), testing::HasSubstr("has rules of its own"));
    }
}

TEST_F(SchemaUpgrade, NoChangeReachesTheControlDatabase)
{
    const QStringList userColumns = db.columnsOf("tblMstUser", "control");
    addChange(2, "A", "tblMstUser", "Extra", "LONG");
    addChange(2, "D", "tblMstUser", "Password");
    addChange(2, "X", "tblMstUser");
    addChange(2, "Z", "Workarea");
    addChange(2, "X", "tblMst1State");
    addChange(2, "Z", "tblMst1State");
    addChange(2, "X", "tblLuLoan");
    upgrade();

    EXPECT_EQ(db.columnsOf("tblMstUser", "control"), userColumns);
    EXPECT_TRUE(db.columnsOf("Workarea").isEmpty());
    EXPECT_TRUE(db.columnsOf("tblLuLoan").isEmpty());
    EXPECT_EQ(db.scalar<QString>("SELECT StateName FROM main.tblMst1State"), "Vendura");
}

TEST_F(SchemaUpgrade, ALoanGetsTheAmountOfItsFirstMeetingNotOfALaterLoan)
{
    db.run("INSERT INTO dtMtgDet (GroupCode, MtgNo, Loan1_No, Loan2_No, Loan_Availed) "
           "VALUES (1, 5, 1, 2, 900), (1, 3, 1, NULL, 500), (1, 2, 1, NULL, 0), (2, 1, 3, NULL, 70)");
    db.run(
        "INSERT INTO dtMtgDetLoanTxn (GroupCode, Loan_Ref, Loan_Org) VALUES (1, 1, 0), (1, 1, 450), (1, 2, 0), (1, 3, 0)");
    addChange(2, "Q");
    upgrade();

    EXPECT_THAT(db.column<Value>("SELECT Loan_Org FROM dtMtgDetLoanTxn ORDER BY UID"),
                ElementsAre(500.0, 450.0, 900.0, 0.0));
}

TEST_F(SchemaUpgrade, OnlyVersion44RebuildsTheIndexesAndTheSchemasOwnStay)
{
    db.run("CREATE INDEX stray ON dtMtg (GroupCode)");
    addChange(4.3, "F");
    upgrade();
    EXPECT_THAT(indexesOf("dtMtg"), Contains("stray"));

    addChange(4.4, "F");
    upgrade();
    EXPECT_THAT(indexesOf("dtMtg"), ElementsAre("dtMtg_IDX_i1", "dtMtg_by_meeting", "dtMtg_by_state"));
    EXPECT_THAT(indexesOf("dtLoanGp"), Contains("dtLoanGp_IDX_i1"));
}

TEST_F(SchemaUpgrade, AFullDiskLeavesTheOldVersionSoThatTheChangeIsTriedAgain)
{
    addChange(4.4, "F");
    db.runScript("PRAGMA main.max_page_count = 1");
    EXPECT_THROW(upgrade(), DatabaseError);
    EXPECT_EQ(db.scalar<double>("SELECT Version FROM VersionData"), 1);
}

} // namespace

} // namespace vittaram
