#pragma once

#include "data/database.h"

#include <QByteArray>

// What a meeting's rows held when a copy of the program read them, so that it writes back only over what it read.

namespace vittaram {

struct MeetingStamp {
    bool exists = false;
    /// Flag_Open as it was read: "C" once the meeting has been closed.
    QString openFlag;
    /// The member rows with their loans.
    QByteArray members;
    /// The meeting row, its group loans and its bank and cash rows.
    QByteArray rest;

    bool isClosed() const { return openFlag.compare(u"C", Qt::CaseInsensitive) == 0; }
    bool operator==(const MeetingStamp&) const = default;
};

/// Stamps every row of the meeting, but for the marks of who is working on it, which say nothing of its entries.
MeetingStamp stampMeeting(Database& gConn, int groupCode, int number);
/// The stamp of the member rows alone.
QByteArray stampMembers(Database& gConn, int groupCode, int number);

} // namespace vittaram
