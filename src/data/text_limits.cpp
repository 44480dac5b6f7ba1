#include "data/text_limits.h"

#include "core/characters.h"

#include <QUtf8StringView>

#include <sqlite3.h>

#include <algorithm>

namespace vittaram {

namespace {

struct ColumnLimit {
    const char* table;
    const char* column;
    int characters;
};

// What the register's and the masters' boxes take.
const ColumnLimit columnLimits[] = {
    {"tblMstGp", "Group_Name", 100},
    {"tblMstGp", "SHGCode", 20},
    {"tblMstGp", "MnthCompSaving", 6},
    {"tblMstGp", "InterestRate", 5},
    {"tblMstGp", "Bank_Branch", 50},
    {"tblMstGp", "Bank_AccNo", 50},
    {"tblMstGpMem", "MemberName", 50},
    {"tblMstGpMem", "MemberName_H", 50},
    {"tblMstGpMem", "Father/Husband/MothNm", 50},
    {"tblMstGpMem", "Head_Household", 50},
    {"tblMstGpMem", "DisabilityPer", 50},
    {"tblMstGpMem", "AadhaarNo", 12},
    {"tblMstGpMem", "BPLNo", 20},
    {"tblMstGpMem", "Description", 10},
    {"tblMstGpMem", "Age", 2},
    {"tblMstGpMem", "HouseHold_Code", 5},
    {"tblMstGpMem", "MobileNo", 10},
    {"tblMstGpMem", "Manrega_No", 15},
    {"tblMstGpMem", "Bank_AccNo", 20},
    {"tblMstGpMem", "Bank_IFSC", 20},
    {"tblMstInCharge", "InchargeName", 25},
    {"tblLuPromotedBy", "AgencyCode", 3},
    {"tblLuPromotedBy", "AgencyName", 25},
    {"tblLuSocCat", "ID", 3},
    {"tblLuSocCat", "SocialCat", 25},
    {"tblLuFundAgency", "AgencyCode", 3},
    {"tblLuFundAgency", "AgencyName", 25},
    {"tblLuSource", "SourceCode", 3},
    {"tblLuSource", "SourceName", 25},
    {"tblLuLoanPurpose", "pur_code", 3},
    {"tblLuLoanPurpose", "purpose", 25},
};

constexpr const char* textFaultFunction = "text_fault";

/// Most texts are short and plain: those need no decoding.
bool isPlainAndShort(const unsigned char* text, int bytes, int limit)
{
    return bytes <= limit
           && std::all_of(text, text + bytes, [](unsigned char byte) { return byte >= 0x20 && byte < 0x7f; });
}

} // namespace

TextFault storedTextFault(sqlite3_value* value, int limit)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return TextFault::None;
    case SQLITE_TEXT:
        break;
    default:
        return TextFault::NoText;
    }
    const unsigned char* text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    if (isPlainAndShort(text, bytes, limit))
        return TextFault::None;
    const QUtf8StringView utf8(text, bytes);
    if (!utf8.isValidUtf8())
        return TextFault::NoText;
    const QString read = utf8.toString();
    return read.size() > limit || changesWhenPasted(read) ? TextFault::ToCheck : TextFault::None;
}

namespace {

void textFault(sqlite3_context* call, int, sqlite3_value** arguments)
{
    sqlite3_result_int(call, static_cast<int>(storedTextFault(arguments[0], sqlite3_value_int(arguments[1]))));
}

} // namespace

int textLimit(const QString& table, const QString& column)
{
    const auto* found = std::ranges::find_if(columnLimits, [&](const ColumnLimit& limit) {
        return table.compare(limit.table, Qt::CaseInsensitive) == 0
               && column.compare(limit.column, Qt::CaseInsensitive) == 0;
    });
    return found == std::end(columnLimits) ? longestText : found->characters;
}

QString textFaultOf(const QString& value, int limit)
{
    return QString("%1(%2, %3)").arg(textFaultFunction, value).arg(limit);
}

bool addTextTest(sqlite3* connection)
{
    return sqlite3_create_function_v2(connection, textFaultFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      textFault, nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

} // namespace vittaram
