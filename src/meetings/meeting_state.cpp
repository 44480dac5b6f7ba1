#include "meetings/meeting_state.h"

#include "data/transaction.h"
#include "meetings/repairs.h"

namespace vittaram {

GroupMeetings groupMeetings(Database& gConn, int groupCode)
{
    GroupMeetings group{groupCode};
    if (const std::optional<Row> row = gConn.first("SELECT * FROM tblMstGp WHERE GroupCode = ?", groupCode))
        group = {groupCode, row->text("Group_Name"), row->date("Group_FormationDt"), MeetingSchedule::of(*row)};

    const Row meetings = *gConn.first("SELECT max(MtgNo) AS LastNumber, max(MtgDate) AS LastDate, "
                                      "max(TotalMeetingHeld) AS HeldBefore FROM dtMtg WHERE GroupCode = ?",
                                      groupCode);
    group.lastNumber = meetings.optional<int>("LastNumber");
    group.lastDate = meetings.date("LastDate");
    group.heldBefore = meetings.integer("HeldBefore");
    return group;
}

std::optional<Refusal> refuseClosing(Database& gConn, int groupCode, int meetingNo)
{
    const std::optional<Row> meeting =
        gConn.first("SELECT closestatusflag, ClBal FROM dtMtg WHERE GroupCode = ? AND MtgNo = ?", groupCode, meetingNo);
    if (meeting && meeting->integer("closestatusflag") == 1)
        return Refusal{"Last session was not closed properly.Please save meeting before closing.", applicationTitle};
    if (meeting && meeting->money("ClBal").isNegative())
        return Refusal{"Meeting can not be closed. Closing Balance is less than zero. Please check.", applicationTitle};
    return std::nullopt;
}

void closeMeetings(Database& gConn, int groupCode)
{
    Transaction transaction(gConn);
    BuildMtgLoanTxn(gConn, groupCode);
    gConn.run("UPDATE OR ABORT dtMtg SET Flag_Open = 'C' WHERE GroupCode = ?", groupCode);
    transaction.commit();
}

void reopenMeeting(Database& gConn, int groupCode, int meetingNo)
{
    gConn.run("UPDATE OR ABORT dtMtg SET Flag_Open = 'O' WHERE GroupCode = ? AND MtgNo = ?", groupCode, meetingNo);
}

} // namespace vittaram
