#pragma once

#include "meetings/entry/group_loans.h"
#include "meetings/entry/member_loans.h"
#include "meetings/entry/other_transactions.h"
#include "meetings/generation.h"
#include "support/screen_test.h"

namespace vittaram {

/// A weekly group with a bank account, whose opening meeting of 4 March 2024 has been generated.
class MeetingTest : public ScreenTest
{
protected:
    enum Member { Asha = 1, Bina, Chanda };
    enum SubHead { Donation = 22, CashWithdrawn = 30, CashDeposited = 56, Wages = 68, BankCharges = 90 };

    MeetingTest()
    {
        for (const char* name : {"Asha", "Bina", "Chanda"})
            addMember(db, group, name);
        context.gGroupCode = group;
        GenerateMeeting(context, group, {0, QDate(2024, 3, 4), 12});
    }

    MeetingBook latestBook() { return {db, context.clock, group, latestEnteredMeeting(db, group).value()}; }

    MeetingBook nextBook()
    {
        closeMeetings(db, group);
        GenerateMeeting(context, group, proposeMeeting(groupMeetings(db, group), context.clock.today()));
        return latestBook();
    }

    /// Brings in 1000 a head and goes on to meeting 13 of 11 March, whose cash is 3150 with its savings.
    MeetingBook regularBook()
    {
        MeetingBook opening = latestBook();
        for (MeetingMember& member : opening.meeting().members) {
            member.compulsory = 1000_rs;
            member.meetingsAttended = 12;
        }
        opening.post();
        return nextBook();
    }

    MemberLoan loanOf(Money amount)
    {
        return {.amount = amount,
                .months = 10,
                .monthlyRate = 2,
                .purposeCode = loanPurposeChoices(db, context.gClientID).front().code.toInt()};
    }

    static MemberRepayment repayment(Money principal, Money interest = {}) { return {{{{principal, interest}}}}; }

    /// Of a loan of 10000 over a year at 12 %.
    static GroupLoanReceipt receiptOf(const MeetingBook& book, Money amount, const QString& mode,
                                      int disbursementNo = 1)
    {
        return {.loanNo = 1,
                .disbursementNo = disbursementNo,
                .sanctioned = 10000_rs,
                .amount = amount,
                .months = 12,
                .yearlyRate = 12,
                .interest = groupLoanInterest(amount, 12, 12),
                .mode = mode,
                .taken = book.meeting().date};
    }

    /// "1,1200|2,500"
    QString rows(const Sql& sql)
    {
        QStringList lines;
        for (const Row& row : db.query(sql)) {
            QStringList cells;
            for (const Value& value : row.values())
                cells += value.toText();
            lines += cells.join(',');
        }
        return lines.join('|');
    }

    QString allRows()
    {
        QStringList tables;
        for (const QString table : {"dtMtg", "dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn", "dtLoanGp", "dtLoanGpTxn",
                                    "Financial_Transactions", "Financial_Transactions_Oth"})
            tables += rows("SELECT * FROM " + table + " ORDER BY UID");
        return tables.join('\n');
    }

    const int group = addGroup(
        db, addArea(db), "Ujala",
        {{"MeetingFrequency", "W"}, {"MtgFreqValue", 1}, {"Group_FormationDt", QDate(2024, 1, 1)}, {"Bank_Acc", true}});
};

} // namespace vittaram
