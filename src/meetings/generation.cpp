#include "meetings/generation.h"

#include "core/numbers.h"
#include "data/transaction.h"
#include "meetings/stored_figures.h"

#include <QLocale>

namespace vittaram {

namespace {

void writeFirstMeeting(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting, const Row& group)
{
    const Money saving = figure(group, "tblMstGp", "MnthCompSaving");
    for (const Attendee& member : attendeesOf(gConn, meeting.groupCode))
        gConn.insert("dtMtgDet", carriedMemberRow(figure, meeting, member, saving, {}, {}));
    gConn.run("UPDATE OR ABORT dtLoanGp SET MtgNo = 1, MtgDate = ? WHERE GroupCode = ?", meeting.date,
              meeting.groupCode);
    gConn.insert("Financial_Transactions", {{"GroupCode", meeting.groupCode}, {"MtgNo", meeting.number}});
}

/// The meeting whose rows of a table are carried forward. That is the last one, unless it has lost its member rows
/// and has none in this table either: then the search goes back, as far as the latest meeting that has member rows.
int sourceMeeting(Database& gConn, const QString& table, int groupCode, int lastNumber)
{
    const auto latestIn = [&](const QString& rows) {
        return gConn.scalar<std::optional<int>>(
            "SELECT max(MtgNo) FROM " + rows + " WHERE GroupCode = ? AND MtgNo <= ?", groupCode, lastNumber);
    };
    return std::max(latestIn(table), latestIn("dtMtgDet")).value_or(lastNumber);
}

void writeLaterMeeting(Context& context, CarriedFigures& figure, const MeetingKey& meeting, const Row& group,
                       int lastNumber)
{
    Database& gConn = context.gConn;
    const Money saving = figure(group, "tblMstGp", "MnthCompSaving");
    const int withMembers = sourceMeeting(gConn, "dtMtgDet", meeting.groupCode, lastNumber);
    const int withLoans = sourceMeeting(gConn, "dtMtgDetLoanTxn", meeting.groupCode, lastNumber);
    const int withBank = sourceMeeting(gConn, "Financial_Transactions", meeting.groupCode, lastNumber);

    for (const Attendee& member : attendeesOf(gConn, meeting.groupCode)) {
        const std::optional<Row> previous =
            gConn.first("SELECT * FROM dtMtgDet WHERE GroupCode = ? AND MtgNo = ? AND Group_M_Code = ?",
                        meeting.groupCode, withMembers, member.code);
        const std::vector<Row> loans = loanPositionsOf(gConn, meeting.groupCode, withLoans, member.code, true);
        gConn.insert("dtMtgDet", carriedMemberRow(figure, meeting, member, saving, previous, loans));

        for (const Row& loan : loans) {
            Fields position = carriedLoanPosition(figure, loan, meeting);
            gConn.insert("dtMtgDetLoanTxn", position += {{"Serial", ++context.LoanTxnSerial}});
        }
    }
    carryGroupLoans(gConn, figure, meeting);
    carryBankPosition(gConn, figure, meeting, withBank);
}

} // namespace

std::vector<Attendee> attendeesOf(Database& gConn, int groupCode)
{
    const auto read = [](const Row& row) {
        return Attendee{row.text("MemberName"), row.integer("Group_M_Code"), row.optional<int>("Designation_Code"),
                        row.text("Status")};
    };
    return gConn.collect(read,
                         "SELECT MemberName, Group_M_Code, Designation_Code, Status FROM tblMstGpMem "
                         "WHERE GroupCode = ? AND Status NOT IN ('R', '') ORDER BY Group_M_Code",
                         groupCode);
}

NewMeeting proposeMeeting(const GroupMeetings& group, QDate today)
{
    MeetingSchedule schedule = group.schedule;
    // In the first three weeks of a month the day can only be a weekday.
    if (schedule.week && schedule.week < MeetingSchedule::lastWeek && schedule.day > Qt::Sunday)
        schedule.day = Qt::Monday;
    const QDate scheduled = group.lastDate.isValid() ? schedule.meetingAfter(group.lastDate) : QDate();
    const int last = group.lastNumber.value_or(0);
    return {following(last == 0 ? group.heldBefore : last, "meeting of the group"),
            scheduled.isValid() ? scheduled : today};
}

std::optional<Refusal> refuseMeetingDate(const GroupMeetings& group, QDate date, QDate today)
{
    if (date > today)
        return Refusal{"Please do not attempt to enter future meetings", applicationTitle};
    if (group.lastDate.isValid() && date < group.lastDate)
        return Refusal{"Please enter a date subsequent to the previous meeting", applicationTitle};
    if (date == group.lastDate)
        return Refusal{"Meeting cannot be on the same day as the previous meeting", applicationTitle};
    if (group.formed.isValid() && date < group.formed)
        return Refusal{"Please enter a date subsequent to the Group Formation Date"};
    return std::nullopt;
}

std::optional<qint64> unusualGap(const GroupMeetings& group, QDate date)
{
    const qint64 days = group.lastDate.daysTo(date);
    const bool unusual = (group.schedule.code == u"W" && days > 7) || (group.schedule.code == u"M" && days > 31);
    return unusual ? std::optional(days) : std::nullopt;
}

std::optional<QString> missedMeetingDay(const GroupMeetings& group, QDate date)
{
    const auto& [code, week, day] = group.schedule;
    if (day && code == u"W" && day != date.dayOfWeek()) {
        const QString weekday = QLocale::c().dayName(*day);
        return weekday.isEmpty() ? "not defined" : weekday;
    }
    if (day && code == u"M" && week == MeetingSchedule::fixedDate && day != date.day())
        return QString::number(*day);
    return std::nullopt;
}

bool isLatestMeetingOpen(Database& gConn, int groupCode)
{
    return gConn.scalar<QString>("SELECT Flag_Open FROM dtMtg WHERE GroupCode = ? AND MtgDate IS NOT NULL "
                                 "ORDER BY MtgDate DESC, MtgNo DESC",
                                 groupCode)
           == u"O";
}

void GenerateMeeting(Context& context, int groupCode, const NewMeeting& meeting)
{
    Database& gConn = context.gConn;
    Transaction transaction(gConn);
    const std::optional<Row> group = gConn.first("SELECT * FROM tblMstGp WHERE GroupCode = ?", groupCode);
    const std::optional<Row> last =
        gConn.first("SELECT GroupCode, MtgNo, ClBal FROM dtMtg WHERE GroupCode = ? ORDER BY MtgNo DESC", groupCode);
    if (!group)
        throw Error("Please select group");
    if (isLatestMeetingOpen(gConn, groupCode))
        throw Error("Please close the previous meeting ");
    if (last && last->integer("MtgNo") >= meeting.number)
        throw Error(QString("The group already has meeting %1.").arg(last->text("MtgNo")));

    const MeetingKey key{groupCode, meeting.number, meeting.date};
    Fields fields = key.fields();
    fields += {{"Flag_Open", "O"},
               {"CreatedOn", context.clock.today()},
               {"Key_Activity", group->integer("MainActivity")},
               {"Sub_Activity", group->integer("MainActivitySub")}};
    // Nothing is written from a figure that reads as another than the one stored: the new meeting would open without
    // it.
    CarriedFigures figure;
    if (last) {
        const Money balance = figure(*last, "dtMtg", "ClBal");
        gConn.insert("dtMtg", fields += {{"OpBal", balance}, {"ClBal", balance}});
        writeLaterMeeting(context, figure, key, *group, last->integer("MtgNo"));
    } else {
        gConn.insert("dtMtg", fields += {{"TotalMeetingHeld", meeting.heldBefore}});
        writeFirstMeeting(gConn, figure, key, *group);
    }
    figure.refuse("The meeting was not generated.");
    transaction.commit();
}

} // namespace vittaram
