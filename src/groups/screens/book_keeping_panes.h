#pragma once

#include "groups/screens/record_pane.h"

namespace vittaram {

/// A line for each register that a group may keep: whether it does, whether a member or an outsider writes it, and who.
class BookLinesPane : public RecordPane
{
public:
    enum class Use { GroupPane, PopUp };

    BookLinesPane(const Host& host, Use use);

    bool passesChecks() const;

private:
    struct Line {
        QCheckBox* kept;
        PickList* type;
        TextBox* keeper;
    };

    void addLine(size_t index);
    void kept_Click(size_t index);

    const Use m_use;
    std::vector<Line> m_lines;

    QLabel* const lblType = add<QLabel>("lblType", "Type");
    QLabel* const lblName = add<QLabel>("lblName", "Name");
};

/// The group's accountant and its registers.
class BookKeepingPane : public RecordPane
{
public:
    explicit BookKeepingPane(const Host& host);

    void FillSelAccountantName(const AreaPath& village);
    bool passesChecks() const { return m_lines->passesChecks(); }

private:
    PickList* const cmbAccountant = add<PickList>("cmbAccountant");
    TextBox* const txtAccountant = add<TextBox>("txtAccountant");
    BookLinesPane* const m_lines = add<BookLinesPane>("bookLines", BookLinesPane::Use::GroupPane);
    QCheckBox* const chkCashBx = add<QCheckBox>("chkCashBx", "Cash Book");
    QCheckBox* const chkLedger = add<QCheckBox>("chkLedger", "General Ledger");
};

/// The first five registers in a window of their own, which stores nothing.
class frmPopUpGrpBookKeeping : public Screen
{
public:
    explicit frmPopUpGrpBookKeeping(const Host& host);
};

} // namespace vittaram
