#pragma once

#include "core/area_path.h"
#include "core/choice.h"
#include "meetings/entry/meeting_book.h"

// Two older ways of booking an amount on an account. The other transactions have taken their place.

namespace vittaram {

Choices voucherHeadChoices(Database& gConn);
/// Stores the vouchers that have an amount. Their totals become the meeting's other deposits and withdrawals.
void storeBankVouchers(MeetingBook& book, const std::vector<BankVoucher>& vouchers);

struct MeetingAccountEntry {
    int accountCode = 0;
    bool isDebit = false;
    Money amount;
};

Choices meetingAccountChoices(Database& gConn);
void storeAccountEntry(MeetingBook& book, const AreaPath& area, const MeetingAccountEntry& entry);

} // namespace vittaram
