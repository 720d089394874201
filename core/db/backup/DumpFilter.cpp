/*
 * Decides whether a dump text holds only the statements a table dump is made of, and returns a
 * line-numbered reason for the first thing refused, or an empty string. The Lexer walks the bytes
 * once, tracking the line number and whether it is inside an executable comment, and hands each
 * finished statement to a callback. refusedDumpStatement passes checkStatement as that callback;
 * it wraps the statement in a Reader and picks one check function by the first word. Both stages
 * throw a Refusal that is caught only at the top, so the first problem ends the whole scan.
 */
#include "DumpFilter.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

// The first line of a dump made by mariadb-dump: turns on the client's sandbox.
const QByteArray SandboxLine = "/*M!999999\\- enable the sandbox mode */";

// Word also covers keywords and unquoted names. Number is a word that starts with a digit, Name is
// a backquoted identifier, and Variable starts with @ or @@.
enum class Kind { Word, Name, String, Number, Variable, Symbol };

struct Token {
    Kind kind;
    // Where it stands in the text: a name or string without its quotes, a word as written.
    QByteArrayView text;
    // Copies the view into a new upper-cased array, which is used where a word is looked up in an
    // upper-case set.
    QByteArray upper() const { return text.toByteArray().toUpper(); }
    bool is(const char *word) const
    {
        // Only Word tokens match, so a quoted 'SET' or `SET` never counts as the keyword.
        return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char c) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == c; }
};

// line is the line of the statement's first token, not the line of its ';'.
struct Statement {
    int line = 0;
    QList<Token> tokens;
};

// Thrown as an exception by the Lexer and the Reader, and turned into the returned message by
// refusedDumpStatement.
struct Refusal {
    int line;
    QString what;
};

bool isWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes 0x80 and above count as word characters, so a multibyte UTF-8 sequence stays inside an
    // unquoted word.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
           || u == '$' || u >= 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Splits the text into statements the way the mariadb client does. Whatever could make
// the client and this reading part ways is refused: strings, names and comments that run
// over a line, backslashes outside strings, a backslash in a name, NUL bytes.
class Lexer {
public:
    explicit Lexer(const QByteArray &text) : s(text) {}

    // Hands over each statement as it ends, so a large dump is never held as tokens.
    void statements(const std::function<void(const Statement &)> &check)
    {
        if (s.startsWith(SandboxLine))
            i = SandboxLine.size();
        Statement current{line, {}};
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') {
                if (inCode)
                    refuse("komentar /*!...*/ yang tidak selesai di barisnya");
                ++line;
                ++i;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '\0') {
                refuse("byte NUL");
            } else if (c == '#' || startsLineComment()) {
                if (inCode)
                    refuse("komentar di dalam komentar /*!...*/");
                while (i < s.size() && s[i] != '\n')
                    ++i;
            } else if (c == '/' && at(1) == '*') {
                comment();
            } else if (c == '*' && at(1) == '/' && inCode) {
                inCode = false;
                i += 2;
            } else if (c == '\\') {
                refuse("perintah klien (\\)");
            } else if (c == ';') {
                if (inCode)
                    refuse("';' di dalam komentar /*!...*/");
                // Empty statements such as ";;" never reach the callback.
                if (!current.tokens.isEmpty())
                    check(current);
                current = {line, {}};
                ++i;
            } else {
                if (current.tokens.isEmpty())
                    current.line = line;
                current.tokens << token();
            }
        }
        // Text that ends without a final ';' still has its last statement checked.
        if (inCode)
            refuse("komentar /*!...*/ tidak ditutup");
        if (!current.tokens.isEmpty())
            check(current);
    }

