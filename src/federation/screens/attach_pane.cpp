#include "federation/screens/attach_pane.h"

#include "ui/style.h"

namespace vittaram {

namespace {

struct Names {
    const char* offered;
    const char* offeredCaption;
    const char* attached;
    const char* attachedCaption;
    const char* attach;
    const char* detach;
};

constexpr Names groupNames{"gridSHG", "All Groups", "GridFedSHG", "Selected Groups", "cmdMoveRight", "cmdMoveLeft"};
constexpr Names memberNames{"GridFedMem",       "All Members",  "GridMember",
                            "Selected Members", "MoveMemright", "MoveMemLeft"};

std::vector<RecordGrid<Affiliate>::Column> columnsOf(AttachPane::Kind kind)
{
    const auto code = [](const Affiliate& row) { return QString::number(row.memberCode.value_or(row.groupCode)); };
    if (kind == AttachPane::Kind::Groups)
        return {{"Group Code", 100, code}, {"Group Name", 260, &Affiliate::name}};
    return {{"Member Code", 100, code}, {"Member Name", 210, &Affiliate::name}, {"Post", 50, &Affiliate::post}};
}

QLayout* captioned(const QString& caption, Grid* grid)
{
    auto* label = new QLabel(caption);
    setLook(label, Look::Strong);
    grid->setRowsHint(5);
    return column(label, grow(grid));
}

void refill(RecordGrid<Affiliate>* grid, std::vector<Affiliate> rows)
{
    const int current = std::max(grid->currentRow(), 0);
    grid->setRecords(std::move(rows));
    grid->setCurrentRow(std::min(current, grid->rowCount() - 1));
}

} // namespace

AttachPane::AttachPane(const Host& host, Kind kind)
    : Pane(host)
{
    const Names& names = kind == Kind::Groups ? groupNames : memberNames;
    m_offered = add<RecordGrid<Affiliate>>(names.offered);
    m_attached = add<RecordGrid<Affiliate>>(names.attached);
    m_attach = add<Button>(names.attach, ">>>>>>");
    m_detach = add<Button>(names.detach, "<<<<<<");
    m_offered->setColumns(columnsOf(kind));
    m_attached->setColumns(columnsOf(kind));
    setBody(row(grow(captioned(names.offeredCaption, m_offered)), column(stretch, m_attach, m_detach, stretch),
                grow(captioned(names.attachedCaption, m_attached))));

    keepPlaceWhenHidden({this});
    markWriting({m_attach, m_detach});
    onClick(m_attach, &AttachPane::attach);
    onClick(m_detach, &AttachPane::detach);
    on(m_offered, &Grid::cellActivated, [this] { m_attach->click(); });
    on(m_attached, &Grid::cellActivated, [this] { m_detach->click(); });
}

void AttachPane::fill(int federationId, std::vector<Affiliate> offered, std::vector<Affiliate> attached)
{
    m_federationId = federationId;
    refill(m_offered, std::move(offered));
    refill(m_attached, std::move(attached));
    m_attach->setEnabled(m_offered->rowCount() > 0);
    m_detach->setEnabled(m_attached->rowCount() > 0);
}

void AttachPane::copyRow()
{
    std::vector<Affiliate> rows = m_attached->records();
    if (const std::optional<Affiliate> row = m_offered->currentRecord())
        rows.push_back(*row);
    m_attached->setRecords(std::move(rows));
    m_offered->setCurrentRow(-1);
}

void AttachPane::attach()
{
    if (const std::optional<Affiliate> row = m_offered->currentRecord()) {
        attachAffiliate(context().gConn, m_federationId, *row);
        Q_EMIT attached();
    }
}

void AttachPane::detach()
{
    if (const std::optional<Affiliate> row = m_attached->currentRecord()) {
        detachAffiliate(context().gConn, m_federationId, *row);
        Q_EMIT detached();
    }
}

} // namespace vittaram
