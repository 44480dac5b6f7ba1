#include "meeting_test.h"

#include "groups/member_changes.h"
#include "groups/screens/member_status_screen.h"
#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/entry/screens/member_columns.h"
#include "support/other_copy.h"

namespace vittaram {
namespace {

using testing::HasSubstr;

/// What this copy then saves of the meeting that it loaded before.
using OwnSave = std::function<void(MeetingBook& book)>;

struct TwoCopiesCase {
    const char* name;
    /// What another copy of the program does to meeting 13 while this one has it open.
    const CopyWork* other;
    OwnSave own;
    const char* refusal;
};

void PrintTo(const TwoCopiesCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

void postEntry(MeetingBook& book)
{
    book.meeting().member(2).voluntary = 200_rs;
    book.post();
}

MeetingBook meetingOf(Context& copy)
{
    return {copy.gConn, copy.clock, copy.gGroupCode.value(), 13};
}

const CopyWork savesAnEntry("SavesAnEntry", [](Context& other) {
    MeetingBook book = meetingOf(other);
    book.meeting().member(1).voluntary = 100_rs;
    book.post();
});

const CopyWork lends("Lends", [](Context& other) {
    MeetingBook book = meetingOf(other);
    lendToMember(book, 1, {.amount = 1000_rs, .months = 10, .monthlyRate = 2});
});

const CopyWork receives("Receives", [](Context& other) {
    MeetingBook book = meetingOf(other);
    storeOtherTransactions(book, OtherKind::Receipt, {{22, 500_rs}});
    book.post();
});

const CopyWork closesAndGoesOn("ClosesAndGoesOn", [](Context& other) {
    const int group = other.gGroupCode.value();
    closeMeetings(other.gConn, group);
    GenerateMeeting(other, group, proposeMeeting(groupMeetings(other.gConn, group), other.clock.today()));
});

const CopyWork marksAsClosed("MarksAsClosed", [](Context& other) { meetingOf(other).close(); });

const CopyWork deletes("Deletes", [](Context& other) { meetingOf(other).remove(); });

const CopyWork savesClosesAndSavesAgain("SavesClosesAndSavesAgain", [](Context& other) {
    MeetingBook closing = meetingOf(other);
    closing.meeting().member(1).voluntary = 100_rs;
    closing.post();
    closing.close();
    closing.meeting().member(1).voluntary = 150_rs;
    closing.post();
});

const CopyWork marksTheFirstAsDead("MarksTheFirstAsDead", [](Context& other) {
    changeMemberStatus(other.gConn, {other.gGroupCode.value(), 1}, 13, "D");
});

/// This copy lets the other in, as the lock would not, to show what the save itself must catch.
class TwoCopiesTest : public MeetingTest
{
protected:
    TwoCopiesTest() { letAnotherCopyInForTesting(context); }
};

class TwoCopies : public TwoCopiesTest, public testing::WithParamInterface<TwoCopiesCase>
{
};

TEST_F(MeetingTest, AnotherCopyIsRefusedTheWorkareaThatThisOneHasOpenAndWritesNothing)
{
    MeetingBook book = regularBook();
    const QString saved = allRows();
    try {
        inAnotherCopy(context, savesAnEntry);
        ADD_FAILURE() << "The other copy opened the workarea";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(),
                    testing::ContainsRegex("^VR_Dev.vrd is open in another copy of the program.*Only one copy"));
    }
    EXPECT_EQ(allRows(), saved);
    EXPECT_NO_THROW(postEntry(book));
}

TEST_P(TwoCopies, ASaveOverWhatAnotherCopyChangedIsRefusedAndLosesNothing)
{
    MeetingBook book = regularBook();
    inAnotherCopy(context, *GetParam().other);
    const QString saved = allRows();

    try {
        GetParam().own(book);
        ADD_FAILURE() << "The save went through";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), HasSubstr(GetParam().refusal));
        EXPECT_THAT(error.message().toStdString(), HasSubstr("Meeting No:13"));
    }
    EXPECT_EQ(allRows(), saved);
}

INSTANTIATE_TEST_SUITE_P(
    , TwoCopies,
    testing::Values(TwoCopiesCase{"FiguresOfOtherMembers", &savesAnEntry, postEntry, "was changed"},
                    TwoCopiesCase{"ALoanAfterTheOthersEntry", &savesAnEntry,
                                  [](MeetingBook& book) {
                                      lendToMember(book, 2, {.amount = 500_rs, .months = 10, .monthlyRate = 2});
                                  },
                                  "was changed"},
                    TwoCopiesCase{"ALoan", &lends, postEntry, "was changed"},
                    TwoCopiesCase{"AnOtherReceipt", &receives, postEntry, "was changed"},
                    TwoCopiesCase{"AMeetingThatTheOtherClosedAndWentOnFrom", &closesAndGoesOn, postEntry, "was closed"},
                    TwoCopiesCase{"AMeetingThatTheOtherMarkedAsClosed", &marksAsClosed, postEntry, "was closed"},
                    TwoCopiesCase{"ADeletedMeeting", &deletes, postEntry, "was deleted"}),
    [](const testing::TestParamInfo<TwoCopiesCase>& info) { return info.param.name; });

