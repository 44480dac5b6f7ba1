#pragma once

#include "core/refusal.h"
#include "data/database.h"

namespace vittaram {

/// A head of the chart of accounts, with the kind of transaction that its sub-heads book.
struct ChartHead {
    int code = 0;
    /// "OD" and "OW" go through the bank, "OR" and "OP" through the cash box.
    QString type;

    /// The first digit of a code tells the type; a code that begins otherwise is no head of the chart.
    static std::optional<ChartHead> fromCode(const QString& code);
};

struct ChartSubHead {
    QString code;
    QString description;
    /// It came with the program.
    bool original = false;
};

Choices chartHeads(Database& gConn);

std::vector<ChartSubHead> subHeadsOf(Database& gConn, const ChartHead& head);

/// At least two digits: "01", "10", "100".
QString nextSubHeadCode(Database& gConn, const ChartHead& head);

/// Renames the sub-head, or adds it when the head has none of that code.
void saveSubHead(Database& gConn, const ChartHead& head, const QString& code, const QString& description);

/// Refuses a sub-head that came with the program, stands for the head itself, or has amounts booked on it.
std::optional<Refusal> deleteSubHead(Database& gConn, const ChartHead& head, const QString& code);

} // namespace vittaram
