#pragma once

#include "reports/accounting/statements.h"

namespace vittaram {

/// Money that has come into an account or gone out of it.
struct BookEntry {
    enum class Flow { In, Out };

    QString description;
    Flow flow;
    Money amount;
    /// Where it has one of its own, to be shown in place of its meeting's.
    QDate date;
};

struct BookMeeting {
    int number = 0;
    QDate date;
    std::vector<BookEntry> entries;
};

/// A group's cash box or bank account over one financial year. Both balances are the stored ones.
struct AccountYear {
    struct Balance {
        QDate date;
        std::optional<Money> amount;
    };

    Balance opening;
    std::vector<BookMeeting> meetings;
    Balance closing;
};

/// Nothing when the group did not meet in the year. A meeting without member rows is left out.
std::optional<AccountYear> cashAccountYear(Database& gConn, const ReportRequest& request);

/// Nothing when no meeting of the year has a bank position.
std::optional<AccountYear> bankAccountYear(Database& gConn, const ReportRequest& request);

} // namespace vittaram
