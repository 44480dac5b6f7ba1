#include "meeting_test.h"

#include "context/connections.h"
#include "groups/member_changes.h"
#include "groups/screens/member_status_screen.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vittaram {
namespace {

using testing::HasSubstr;

/// What another copy of the program does to meeting 13 while this one has it open.
using OtherCopy = std::function<void(Context& other, int group)>;

/// What this copy then saves of the meeting that it loaded before.
using OwnSave = std::function<void(MeetingBook& book)>;

struct TwoCopiesCase {
    const char* name;
    OtherCopy other;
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

class TwoCopiesTest : public MeetingTest
{
protected:
    /// Runs the work in a process of its own, as another copy of the program on the same books would.
    void inAnotherCopy(const OtherCopy& work)
    {
        const pid_t child = fork();
        if (child == 0) {
            try {
                Context other(context.folder, context.settings, context.clock);
                other.gConn.open(db.path(), context.gDbPassword);
                AttachControlTables(other);
                readActiveClient(other);
                other.gUserName = context.gUserName;
                work(other, group);
            } catch (const std::exception& failure) {
                fprintf(stderr, "The other copy failed: %s\n", failure.what());
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

class TwoCopies : public TwoCopiesTest, public testing::WithParamInterface<TwoCopiesCase>
{
};

TEST_P(TwoCopies, ASaveOverWhatAnotherCopyChangedIsRefusedAndLosesNothing)
{
    MeetingBook book = regularBook();
    inAnotherCopy(GetParam().other);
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

const OtherCopy savesAnEntry = [](Context& other, int group) {
    MeetingBook book(other.gConn, other.clock, group, 13);
    book.meeting().member(1).voluntary = 100_rs;
    book.post();
};

INSTANTIATE_TEST_SUITE_P(
    , TwoCopies,
    testing::Values(
        TwoCopiesCase{"FiguresOfOtherMembers", savesAnEntry, postEntry, "was changed"},
        TwoCopiesCase{
            "ALoanAfterTheOthersEntry", savesAnEntry,
            [](MeetingBook& book) { lendToMember(book, 2, {.amount = 500_rs, .months = 10, .monthlyRate = 2}); },
            "was changed"},
        TwoCopiesCase{"ALoan",
                      [](Context& other, int group) {
                          MeetingBook book(other.gConn, other.clock, group, 13);
                          lendToMember(book, 1, {.amount = 1000_rs, .months = 10, .monthlyRate = 2});
                      },
                      postEntry, "was changed"},
        TwoCopiesCase{"AnOtherReceipt",
                      [](Context& other, int group) {
                          MeetingBook book(other.gConn, other.clock, group, 13);
                          storeOtherTransactions(book, OtherKind::Receipt, {{22, 500_rs}});
                          book.post();
                      },
                      postEntry, "was changed"},
        TwoCopiesCase{"AMeetingThatTheOtherClosedAndWentOnFrom",
                      [](Context& other, int group) {
                          closeMeetings(other.gConn, group);
                          GenerateMeeting(other, group,
                                          proposeMeeting(groupMeetings(other.gConn, group), other.clock.today()));
                      },
                      postEntry, "was closed"},
        TwoCopiesCase{"AMeetingThatTheOtherMarkedAsClosed",
                      [](Context& other, int group) { MeetingBook(other.gConn, other.clock, group, 13).close(); },
                      postEntry, "was closed"},
        TwoCopiesCase{"ADeletedMeeting",
                      [](Context& other, int group) { MeetingBook(other.gConn, other.clock, group, 13).remove(); },
                      postEntry, "was deleted"}),
    [](const testing::TestParamInfo<TwoCopiesCase>& info) { return info.param.name; });

TEST_F(TwoCopiesTest, TheCopyThatClosedAMeetingGoesOnSavingItAndTheOtherIsRefused)
{
    MeetingBook book = regularBook();
    inAnotherCopy([](Context& other, int group) {
        MeetingBook closing(other.gConn, other.clock, group, 13);
        closing.meeting().member(1).voluntary = 100_rs;
        closing.post();
        closing.close();
        closing.meeting().member(1).voluntary = 150_rs;
        closing.post();
    });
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
                                              inAnotherCopy([](Context& other, int group) {
                                                  changeMemberStatus(other.gConn, {group, Asha}, 13, "D");
                                              });
                                              return book.post(alongside);
                                          },
                                      .RfrshGrdMem = [] {}};
    auto& dialog = open<frmGpMemInfo>(request);
    pick(dialog, "cmbStatus", "Closed");
    desktop.expectMessage("Meeting No:13 was changed in another copy…");
    click(dialog, "CmdUpdate");
    EXPECT_EQ(rows(Sql("SELECT Status FROM tblMstGpMem WHERE GroupCode = ? ORDER BY Group_M_Code", group)), "D|A|A");
    EXPECT_EQ(rows("SELECT Status, Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"), "D,0|A,0|A,0");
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
