#include "support/screen_test.h"
#include "workarea/screens/colours_screen.h"

namespace vittaram {

namespace {

using Colours = ScreenTest;

TEST_F(Colours, OneBadBoxSavesNothingAndGoodOnesAreStoredJoined)
{
    auto& screen = open<frmMstColors>();
    for (const char* bad : {"256", "-1", "", "x"}) {
        type(screen, "txtGreenS", bad);
        desktop.expectMessage("Please enter number between 0 to 255 ");
        click(screen, "btnSave");
        EXPECT_EQ(focusName(screen), "txtGreenS");
    }
    EXPECT_EQ(db.scalar<int>("SELECT count(UserdefinedColor) FROM tblUserColor"), 0);

    type(screen, "txtGreenS", "5");
    type(screen, "txtRedP", "300");
    screen.ShowPrimaryColorOnScreen();
    EXPECT_EQ(screen.palette().window().color(), QColor(255, 216, 240));
    type(screen, "txtRedP", "0");
    desktop.expectMessage("Record Saved Successfully");
    click(screen, "btnSave");
    EXPECT_THAT(db.column<QString>("SELECT UserdefinedColor FROM tblUserColor"),
                testing::ElementsAre("0216240", "1725209", "255255192"));
}

} // namespace

} // namespace vittaram
