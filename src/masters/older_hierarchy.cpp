#include "masters/older_hierarchy.h"

#include "data/transaction.h"

namespace vittaram {

void deleteOlderArea(Database& gConn, const AreaRecord& area)
{
    const AreaPath& codes = area.codes;
    if (area.level == AreaLevel::State) {
        gConn.run("DELETE FROM t_Master_State WHERE [state Name] = ?", area.name());
    } else if (area.level == AreaLevel::District) {
        gConn.run("DELETE FROM t_Master_District WHERE state = ? AND [district name] = ?", codes.state, codes.district);
    } else {
        gConn.run("DELETE FROM t_Master_District_Block WHERE state = ? AND [district name] = ? AND block_taluk = ?",
                  codes.state, codes.district, codes.block);
    }
}

bool addHabitation(Database& gConn, const AreaPath& village, const QString& name)
{
    const Fields hamlet{{"Statecode", village.state},   {"District", village.district},
                        {"Block_Taluk", village.block}, {"GP_Mandal", village.panchayat},
                        {"Village", village.village},   {"hamlet", name}};
    Transaction transaction(gConn);
    if (gConn.exists("SELECT 1 FROM t_master_habitation WHERE " + allEqual(hamlet)))
        return false;
    gConn.insert("t_master_habitation", hamlet);
    transaction.commit();
    return true;
}

} // namespace vittaram