private:
    // Returns '\0' past the end, which every caller treats like the end of the text.
    char at(qsizetype offset) const { return i + offset < s.size() ? s[i + offset] : '\0'; }

    [[noreturn]] void refuse(const QString &what) const { throw Refusal{line, what}; }

    // "-- " starts a comment. The client also skips a line that starts with "--" and no
    // blank, but only between statements; such a line is refused rather than guessed at.
    bool startsLineComment() const
    {
        // "-- x" and "--" at the end of a line are comments. "--x" at the start of a line is
        // refused. "a--x" returns false, so each '-' becomes a symbol.
        if (s[i] != '-' || at(1) != '-')
            return false;
        const char after = at(2);
        if (after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '\0')
            return true;
        if (i == 0 || s[i - 1] == '\n')
            refuse("baris yang diawali \"--\" tanpa spasi");
        return false;
    }

    // "/*!" and "/*M!" hold code for the server; any other comment is skipped.
    void comment()
    {
        if (inCode)
            refuse("komentar di dalam komentar /*!...*/");
        const bool code = at(2) == '!' || ((at(2) == 'M' || at(2) == 'm') && at(3) == '!');
        if (code) {
            i += at(2) == '!' ? 3 : 4;
            while (i < s.size() && isDigit(s[i]))
                ++i;
            inCode = true;
            return;
        }
        const qsizetype end = s.indexOf("*/", i + 2);
        const qsizetype lineEnd = s.indexOf('\n', i);
        if (end < 0 || (lineEnd >= 0 && lineEnd < end))
            refuse("komentar yang tidak selesai di barisnya");
        i = end + 2;
    }

    Token token()
    {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '`')
            return quotedToken(c);
        if (c == '@') {
            qsizetype j = i + 1;
            if (at(1) == '@')
                ++j;
            const qsizetype start = j;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            if (j == start)
                refuse("variabel tanpa nama");
            // The @ signs stay in the text; checkSet relies on them to tell saved user variables
            // from server settings.
            Token t{Kind::Variable, QByteArrayView(s).sliced(i, j - i)};
            i = j;
            return t;
        }
        if (isWordChar(c))
            return word();
        Token t{Kind::Symbol, QByteArrayView(s).sliced(i, 1)};
        ++i;
        return t;
    }

    Token word()
    {
        qsizetype j = i;
        while (j < s.size() && isWordChar(s[j]))
            ++j;
        // Anything starting with a digit is a Number even when letters follow, so "0x1F" and
        // "12abc" are Numbers.
        const bool number = isDigit(s[i]);
        // A decimal fraction and exponent belong to the number: 1.5000, 1.5e-05.
        if (number && j + 1 < s.size() && s[j] == '.' && isDigit(s[j + 1])) {
            ++j;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            const char last = s[j - 1];
            if ((last == 'e' || last == 'E') && j + 1 < s.size() && (s[j] == '-' || s[j] == '+')
                && isDigit(s[j + 1])) {
                ++j;
                while (j < s.size() && isDigit(s[j]))
                    ++j;
            }
        }
        Token t{number ? Kind::Number : Kind::Word, QByteArrayView(s).sliced(i, j - i)};
        i = j;
        return t;
    }

    // The text between the quotes as written, escapes and doubled quotes included.
    Token quotedToken(char quote)
    {
        const auto unfinished = [this](qsizetype at) {
            // A string or name has to close before a newline, a NUL or the end of the text, so it
            // can never span lines.
            return at >= s.size() || s[at] == '\n' || s[at] == '\0';
        };
        qsizetype j = i + 1;
        for (;; ++j) {
            if (unfinished(j))
                refuse("teks atau nama yang tidak selesai di barisnya");
            // A backslash consumes the next byte, so \' does not close the string; in a backquoted
            // name it is refused instead.
            if (s[j] == '\\') {
                if (quote == '`')
                    refuse("garis miring terbalik di dalam nama");
                if (unfinished(j + 1))
                    refuse("teks yang tidak selesai di barisnya");
                ++j;
            } else if (s[j] == quote) {
                // A doubled quote stands for itself and reading goes on: 'it''s' gives the text
                // it''s.
                if (j + 1 < s.size() && s[j + 1] == quote)
                    ++j;
                else
                    break;
            }
        }
        // The text excludes the outer quotes but keeps escapes and doubled quotes.
        Token t{quote == '`' ? Kind::Name : Kind::String,
                QByteArrayView(s).sliced(i + 1, j - i - 1)};
        i = j + 1;
        return t;
    }

    // Held by reference, and every token's view points into it, so tokens stay valid only while
    // the caller's text lives.
    const QByteArray &s;
    qsizetype i = 0;
    int line = 1;
    bool inCode = false; // inside "/*!...*/"
};

