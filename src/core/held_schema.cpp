#include "core/held_schema.h"

#include "core/characters.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

/// How the engine begins the text of each entry that it writes. A file from elsewhere may have written its schema in
/// place of the engine, and the engine makes of an entry whatever its text says, whatever its type.
const QString createTable = QStringLiteral("CREATE TABLE ");
const QString createVirtualTable = QStringLiteral("CREATE VIRTUAL TABLE ");

QString engineTextOf(const QString& type)
{
    if (type == "table")
        return createTable;
    if (type == "view")
        return QStringLiteral("CREATE VIEW ");
    if (type == "trigger")
        return QStringLiteral("CREATE TRIGGER ");
    return {};
}

bool isVirtual(const SchemaEntry& entry)
{
    return entry.type == "table" && entry.sql.startsWith(createVirtualTable);
}

bool isIndex(const SchemaEntry& entry)
{
    return entry.type == "index"
           && (entry.sql.startsWith("CREATE INDEX ") || entry.sql.startsWith("CREATE UNIQUE INDEX ")
               || (entry.sql.isEmpty() && entry.name.startsWith("sqlite_autoindex_")));
}

/// A word of an entry's text: a name, quoted or not, a string, or a sign. Comments are skipped.
struct Word {
    QString text;
    bool isQuoted = false;
};

std::vector<Word> wordsOf(const QString& sql)
{
    std::vector<Word> words;
    const auto isNameCharacter = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
    };
    for (qsizetype at = 0; at < sql.size();) {
        const QChar c = sql[at];
        if (sql.mid(at, 2) == "--") {
            const qsizetype end = sql.indexOf('\n', at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(at, 2) == "/*") {
            const qsizetype end = sql.indexOf("*/", at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString quoted;
            for (++at; at < sql.size(); ++at) {
                if (sql[at] == close && (close == ']' || at + 1 >= sql.size() || sql[at + 1] != close))
                    break;
                if (sql[at] == close)
                    ++at;
                quoted += sql[at];
            }
            ++at;
            words.push_back({quoted, true});
        } else if (isNameCharacter(c)) {
            const qsizetype start = at;
            while (at < sql.size() && isNameCharacter(sql[at]))
                ++at;
            words.push_back({sql.mid(start, at - start)});
        } else {
            if (!c.isSpace())
                words.push_back({QString(c)});
            ++at;
        }
    }
    return words;
}

bool isWord(const Word& word, const char* keyword)
{
    return !word.isQuoted && word.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool isAnyWord(const Word& word, std::initializer_list<const char*> keywords)
{
    return std::ranges::any_of(keywords, [&](const char* keyword) { return isWord(word, keyword); });
}

/// The first column of a table whose values the engine computes from the others as it reads them, or nothing. Its
/// definition says so by "AS" outside the parentheses of its terms, where that word, unless quoted, means nothing else.
/// No other word tells: "GENERATED ALWAYS" comes only before "AS", and after a column's name the engine takes such
/// words, "MATCH" among them, for words of its type.
QString generatedColumnOf(const SchemaEntry& table)
{
    int depth = 0;
    bool startsDefinition = false;
    QString column;
    for (const Word& word : wordsOf(table.sql)) {
        const bool opens = isWord(word, "(");
        if (opens || isWord(word, ")")) {
            depth += opens ? 1 : -1;
            startsDefinition = opens && depth == 1;
        } else if (depth > 1) {
            continue;
        } else if (isWord(word, "AS")) {
            return column.isEmpty() ? QStringLiteral("?") : column;
        } else if (depth == 1 && isWord(word, ",")) {
            startsDefinition = true;
        } else if (std::exchange(startsDefinition, false)) {
            // None of the words that begin a constraint of the whole table can name a column unquoted.
            const bool isTableConstraint = isAnyWord(word, {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"});
            column = isTableConstraint ? QString() : word.text;
        }
    }
    return {};
}

/// A virtual table keeps its rows in tables named after it.
bool isKeptFor(const SchemaEntry& table, const SchemaEntry& virtualTable)
{
    return isVirtual(virtualTable) && !isVirtual(table) && table.type == "table"
           && table.name.startsWith(virtualTable.name + '_', Qt::CaseInsensitive);
}

QString moduleOf(const SchemaEntry& virtualTable)
{
    static const QRegularExpression module(R"(\busing\s+("?)(\w+)\1)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = module.match(virtualTable.sql);
    return found.hasMatch() ? " (" + escapedText(found.captured(2)) + ')' : QString();
}

QString describe(const SchemaEntry& entry, const std::vector<SchemaEntry>& schema)
{
    const QString named = schemaEntryNamed(entry.type, entry.name);
    if (isVirtual(entry)) {
        QStringList kept;
        for (const SchemaEntry& table : schema) {
            if (isKeptFor(table, entry))
                kept += escapedText(table.name);
        }
        return "the virtual table " + escapedText(entry.name) + moduleOf(entry)
               + (kept.isEmpty() ? QString() : " with its tables " + kept.join(", "));
    }
    const QString engineText = engineTextOf(entry.type);
    if (engineText.isEmpty() || !entry.sql.startsWith(engineText))
        return named + ", which is not written as a plain " + escapedText(entry.type);
    if (entry.type == "table")
        return generatedColumnNamed(entry.name, generatedColumnOf(entry));
    return named;
}

} // namespace

QString schemaEntryNamed(const QString& type, const QString& name)
{
    return "the " + escapedText(type) + ' ' + escapedText(name);
}

QString generatedColumnNamed(const QString& table, const QString& column)
{
    return "the generated column " + escapedText(column) + " of " + schemaEntryNamed("table", table);
}

QStringList heldBeyondTables(const std::vector<SchemaEntry>& schema, const std::vector<SchemaEntry>& keptTriggers)
{
    QStringList held;
    for (const SchemaEntry& entry : schema) {
        const bool isPlainTable =
            entry.type == "table" && entry.sql.startsWith(createTable) && generatedColumnOf(entry).isEmpty();
        const bool isKeptTrigger =
            entry.type == "trigger" && std::ranges::any_of(keptTriggers, [&](const SchemaEntry& kept) {
                return kept.type == entry.type && kept.name == entry.name && kept.table == entry.table
                       && kept.sql == entry.sql;
            });
        if (!isPlainTable && !isIndex(entry) && !isKeptTrigger)
            held += describe(entry, schema);
    }
    return held;
}

QStringList plainTables(const std::vector<SchemaEntry>& schema)
{
    QStringList tables;
    for (const SchemaEntry& entry : schema) {
        const bool isKept =
            std::ranges::any_of(schema, [&](const SchemaEntry& other) { return isKeptFor(entry, other); });
        if (entry.type == "table" && !isVirtual(entry) && !isKept
            && !entry.name.startsWith("sqlite_", Qt::CaseInsensitive))
            tables += entry.name;
    }
    return tables;
}

QString heldBeyondTablesRefusal(const QStringList& held)
{
    return "holds more than tables, so nothing was read from it: " + held.join("; ") + '.';
}

} // namespace vittaram
