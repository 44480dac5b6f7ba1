#include "meetings/entry/account_entries.h"

#include "meetings/entry/meeting_rows.h"

namespace vittaram {

Choices voucherHeadChoices(Database& gConn)
{
    return gConn.choices("SELECT ac_code, ac_name FROM actab WHERE Type = 'OT' ORDER BY rowid");
}

void storeBankVouchers(MeetingBook& book, const std::vector<BankVoucher>& vouchers)
{
    book.change([&] {
        Meeting& meeting = book.meeting();
        Money deposits;
        Money withdrawals;
        for (const BankVoucher& voucher : vouchers) {
            if (orZero(voucher.deposit).isZero() && orZero(voucher.withdrawal).isZero())
                continue;
            book.database().insert("Financial_Transactions", keyOf(meeting, {{"VDate", voucher.date},
                                                                             {"Deposite", voucher.deposit},
                                                                             {"Withdraw", voucher.withdrawal},
                                                                             {"Particular", voucher.head}}));
            deposits += orZero(voucher.deposit);
            withdrawals += orZero(voucher.withdrawal);
        }
        meeting.bank.otherDeposits = deposits;
        meeting.bank.otherWithdrawals = withdrawals;

        // The vouchers stored are only listed, each figure that reads as another as it is stored: as nothing is counted
        // or written from them, such a figure stops no further voucher.
        const auto read = [](const Row& row) {
            StoredVoucher stored;
            const FigureReader figure(row, "bank vouchers", stored.asStored);
            stored.voucher = {row.date("VDate"), row.text("Particular"), figure.optional("Deposite"),
                              figure.optional("Withdraw")};
            return stored;
        };
        meeting.bank.vouchers =
            book.database().collect(read, "SELECT * FROM Financial_Transactions WHERE " + allEqual(keyOf(meeting))
                                              + " AND (Deposite <> 0 OR Withdraw <> 0) ORDER BY UID");
    });
}

Choices meetingAccountChoices(Database& gConn)
{
    return gConn.choices("SELECT ac_code, ac_name FROM actab ORDER BY ac_name");
}

void storeAccountEntry(MeetingBook& book, const AreaPath& area, const MeetingAccountEntry& entry)
{
    book.change([&] {
        const Meeting& meeting = book.meeting();
        book.database().insert("tblMeetAcTxn", {{"StateCode", area.state},
                                                {"DistrictCode", area.district},
                                                {"BlockCode", area.block},
                                                {"PanchayatCode", area.panchayat},
                                                {"VillageCode", area.village},
                                                {"GroupCode", meeting.groupCode},
                                                {"AccountCode", entry.accountCode},
                                                {"TransDate", meeting.date},
                                                {"MeetingCode", meeting.number},
                                                {"trans_type", entry.isDebit ? "d" : "c"},
                                                {"Ammount", entry.amount}});
    });
}

} // namespace vittaram