// Reads one statement's tokens front to back.
class Reader {
public:
    // Holds a reference to the statement, so it is used only inside the callback that received it.
    explicit Reader(const Statement &statement) : st(statement) {}

    bool atEnd() const { return pos >= st.tokens.size(); }
    const Token &peek() const
    {
        // Past the end this returns an empty Symbol that matches neither is() nor isSymbol(), so
        // accept calls at the end just return false.
        static const Token none{Kind::Symbol, {}};
        return atEnd() ? none : st.tokens[pos];
    }
    Token next()
    {
        // Fails where a statement stops early, such as "DROP TABLE IF".
        if (atEnd())
            fail("pernyataan terpotong");
        return st.tokens[pos++];
    }
    bool accept(const char *word)
    {
        if (!peek().is(word))
            return false;
        ++pos;
        return true;
    }
    bool acceptSymbol(char c)
    {
        if (!peek().isSymbol(c))
            return false;
        ++pos;
        return true;
    }
    void expect(const char *word)
    {
        if (!accept(word))
            fail(QStringLiteral("%1 diharapkan").arg(QLatin1StringView(word)));
    }
    void expectSymbol(char c)
    {
        if (!acceptSymbol(c))
            fail(QStringLiteral("'%1' diharapkan").arg(QLatin1Char(c)));
    }
    // A table or column name; a "." after it would name another database.
    void name()
    {
        // A '.' was already refused by checkStatement before reading, so only the kind is checked
        // here; any Word, keywords included, is accepted.
        const Token t = next();
        if (t.kind != Kind::Name && t.kind != Kind::Word)
            fail(QStringLiteral("nama diharapkan"));
    }
    void expectEnd()
    {
        if (!atEnd())
            fail(QStringLiteral("sisa pernyataan tidak dikenal"));
    }
    [[noreturn]] void fail(const QString &what) const { throw Refusal{st.line, what}; }

private:
    const Statement &st;
    qsizetype pos = 0;
};

// Session variables a dump sets and puts back.
const QSet<QByteArray> &settableVariables()
{
    // Matched against upper-cased text with any leading @@ removed: "@@sql_mode" is looked up as
    // "SQL_MODE".
    static const QSet<QByteArray> names{"CHARACTER_SET_CLIENT",
                                        "CHARACTER_SET_RESULTS",
                                        "CHARACTER_SET_CONNECTION",
                                        "COLLATION_CONNECTION",
                                        "TIME_ZONE",
                                        "UNIQUE_CHECKS",
                                        "FOREIGN_KEY_CHECKS",
                                        "SQL_MODE",
                                        "SQL_NOTES",
                                        "NOTE_VERBOSITY",
                                        "AUTOCOMMIT",
                                        "CHECK_CONSTRAINT_CHECKS",
                                        "SQL_QUOTE_SHOW_CREATE"};
    return names;
}

// Character sets in which a quote is never the second byte of a character, so the server
// reads strings where the client does.
bool safeCharset(QByteArrayView name)
{
    static const QRegularExpression safe(
        QStringLiteral("^(utf8mb4|utf8mb3|utf8|latin1|ascii|binary)(_[a-z0-9_]+)?$"));
    // The text is lower-cased first, so "UTF8MB4_General_CI" passes, while a name outside the
    // listed families fails.
    return safe.match(QString::fromLatin1(name).toLower()).hasMatch();
}

// Modes that change how strings and names are quoted would part the server's reading
// from the client's.
bool safeModeText(QByteArrayView text)
{
    // Allows only letters, digits, '_', ',', ':', '+', '-' and spaces, which fits a mode list or a
    // zone such as "+00:00".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_,:+\\- ]*$"));
    static const QRegularExpression quoting(
        QStringLiteral("ANSI|NO_BACKSLASH_ESCAPES|ORACLE|MSSQL|DB2|MAXDB|POSTGRESQL"),
        QRegularExpression::CaseInsensitiveOption);
    const QString value = QString::fromUtf8(text);
    // The second test matches anywhere in the text: "NO_AUTO_VALUE_ON_ZERO,ANSI_QUOTES" fails
    // because it contains "ANSI".
    return plain.match(value).hasMatch() && !quoting.match(value).hasMatch();
}

