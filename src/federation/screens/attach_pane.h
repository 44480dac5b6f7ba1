#pragma once

#include "federation/membership.h"
#include "ui/grid.h"
#include "ui/screen.h"

namespace vittaram {

/// Two lists side by side: what a federation could take in, and what it holds. A button or a double-click moves a row.
class AttachPane : public Pane
{
    Q_OBJECT

public:
    enum class Kind { Groups, Members };

    AttachPane(const Host& host, Kind kind);

    /// Each list keeps the number of its current row as far as it can, so that one row after another can be moved.
    void fill(int federationId, std::vector<Affiliate> offered, std::vector<Affiliate> attached);
    /// Shows the current offered row among the attached ones, without attaching it.
    void copyRow();

    RecordGrid<Affiliate>* attachedList() const { return m_attached; }

Q_SIGNALS:
    void attached();
    void detached();

private:
    void attach();
    void detach();

    int m_federationId = 0;
    RecordGrid<Affiliate>* m_offered;
    RecordGrid<Affiliate>* m_attached;
    Button* m_attach;
    Button* m_detach;
};

} // namespace vittaram
