#pragma once

#include "core/refusal.h"
#include "meetings/entry/meeting.h"

namespace vittaram {

/// The first reason not to save. An entry is pending while a cell of the member grid is being typed into.
std::optional<Refusal> checkSave(const Meeting& meeting, bool entryPending);

struct ClosingFault {
    Refusal refusal;
    /// False where the user could do nothing about it in this meeting.
    bool keepsOpen = true;
};

/// Everything that is wrong when the user leaves the meeting.
std::vector<ClosingFault> closingFaults(const Meeting& meeting, bool entryPending);

/// Nothing more is entered for members or bank loans while the bank account is overdrawn.
std::optional<Refusal> checkBankCovered(const Meeting& meeting);
std::optional<Refusal> checkWithdrawal(const MeetingMember& member);
/// Whether the box holds the cash that is to be taken to the bank.
std::optional<Refusal> checkBankDeposit(const Meeting& meeting);

/// Sets a withdrawal that the savings do not cover back to 0, and tells why.
std::optional<Refusal> dropUncoveredWithdrawal(MeetingMember& member);

} // namespace vittaram