// SET of a dump: "@saved = @@variable", "variable = value" of the variables above,
// "NAMES charset [COLLATE collation]".
void checkSet(Reader &r)
{
    do {
        if (r.accept("NAMES")) {
            const Token charset = r.next();
            if (!safeCharset(charset.text))
                r.fail(QStringLiteral("set karakter %1").arg(QString::fromUtf8(charset.text)));
            if (r.accept("COLLATE") && !safeCharset(r.next().text))
                r.fail(QStringLiteral("collation tidak dikenal"));
            continue;
        }
        const Token target = r.next();
        r.expectSymbol('=');
        const Token value = r.next();
        // "SET @OLD_SQL_MODE=@@SQL_MODE" passes, while "SET @x = 1" is refused.
        if (target.kind == Kind::Variable && !target.text.startsWith("@@")) {
            // Saved settings only ever hold what the server itself had set.
            if (value.kind != Kind::Variable || !value.text.startsWith("@@"))
                r.fail(QStringLiteral("variabel diisi selain dari setelan server"));
            continue;
        }
        QByteArray name = target.upper();
        if (target.kind == Kind::Variable)
            name = name.mid(2);
        else if (target.kind != Kind::Word)
            r.fail(QStringLiteral("SET yang tidak dikenal"));
        if (!settableVariables().contains(name))
            r.fail(QStringLiteral("SET %1").arg(QString::fromUtf8(target.text)));
        // Variable and Number values pass unchecked, as in "UNIQUE_CHECKS=0" or
        // "=@OLD_UNIQUE_CHECKS"; words and strings go through the text checks below.
        if (value.kind == Kind::Variable || value.kind == Kind::Number)
            continue;
        // "character_set_client = utf8mb4" is checked as a charset, and "sql_mode =
        // 'NO_AUTO_VALUE_ON_ZERO'" or "time_zone = '+00:00'" as mode text.
        const bool charsetValue = name.startsWith("CHARACTER_SET") || name.startsWith("COLLATION");
        if (charsetValue ? !safeCharset(value.text) : !safeModeText(value.text))
            r.fail(QStringLiteral("SET %1 = %2")
                       .arg(QString::fromUtf8(target.text), QString::fromUtf8(value.text)));
    } while (r.acceptSymbol(','));
    r.expectEnd();
}

void checkDropTable(Reader &r)
{
    // Only "DROP TABLE IF EXISTS a, b" is accepted.
    r.expect("TABLE");
    r.expect("IF");
    r.expect("EXISTS");
    do
        r.name();
    while (r.acceptSymbol(','));
    r.expectEnd();
}

// Table definitions and options; the engine must keep its data in the server's own files.
void checkCreateTable(Reader &r)
{
    static const QSet<QByteArray> refusedWords{"SELECT",    "LIKE",   "DIRECTORY", "CONNECTION",
                                               "LOAD_FILE", "SLEEP",  "BENCHMARK", "UNION",
                                               "AS",        "IGNORE", "REPLACE"};
    static const QSet<QByteArray> engines{"INNODB", "MYISAM", "ARIA", "MEMORY"};
    r.expect("TABLE");
    if (r.accept("IF")) {
        r.expect("NOT");
        r.expect("EXISTS");
    }
    r.name();
    r.expectSymbol('(');
    // Only Word tokens are inspected, so these words inside strings or backquoted names pass.
    while (!r.atEnd()) {
        const Token t = r.next();
        if (t.kind != Kind::Word)
            continue;
        const QByteArray word = t.upper();
        if (refusedWords.contains(word))
            r.fail(QStringLiteral("%1 di dalam CREATE TABLE").arg(QString::fromUtf8(t.text)));
        if (word == "ENGINE") {
            // The '=' is optional: both "ENGINE=InnoDB" and "ENGINE InnoDB" are read.
            r.acceptSymbol('=');
            const Token engine = r.next();
            if (!engines.contains(engine.upper()))
                r.fail(QStringLiteral("ENGINE=%1").arg(QString::fromUtf8(engine.text)));
        }
    }
}

