#include "workarea/user_colours.h"

#include "core/numbers.h"
#include "data/transaction.h"

namespace vittaram {

bool isColourComponent(const QString& text)
{
    return isNumber(text) && leadingNumber(text) >= 0 && leadingNumber(text) <= 255;
}

void saveUserColours(Database& gConn, const ColourTexts& primary, const ColourTexts& secondary,
                     const ColourTexts& header)
{
    const auto save = [&](const char* type, const ColourTexts& colour) {
        gConn.update("tblUserColor", {{"UserdefinedColor", colour[0] + colour[1] + colour[2]}}, {{"Type", type}});
    };
    Transaction transaction(gConn);
    save("PrimaryBackColor", primary);
    save("SecondaryColor", secondary);
    save("HeaderColor", header);
    transaction.commit();
}

} // namespace vittaram
