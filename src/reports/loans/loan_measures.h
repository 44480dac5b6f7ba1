#pragma once

#include "reports/layout/report_request.h"
#include "reports/loans/loan_report_parts.h"

#include <unordered_map>

// The figures of the loan summary.

namespace vittaram {

/// The loans of one kind that a group has, as far as they bear on a period.
struct LoanBook {
    /// A member loan, or one disbursement of a loan that the group received.
    struct Disbursement {
        int loanNo = 0;
        /// The day it was lent or received; for a bank loan brought in, the day it was taken.
        QDate date;
        Money amount;
        std::optional<int> months;
        bool closed = false;
        /// Lent or received before the books began, and brought into the opening meeting.
        bool broughtIn = false;
    };
    /// A loan at one meeting.
    struct Position {
        int loanNo = 0;
        int meetingNo = 0;
        QDate date;
        Money paid;
        Money interestPaid;
        /// These two include what was paid at this meeting.
        Money paidToDate;
        Money interestPaidToDate;
        Money balance;
        Money interestBalance;
        /// In place of the disbursement's own.
        std::optional<int> months;
        bool closed = false;
        /// In the opening meeting, whose repayments were made before the books began.
        bool broughtIn = false;
    };

    Period period;
    QDate today;
    LastMeeting lastMeeting;
    qint64 activeMembers = 0;
    std::vector<Disbursement> disbursements;
    /// Those dated in the period, and those of its last meeting.
    std::vector<Position> positions;

    /// Whether a loan was given in the period or is still open, or a loan stood at a meeting of the period, which also
    /// tells what was repaid on a loan closed since. A position of the period's last meeting is one of the period even
    /// when it carries another date. A book without any has nothing to show.
    bool hasLoans() const;
};

/// The loan books of some groups for one request.
class LoanBooks
{
public:
    enum class Reading {
        /// All at once where readsWholeTables() holds, else group by group.
        AsTheAreaNeeds,
        /// Each group's rows when they are asked for.
        GroupByGroup,
        /// Whole tables, up front: the groups' rows lie everywhere in the file.
        AllAtOnce
    };

    LoanBooks(Database& gConn, const ReportRequest& request, const std::vector<int>& groupCodes,
              Reading reading = Reading::AsTheAreaNeeds);
    ~LoanBooks();
    Q_DISABLE_COPY_MOVE(LoanBooks)

    struct OfGroup {
        /// The loans that the group received.
        LoanBook received;
        /// The loans that it gave its members.
        LoanBook given;
    };

    /// The books of any group, once each of those read at once; after that, and for others, read when asked for.
    OfGroup take(int groupCode);

private:
    void readAll(const std::vector<int>& groupCodes);

    Database& m_gConn;
    const ReportRequest& m_request;
    std::unordered_map<int, OfGroup> m_read;
};

/// A number of loans with their principal and interest.
struct LoanTally {
    qint64 count = 0;
    Money principal;
    Money interest;
};

struct LoanMeasure {
    const char* caption;
    /// Of the count, the principal and the interest, as far as they are shown. None for a count alone under its
    /// caption.
    QStringList heads;
    /// No tally leaves the cells empty; a tally of no loans shows 0 and no amounts.
    std::optional<LoanTally> (*of)(const LoanBook&);
    bool warns = false;
};

const std::vector<LoanMeasure>& groupLoanMeasures();
const std::vector<LoanMeasure>& memberLoanMeasures();

} // namespace vittaram
