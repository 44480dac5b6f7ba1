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
    /// The sign that opened a quoted word.
    QChar quote;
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
            words.push_back({quoted, true, c});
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

/// A word as two texts of the engine compare: a keyword or a plain name in capitals, a quoted one with its quotes.
QString normalised(const Word& word)
{
    if (!word.isQuoted)
        return word.text.toUpper();
    if (word.quote == u'\'')
        return '\'' + QString(word.text).replace("'", "''") + '\'';
    return '"' + QString(word.text).replace("\"", "\"\"") + '"';
}

/// A column as its definition gives it: its name, the words of its type, and each of its constraints, default and
/// collation as one text.
struct ColumnRules {
    QString name;
    QString type;
    QStringList clauses;
};

/// What a table's definition sets beyond its columns' names: their rules, the constraints of the whole table, and what
/// follows the columns, such as WITHOUT ROWID.
struct TableRules {
    bool isRead = false;
    std::vector<ColumnRules> columns;
    QStringList constraints;
    QString after;
};

bool startsClause(const std::vector<Word>& words, size_t at)
{
    const Word& word = words[at];
    if (isAnyWord(word,
                  {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "DEFAULT", "COLLATE", "REFERENCES", "GENERATED", "AS"}))
        return true;
    // NOT DEFERRABLE belongs to a reference, and NULL after NOT or DEFAULT to those.
    if (isWord(word, "NOT"))
        return at + 1 >= words.size() || !isWord(words[at + 1], "DEFERRABLE");
    return isWord(word, "NULL") && !isAnyWord(words[at - 1], {"NOT", "DEFAULT"});
}

ColumnRules columnRulesOf(const std::vector<Word>& definition)
{
    ColumnRules column{.name = definition.front().text};
    QStringList type;
    int depth = 0;
    for (size_t at = 1; at < definition.size(); ++at) {
        const Word& word = definition[at];
        if (depth == 0 && startsClause(definition, at))
            column.clauses += QString();
        if (column.clauses.isEmpty())
            type += normalised(word);
        else
            column.clauses.back() += (column.clauses.back().isEmpty() ? "" : " ") + normalised(word);
        depth += isWord(word, "(") ? 1 : isWord(word, ")") ? -1 : 0;
    }
    column.type = type.join(u' ');
    return column;
}

TableRules rulesOf(const QString& sql)
{
    const std::vector<Word> words = wordsOf(sql);
    TableRules rules;
    std::vector<std::vector<Word>> definitions(1);
    int depth = 0;
    size_t at = 0;
    for (; at < words.size(); ++at) {
        const Word& word = words[at];
        if (isWord(word, ")") && --depth == 0)
            break;
        if (depth == 1 && isWord(word, ","))
            definitions.emplace_back();
        else if (depth > 0)
            definitions.back().push_back(word);
        if (isWord(word, "("))
            ++depth;
    }
    if (at >= words.size())
        return rules;
    QStringList after;
    for (++at; at < words.size(); ++at)
        after += normalised(words[at]);
    rules.after = after.join(u' ');
    for (const std::vector<Word>& definition : definitions) {
        if (definition.empty())
            continue;
        if (isAnyWord(definition.front(), {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})) {
            QStringList constraint;
            std::ranges::transform(definition, std::back_inserter(constraint), normalised);
            rules.constraints += constraint.join(u' ');
        } else {
            rules.columns.push_back(columnRulesOf(definition));
        }
    }
    rules.isRead = true;
    return rules;
}

/// The affinity that the engine gives a column of that type, by the engine's own rules, which read its words in any
/// case, quoted or not.
QString affinityOf(const QString& written)
{
    const QString type = written.toUpper();
    if (type.contains("INT"))
        return "INTEGER";
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return "TEXT";
    if (type.isEmpty() || type.contains("BLOB"))
        return "BLOB";
    if (type.contains("REAL") || type.contains("FLOA") || type.contains("DOUB"))
        return "REAL";
    return "NUMERIC";
}

bool isLiteralDefault(const QString& clause)
{
    static const QRegularExpression literal(R"(^DEFAULT (- )?(\d+( \. \d+)?|'([^']|'')*')$)");
    return literal.match(clause).hasMatch();
}

