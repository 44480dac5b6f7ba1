#pragma once

#include "data/database.h"

#include <QByteArray>

// What a meeting's rows held when a copy of the program read them, so that it writes back only over what it read.

namespace vittaram {

struct MeetingStamp {
    bool exists = false;
    /// Closed by the group register, or marked as closed by the bookkeeper.
    bool closed = false;
    /// The member rows with their loans.
    QByteArray members;
    /// The meeting row, its group loans and its bank and cash rows.
    QByteArray rest;

    bool operator==(const MeetingStamp&) const = default;
};

/// Stamps every row of the meeting, but for the mark of who is working on it, which says nothing of its entries.
MeetingStamp stampMeeting(Database& gConn, int groupCode, int number);
/// The stamp of the member rows alone.
QByteArray stampMembers(Database& gConn, int groupCode, int number);

} // namespace vittaram
