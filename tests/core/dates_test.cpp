#include "core/date_text.h"
#include "core/dates.h"
#include "support/printers.h"

namespace vittaram {

TEST(Dates, AreReadDayFirstOnly)
{
    for (const char* text : {"5/3/2024", "05-03-24", "5.3.2024", " 05-mar-2024 "})
        EXPECT_EQ(parseDayFirst(text), QDate(2024, 3, 5)) << text;
    for (const char* text : {"", "05/13/2024", "30/02/2024", "5/3", "5/3/202", "2024-03-05", "05-Mxr-2024"})
        EXPECT_EQ(parseDayFirst(text), QDate()) << text;
    EXPECT_EQ(parseDayFirst("1/1/30"), QDate(1930, 1, 1));
}

TEST(Dates, AreRewrittenForTheMachine)
{
    using enum DateFormat;
    EXPECT_EQ(SqlDate("'12/05/2024'", EN), "12/05/2024");
    EXPECT_EQ(SqlDate("5/3/2024", US), "03/05/2024");
    EXPECT_EQ(SqlDate("soon", US), "soon");

    const std::tuple<const char*, DateFormat, const char*> cases[] = {
        {"5/3/2024", EN, "05/03/2024"},  {"15/3/2024", EN, "15/03/2024"},
        {"5-3-2024", EN, "5-3-2024"},    {"", EN, ""},
        {"15-3-2024", IN, "15-03-2024"}, {"5/3/2024", IN, "05-03-2024"},
        {"5/3/2024", US, "03/05/2024"},  {"5-3-2024", US, ""},
    };
    for (const auto& [typed, format, shown] : cases)
        EXPECT_EQ(SqlDateText(typed, format), shown) << typed;
}

} // namespace vittaram
