#pragma once

#include "data/database.h"
#include "meetings/schedule.h"

// The interest that a member loan earns from meeting to meeting. It is only reckoned, and never touches the cash.

namespace vittaram {

struct LoanTerms {
    /// The day of the meeting that recorded the loan.
    QDate start;
    int period = 0;
    /// Percent a month.
    double monthlyRate = 0;

    /// From a row of dtMtgDetLoan, its period and rate read by `figure`: the row itself, or a reader that names each
    /// figure that reads as another than the one stored, as the reader of the row's other figures names them.
    template <typename Reader>
    static LoanTerms of(const Row& loan, const Reader& figure)
    {
        return {loan.date("MtgDate"), figure.integer("Period"), figure.real("InterestRate")};
    }

    /// One unit of the period is 28 days for a weekly group, 15 days for a fortnightly one, otherwise a month.
    QDate dueDate(MeetingFrequency frequency) const;
    bool isDue(QDate day, MeetingFrequency frequency) const;
    /// Percent a meeting. A loan bears twice its rate from its due date.
    double rateOn(QDate day, MeetingFrequency frequency) const;
    /// How many meetings after the given day still fall before the due date; below 0 once the loan is due.
    qint64 periodsLeft(QDate day, MeetingFrequency frequency) const;
};

/// Where a loan stands in one meeting, after that meeting's repayment.
struct LoanPosition {
    QDate date;
    /// The day of its previous meeting; no date in its first.
    QDate previousDate;
    Money principal;
    Money interestPaid;
    /// What the previous meeting has carried over.
    double accruedBefore = 0;
    int carriedDays = 0;
};

struct Accrual {
    double interest = 0;
    /// Accrued and still unpaid.
    double closing = 0;
    /// Days that make no whole period yet.
    int carriedDays = 0;
};

enum class AccrualRule {
    /// A weekly gap is rounded to whole weeks, and interest paid ahead leaves a balance below 0.
    Posting,
    /// Only whole periods count, and the balance is never below 0.
    Repair,
};

Accrual accrue(const LoanTerms& terms, const LoanPosition& position, MeetingFrequency frequency,
               AccrualRule rule = AccrualRule::Posting);

} // namespace vittaram