/// Whether a column keeps only the rules that the program gives it. The program's upgrade rebuilds a table with the
/// type, key, collation and default of each column alone, and adds columns with a type, a default and the collation
/// of its text; a column that the program's table lacks may have no other rule. Where the program's table has it,
/// it keeps the program's key, collation and default, and takes no rule of another kind.
bool keepsOwnRules(const ColumnRules& column, const ColumnRules* own, bool isOwnTable)
{
    const bool isText = affinityOf(column.type) == "TEXT";
    if (!own) {
        return std::ranges::all_of(column.clauses, [&](const QString& clause) {
            return (clause == "COLLATE NOCASE" && isText) || isLiteralDefault(clause)
                   || (!isOwnTable && (clause == "PRIMARY KEY" || clause == "PRIMARY KEY AUTOINCREMENT"));
        });
    }
    static const QRegularExpression keptByUpgrade("^(PRIMARY|COLLATE|DEFAULT) ");
    const bool kept = std::ranges::all_of(own->clauses, [&](const QString& clause) {
        return !keptByUpgrade.match(clause).hasMatch() || column.clauses.contains(clause);
    });
    return kept && affinityOf(column.type) == affinityOf(own->type)
           && std::ranges::all_of(column.clauses, [&](const QString& clause) {
                  return own->clauses.contains(clause) || (clause == "COLLATE NOCASE" && isText);
              });
}

/// Each rule of a table that the program's own table of that name does not give it, in words.
QStringList rulesBeyondOwn(const SchemaEntry& table, const SchemaEntry* own)
{
    const QString named = schemaEntryNamed("table", table.name);
    const TableRules rules = rulesOf(table.sql);
    if (!rules.isRead)
        return {named + ", which is not written as a plain table"};
    const TableRules ownRules = own ? rulesOf(own->sql) : TableRules{};
    QStringList beyond;
    for (const QString& constraint : rules.constraints) {
        if (!ownRules.constraints.contains(constraint)) {
            const QString kind = constraint.section(u' ', 0, 0);
            beyond += named + ", with a constraint of its own ("
                      + (kind == "PRIMARY" || kind == "FOREIGN" ? kind + " KEY" : kind) + ')';
        }
    }
    if (rules.after != ownRules.after)
        beyond += named + ", with rules of its own after its columns";
    for (const ColumnRules& column : rules.columns) {
        const auto ownColumn = std::ranges::find_if(ownRules.columns, [&](const ColumnRules& candidate) {
            return candidate.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (!keepsOwnRules(column, ownColumn == ownRules.columns.end() ? nullptr : &*ownColumn, own != nullptr))
            beyond += named + ", whose column " + escapedText(column.name) + " has rules of its own";
    }
    return beyond;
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

QStringList heldBeyondTables(const std::vector<SchemaEntry>& schema, const std::vector<SchemaEntry>& kept)
{
    const auto isKept = [&](const SchemaEntry& entry) {
        return std::ranges::any_of(kept, [&](const SchemaEntry& own) {
            return own.type == entry.type && own.name == entry.name && own.table == entry.table && own.sql == entry.sql;
        });
    };
    const auto ownTable = [&](const SchemaEntry& table) -> const SchemaEntry* {
        const auto found = std::ranges::find_if(kept, [&](const SchemaEntry& own) {
            return own.type == "table" && own.name.compare(table.name, Qt::CaseInsensitive) == 0;
        });
        return found == kept.end() ? nullptr : &*found;
    };
    const bool keepsRules = std::ranges::any_of(kept, [](const SchemaEntry& own) { return own.type == "table"; });

    QStringList held;
    for (const SchemaEntry& entry : schema) {
        const bool isPlainTable =
            entry.type == "table" && entry.sql.startsWith(createTable) && generatedColumnOf(entry).isEmpty();
        const bool isUniqueIndex = entry.type == "index" && entry.sql.startsWith("CREATE UNIQUE INDEX ");
        // The tables that a virtual table keeps are named with it.
        const bool isKeptForVirtual =
            std::ranges::any_of(schema, [&](const SchemaEntry& other) { return isKeptFor(entry, other); });
        if (isPlainTable && keepsRules && !isKeptForVirtual)
            held += rulesBeyondOwn(entry, ownTable(entry));
        else if (isUniqueIndex && keepsRules && !isKept(entry))
            held += schemaEntryNamed("unique index", entry.name) + " of " + schemaEntryNamed("table", entry.table)
                    + ", which the program does not make";
        else if (!isPlainTable && !isIndex(entry) && !(entry.type == "trigger" && isKept(entry)))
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