TEST_F(TwoCopiesTest, TheCopyThatClosedAMeetingGoesOnSavingItAndTheOtherIsRefused)
{
    MeetingBook book = regularBook();
    inAnotherCopy(context, savesClosesAndSavesAgain);
    book.meeting().member(Bina).voluntary = 200_rs;
    try {
        book.post();
        ADD_FAILURE() << "The save went through";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), HasSubstr("Meeting No:13 was closed"));
    }
    EXPECT_EQ(rows("SELECT Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"), "150|0|0");
    EXPECT_EQ(rows("SELECT CloseFlag FROM dtMtg WHERE MtgNo = 13"), "1");
}

TEST_F(TwoCopiesTest, AStatusSetInTheMeetingIsRefusedWithItsSaveWhenAnotherCopyChangedTheMeeting)
{
    MeetingBook book = regularBook();
    book.meeting().member(Bina).voluntary = 200_rs;
    // The other copy gets in as this one writes, where it can no longer come between the posting and the status.
    const MemberStatusRequest request{.groupCode = group,
                                      .gMtgNo = 13,
                                      .memberCode = Asha,
                                      .Save_Click =
                                          [&](const std::function<void()>& alongside) {
                                              inAnotherCopy(context, marksTheFirstAsDead);
                                              return book.post(alongside);
                                          },
                                      .RfrshGrdMem = [] {}};
    auto& dialog = open<frmGpMemInfo>(request);
    pick(dialog, "cmbStatus", "Closed");
    desktop.expectMessage("Meeting No:13 was changed since it was opened here…");
    click(dialog, "CmdUpdate");
    EXPECT_EQ(rows(Sql("SELECT Status FROM tblMstGpMem WHERE GroupCode = ? ORDER BY Group_M_Code", group)), "D|A|A");
    EXPECT_EQ(rows("SELECT Status, Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"), "D,0|A,0|A,0");
}

TEST_F(TwoCopiesTest, TheScreenSaysThatItsMeetingChangedOutsideAndLeavesItAfterOneQuestion)
{
    regularBook();
    auto& screen = open<frmGpMeeting>();
    clickCell(screen, "grdMem", 1, memberColumn::Voluntary);
    typeKeys(screen, "200");
    press(screen, Qt::Key_Down);
    inAnotherCopy(context, savesAnEntry);
    const QString saved = allRows();

    // It claims no copy as the one that changed it, and names the button that leaves the meeting open.
    desktop.expectMessage("Meeting No:13 was changed since it was opened here, by another copy of the program or by "
                          "another program. Nothing was saved, so that nothing entered there is lost. To see the "
                          "meeting as it is now, leave it by Quit/Close and open it again.");
    click(screen, "cmdSave");
    EXPECT_EQ(allRows(), saved);

    // Leaving it, nothing is said twice.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        desktop.expectMessage(
            "What was entered here is not saved, since Meeting No:13 was changed outside this screen. "
            "Close it all the same?",
            answer);
        click(screen, "cmdQuit");
        EXPECT_EQ(screen.isClosed(), answer == Answer::Yes);
    }
    EXPECT_EQ(allRows(), saved);
}

TEST_F(MeetingTest, AMeetingOpenedAgainAfterARefusalSavesWhatBothCopiesEntered)
{
    MeetingBook book = regularBook();
    MeetingBook other = latestBook();
    other.meeting().member(Asha).voluntary = 100_rs;
    other.post();
    book.meeting().member(Bina).voluntary = 200_rs;
    EXPECT_THROW(book.post(), Error);

    MeetingBook again = latestBook();
    again.meeting().member(Bina).voluntary = 200_rs;
    again.post();
    EXPECT_EQ(rows("SELECT Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"), "100|200|0");
    EXPECT_EQ(subTotalLower(latestBook().meeting()).closingCash, 3450_rs);

    // What a copy writes itself, and what it reads again, it has loaded.
    storeOtherTransactions(again, OtherKind::Receipt, {{Donation, 500_rs}});
    lendToMember(again, Chanda, loanOf(1000_rs));
    changeMemberStatus(db, {group, Asha}, 13, statusCode(MemberStatus::Active));
    again.reloadMembers();
    again.post();
    EXPECT_EQ(subTotalLower(latestBook().meeting()).closingCash, 2950_rs);
}

} // namespace
} // namespace vittaram
