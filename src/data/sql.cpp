#include "data/sql.h"

namespace vittaram {

Sql& Sql::operator+=(const Sql& other)
{
    m_text += other.m_text;
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
    return *this;
}

QString quotedName(const QString& name)
{
    // Not double quotes: SQLite takes a double-quoted name that it does not know for a text.
    return u'`' + QString(name).replace(u'`', "``") + u'`';
}

Sql allEqual(const Fields& fields)
{
    Sql condition;
    for (const Field& field : fields)
        condition += Sql((condition.values().empty() ? "" : " AND ") + quotedName(field.column) + " IS ?", field.value);
    return condition;
}

QString likeLiteral(QString text)
{
    return text.replace(u'\\', "\\\\").replace(u'%', "\\%").replace(u'_', "\\_");
}

} // namespace vittaram
