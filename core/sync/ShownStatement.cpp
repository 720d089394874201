#include "ShownStatement.h"

#include <QList>

#include <algorithm>

namespace {

const QString Masked = QStringLiteral("'********'");
constexpr QStringView PasswordColumn = u"password";

enum class Kind { Word, Text, Open, Close, Comma, Equals, Other };

struct Token {
    Kind kind;
    qsizetype start;
    qsizetype end; // just past it
};

// A stretch of tokens, both ends included; empty when last < first.
struct Span {
    qsizetype first;
    qsizetype last;
};

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Where the literal or quoted name opened at `start` ends: a doubled quote stands for itself,
// and in a literal a backslash escapes the next character, as MySQL reads them.
qsizetype quotedEnd(const QString &sql, qsizetype start)
{
    const QChar quote = sql.at(start);
    qsizetype i = start + 1;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == u'\\' && quote != u'`')
            i += 2;
        else if (c != quote)
            ++i;
        else if (i + 1 < sql.size() && sql.at(i + 1) == quote)
            i += 2;
        else
            return i + 1;
    }
    return sql.size();
}

Kind punctuationKind(QChar c)
{
    switch (c.unicode()) {
    case '(':
        return Kind::Open;
    case ')':
        return Kind::Close;
    case ',':
        return Kind::Comma;
    case '=':
        return Kind::Equals;
    default:
        return Kind::Other;
    }
}

// The statement's tokens without its blanks. A literal is one token, so nothing typed into
// a value reads as SQL here.
QList<Token> tokensOf(const QString &sql)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        const qsizetype start = i;
        Kind kind = Kind::Other;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            i = quotedEnd(sql, i);
            kind = c == u'`' ? Kind::Word : Kind::Text;
        } else if (isWordCharacter(c)) {
            while (i < sql.size() && isWordCharacter(sql.at(i)))
                ++i;
            kind = Kind::Word;
        } else {
            ++i;
            kind = punctuationKind(c);
        }
        tokens.append({kind, start, std::min(i, sql.size())});
    }
    return tokens;
}

class Masking {
public:
    explicit Masking(const QString &sql) : m_sql(sql), m_tokens(tokensOf(sql)) {}

    QString shown()
    {
        maskInsertedValues();
        maskAssignments();
        std::sort(m_masked.begin(), m_masked.end(),
                  [this](const Span &a, const Span &b) { return start(a) > start(b); });
        QString shown = m_sql;
        qsizetype before = shown.size();
        for (const Span &span : m_masked) {
            if (end(span) > before)
                continue; // within one masked already
            shown.replace(start(span), end(span) - start(span), Masked);
            before = start(span);
        }
        return shown;
    }

private:
    qsizetype start(const Span &span) const { return m_tokens[span.first].start; }
    qsizetype end(const Span &span) const { return m_tokens[span.last].end; }

    bool isWord(qsizetype i, QStringView word) const
    {
        if (i >= m_tokens.size() || m_tokens[i].kind != Kind::Word)
            return false;
        QStringView text =
            QStringView(m_sql).mid(m_tokens[i].start, m_tokens[i].end - m_tokens[i].start);
        if (text.startsWith(u'`'))
            text = text.mid(1, text.size() - 2);
        return text.compare(word, Qt::CaseInsensitive) == 0;
    }

    bool isAnyWord(qsizetype i, std::initializer_list<QStringView> words) const
    {
        return std::any_of(words.begin(), words.end(),
                           [&](QStringView word) { return isWord(i, word); });
    }

    bool is(qsizetype i, Kind kind) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == kind;
    }

    // The value that starts at `first`: up to a comma, a closing bracket, the statement's end
    // or a clause's word, outside brackets of its own.
    Span valueFrom(qsizetype first) const
    {
        int depth = 0;
        qsizetype i = first;
        for (; i < m_tokens.size(); ++i) {
            const Kind kind = m_tokens[i].kind;
            if (kind == Kind::Open) {
                ++depth;
            } else if (kind == Kind::Close) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0
                       && (kind == Kind::Comma
                           || (kind == Kind::Other && m_sql.at(m_tokens[i].start) == u';')
                           || isAnyWord(i, {u"where", u"and", u"or", u"order", u"limit"}))) {
                break;
            }
        }
        return {first, i - 1};
    }

    // The items of the bracket opened at `open`; `close` is where it closes (past the
    // tokens when it does not).
    QList<Span> bracketItems(qsizetype open, qsizetype &close) const
    {
        QList<Span> items;
        qsizetype i = open + 1;
        for (;;) {
            const Span item = valueFrom(i);
            items.append(item);
            i = item.last + 1;
            if (!is(i, Kind::Comma))
                break;
            ++i;
        }
        close = is(i, Kind::Close) ? i : m_tokens.size();
        return items;
    }

    // insert (..., password, ...) values (..., <masked>, ...), (...)
    void maskInsertedValues()
    {
        if (!isAnyWord(0, {u"insert", u"replace"}))
            return;
        qsizetype open = 1;
        for (; !is(open, Kind::Open); ++open) {
            // No column list: which value is whose is not written.
            if (open >= m_tokens.size()
                || isAnyWord(open, {u"values", u"value", u"set", u"select"}))
                return;
        }
        qsizetype close = 0;
        const QList<Span> columns = bracketItems(open, close);
        const auto password = std::find_if(columns.begin(), columns.end(), [this](const Span &c) {
            return c.last >= c.first && isWord(c.last, PasswordColumn);
        });
        if (password == columns.end() || !isAnyWord(close + 1, {u"values", u"value"}))
            return;
        const qsizetype position = password - columns.begin();
        for (qsizetype tuple = close + 2; is(tuple, Kind::Open); tuple = close + 2) {
            const QList<Span> values = bracketItems(tuple, close);
            if (position < values.size() && values[position].last >= values[position].first)
                m_masked.append(values[position]);
            if (!is(close + 1, Kind::Comma))
                return;
        }
    }

    // password = <masked>, in a set list or a condition alike
    void maskAssignments()
    {
        for (qsizetype i = 0; i + 2 < m_tokens.size(); ++i) {
            if (!isWord(i, PasswordColumn) || !is(i + 1, Kind::Equals))
                continue;
            const Span value = valueFrom(i + 2);
            if (value.last >= value.first)
                m_masked.append(value);
        }
    }

    const QString &m_sql;
    const QList<Token> m_tokens;
    QList<Span> m_masked;
};

} // namespace

QString shownStatement(const QString &statement)
{
    // A statement of megabytes (a long remote write) with no password in it is shown as is.
    if (!statement.contains(PasswordColumn, Qt::CaseInsensitive))
        return statement;
    return Masking(statement).shown();
}
