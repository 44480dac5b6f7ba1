#include "meetings/entry/meeting_book.h"

#include "core/error.h"
#include "data/transaction.h"
#include "meetings/entry/meeting_rows.h"

#include <QScopedValueRollback>

namespace vittaram {

MeetingBook::MeetingBook(Database& gConn, const Clock& clock, int groupCode, int number, MeetingAccess access)
    : m_database(gConn)
    , m_clock(clock)
    , m_access(access)
    , m_stamp(stampMeeting(gConn, groupCode, number))
    , m_meeting(loadMeeting(gConn, groupCode, number))
{
    // Others hold a copy of an exported meeting, which must stay true.
    if (m_meeting.exported)
        m_access = std::max(m_access, MeetingAccess::Realise);
}

bool MeetingBook::post()
{
    return post([] {});
}

bool MeetingBook::post(const std::function<void()>& alongside)
{
    if (isViewMode())
        return false;
    write([&] {
        storeMeeting(m_database, m_meeting, m_clock.today());
        alongside();
    });
    return true;
}

void MeetingBook::reloadMembers()
{
    m_stamp.members = stampMembers(m_database, m_meeting.groupCode, m_meeting.number);
    m_meeting.members = loadMeetingMembers(m_database, m_meeting);
}

void MeetingBook::change(const std::function<void()>& work, MeetingAccess needed)
{
    if (m_access > needed)
        throw Error("This meeting can only be viewed.");

    const Meeting before = m_meeting;
    try {
        write(work);
    } catch (...) {
        m_meeting = before;
        throw;
    }
}

void MeetingBook::write(const std::function<void()>& work)
{
    // The outermost write checks and stamps; a posting within a change is part of it.
    const bool outermost = !m_writing;
    const QScopedValueRollback writing(m_writing, true);
    Transaction transaction(m_database);
    if (outermost)
        requireAsRead();
    work();
    if (!outermost) {
        transaction.commit();
        return;
    }
    MeetingStamp written = stampMeeting(m_database, m_meeting.groupCode, m_meeting.number);
    transaction.commit();
    m_stamp = std::move(written);
}

std::optional<QString> MeetingBook::changeSinceRead() const
{
    const MeetingStamp now = stampMeeting(m_database, m_meeting.groupCode, m_meeting.number);
    if (now == m_stamp)
        return std::nullopt;
    return m_stamp.exists && !now.exists ? "deleted" : !m_stamp.closed && now.closed ? "closed" : "changed";
}

void MeetingBook::requireAsRead() const
{
    // The workarea is open in one copy of the program at a time, but another program can still write to it, and a copy
    // can have ended after a change.
    if (const std::optional<QString> change = changeSinceRead())
        throw Error(QString("Meeting No:%1 was %2 since it was opened here, by another copy of the program or by "
                            "another program. Nothing was saved, so that nothing entered there is lost. To see the "
                            "meeting as it is now, leave it by Quit/Close and open it again.")
                        .arg(m_meeting.number)
                        .arg(*change));
}

void MeetingBook::close()
{
    write([this] { m_database.update("dtMtg", {{"CloseFlag", 1}}, keyOf(m_meeting)); });
}

void MeetingBook::beginEditing()
{
    change([this] {
        m_database.update("dtMtg", {{"closestatusflag", 1}}, keyOf(m_meeting, {{"Flag_Open", "O"}}));
        Save_Cashtransit(m_database, m_meeting);
    });
}

void MeetingBook::remove()
{
    change([this] {
        const Sql ofMeeting = " WHERE " + allEqual(keyOf(m_meeting));
        const auto reopen = [&](const QString& loans, const QString& positions, const QString& loanNo) {
            m_database.run(
                Sql("UPDATE OR ABORT " + loans + " SET CompletionFlag = 0 WHERE GroupCode = ?", m_meeting.groupCode)
                + Sql(" AND LoanNo IN (SELECT " + loanNo + " FROM " + positions) + ofMeeting + " AND CompletionFlag)");
        };
        reopen("dtMtgDetLoan", "dtMtgDetLoanTxn", "Loan_Ref");
        reopen("dtLoanGp", "dtLoanGpTxn", "LoanNo");

        for (const QString table : {"dtMtg", "dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn", "dtLoanGp", "dtLoanGpTxn",
                                    "Financial_Transactions", "Financial_Transactions_Oth"})
            m_database.run(Sql("DELETE FROM " + table) + ofMeeting);
    });
    m_access = MeetingAccess::Read;
}

std::optional<int> latestEnteredMeeting(Database& gConn, int groupCode)
{
    return gConn.scalar<std::optional<int>>("SELECT max(MtgNo) FROM dtMtgDet WHERE GroupCode = ?", groupCode);
}

std::vector<int> meetingNumbersOf(Database& gConn, int groupCode)
{
    return gConn.column<int>("SELECT MtgNo FROM dtMtg WHERE GroupCode = ? ORDER BY MtgNo", groupCode);
}

void endEditing(Database& gConn, int groupCode, int number)
{
    gConn.run("UPDATE OR ABORT dtMtg SET closestatusflag = 0 WHERE GroupCode = ? AND MtgNo = ?", groupCode, number);
}

} // namespace vittaram
