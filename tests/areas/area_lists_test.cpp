#include "areas/area_filter.h"
#include "areas/screens/area_lists.h"
#include "support/screen_test.h"

namespace vittaram {

using testing::ElementsAre;

namespace {

class frmAreas : public Screen
{
public:
    frmAreas(const Host& host, const AreaListsOptions& options)
        : Screen(host, "frmAreas", "Areas")
        , areas(add<AreaLists>("areas", options))
    {
        setBody(areas);
        onChange(areas, [this] { ++changes; });
    }

    AreaLists* const areas;
    int changes = 0;

private:
    void Form_Load() override { areas->load(); }
};

class Areas : public ScreenTest
{
protected:
    Areas()
    {
        addGroup(db, addArea(db, north, {"", "North", "Hill", "Ridge", "Top"}), "Lakshmi");
        addGroup(db, addArea(db, south, {"", "south", "Coast", "Bay", "Sand"}), "Durga");
    }

    std::vector<QString> groupsIn(const frmAreas& screen)
    {
        return db.column<QString>("SELECT Group_Name FROM tblMstGp g WHERE " + areaFilter(screen.areas->codes(), "g")
                                  + " ORDER BY 1");
    }

    const AreaPath north{"20", "05", "01", "02", "101"};
    const AreaPath south{"20", "5", "02", "02", "201"};
};

} // namespace

TEST_F(Areas, AChangeRefillsEveryListBelowAndIsReportedOnce)
{
    auto& screen = open<frmAreas>(AreaListsOptions{});
    EXPECT_EQ(screen.areas->codes(), north);
    click(screen, "cmbDistNext");
    EXPECT_EQ(screen.areas->codes(), south);
    EXPECT_EQ(screen.changes, 2);
    EXPECT_THAT(groupsIn(screen), ElementsAre("Durga"));
}

TEST_F(Areas, AllLeavesTheLevelsBelowOpen)
{
    auto& screen = open<frmAreas>(AreaListsOptions{.offersAll = true});
    EXPECT_THAT(entriesOf(screen, "cmbDist"), ElementsAre(" All", "North", "south"));
    EXPECT_THAT(entriesOf(screen, "cmbBlock"), ElementsAre(" All"));
    EXPECT_THAT(groupsIn(screen), ElementsAre("Durga", "Lakshmi"));

    screen.areas->load(south);
    EXPECT_EQ(screen.areas->names().village, "Sand");
}

TEST_F(Areas, AUserNeverSeesBeyondTheScope)
{
    context.gUserBlockCode = "02";
    auto& screen = open<frmAreas>(AreaListsOptions{.offersAll = true});
    for (const char* district : {" All", "North"}) {
        pick(screen, "cmbDist", district);
        EXPECT_THAT(entriesOf(screen, "cmbBlock"), ElementsAre());
        EXPECT_THAT(groupsIn(screen), ElementsAre());
    }
    pick(screen, "cmbDist", "south");
    EXPECT_THAT(entriesOf(screen, "cmbBlock"), ElementsAre("Coast"));
    EXPECT_THAT(groupsIn(screen), ElementsAre("Durga"));
}

} // namespace vittaram