// One value of a row: a literal, NULL, a hex or charset-introduced literal, a sign.
void checkLiteral(Reader &r)
{
    static const QRegularExpression hex(QStringLiteral("^0[xX][0-9A-Fa-f]*$"));
    static const QRegularExpression introducer(QStringLiteral("^_[A-Za-z0-9]+$"));
    // Any number of leading signs is allowed before the value.
    while (r.acceptSymbol('-') || r.acceptSymbol('+')) {
    }
    const Token t = r.next();
    // A Number not starting with "0x" is accepted outright, as is a string or NULL/TRUE/FALSE.
    if (t.kind == Kind::String || (t.kind == Kind::Number && !t.text.startsWith("0x"))
        || t.is("NULL") || t.is("TRUE") || t.is("FALSE"))
        return;
    const QString text = QString::fromUtf8(t.text);
    // Hex has to be hex digits all through: "0x1F" passes, "0xZZ" fails.
    if (t.kind == Kind::Number && hex.match(text).hasMatch())
        return;
    // An introducer such as _utf8mb4, or X or B, must be followed by a string, which is consumed
    // with it.
    if (t.kind == Kind::Word && (introducer.match(text).hasMatch() || t.is("X") || t.is("B"))
        && r.peek().kind == Kind::String) {
        r.next();
        return;
    }
    r.fail(QStringLiteral("nilai %1 bukan nilai tetap").arg(text));
}

void checkInsert(Reader &r)
{
    r.accept("IGNORE");
    r.expect("INTO");
    r.name();
    if (r.acceptSymbol('(')) {
        do
            r.name();
        while (r.acceptSymbol(','));
        r.expectSymbol(')');
    }
    r.expect("VALUES");
    do {
        r.expectSymbol('(');
        do
            checkLiteral(r);
        while (r.acceptSymbol(','));
        r.expectSymbol(')');
    } while (r.acceptSymbol(','));
    r.expectEnd();
}

void checkLock(Reader &r)
{
    r.expect("TABLES");
    do {
        r.name();
        r.accept("LOCAL");
        r.accept("LOW_PRIORITY");
        if (!r.accept("WRITE"))
            r.expect("READ");
        r.accept("LOCAL");
    } while (r.acceptSymbol(','));
    r.expectEnd();
}

void checkKeys(Reader &r)
{
    r.expect("TABLE");
    r.name();
    if (!r.accept("DISABLE"))
        r.expect("ENABLE");
    r.expect("KEYS");
    r.expectEnd();
}

void checkStatement(const Statement &statement)
{
    // A '.' inside a number or a string belongs to that token, so only an unquoted dot, as in
    // db.table, is refused.
    for (const Token &t : statement.tokens) {
        if (t.isSymbol('.'))
            throw Refusal{statement.line, QStringLiteral("nama dengan nama database di depannya")};
    }
    Reader r(statement);
    // The Lexer never hands over an empty statement, so this next() always finds a token.
    const Token first = r.next();
    if (first.is("SET"))
        checkSet(r);
    else if (first.is("DROP"))
        checkDropTable(r);
    else if (first.is("CREATE"))
        checkCreateTable(r);
    else if (first.is("INSERT"))
        checkInsert(r);
    else if (first.is("LOCK"))
        checkLock(r);
    else if (first.is("UNLOCK")) {
        r.expect("TABLES");
        r.expectEnd();
    } else if (first.is("ALTER"))
        checkKeys(r);
    else
        r.fail(QStringLiteral("perintah %1")
                   .arg(QString::fromUtf8(
                       first.text.first(std::min<qsizetype>(first.text.size(), 40)))));
}

} // namespace

QString refusedDumpStatement(const QByteArray &text)
{
    try {
        Lexer lexer(text);
        // checkStatement runs once for each statement as the Lexer finishes it; the first Refusal
        // stops the scan.
        lexer.statements(checkStatement);
    } catch (const Refusal &refusal) {
        // The refusal's line number and description are combined into the returned text.
        return QStringLiteral("baris %1: %2").arg(refusal.line).arg(refusal.what);
    }
    return {};
}
