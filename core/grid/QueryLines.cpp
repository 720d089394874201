/*
 * Keeps a grid query as a list of lines, each with its own bound values. Three parallel lists
 * (text, values, whether the values are numbered) are kept the same length from the constructor
 * on. sql() and binds() join the lines and name each bind after its line's index, so lines
 * replaced by index keep their placeholders apart.
 */
#include "QueryLines.h"

QueryLines::QueryLines(QStringList lines) : m_lines(std::move(lines))
{
    m_values.resize(m_lines.size());
    m_numbered.resize(m_lines.size());
}

void QueryLines::setLine(int index, const QString &text, const QVariant &value)
{
    m_lines[index] = text;
    // An invalid value leaves the line with no bind, for a line that names no placeholder.
    m_values[index] = value.isValid() ? QVariantList{value} : QVariantList{};
    m_numbered[index] = false;
}

void QueryLines::setLineValues(int index, const QString &text, const QVariantList &values)
{
    m_lines[index] = text;
    m_values[index] = values;
    m_numbered[index] = true;
}

void QueryLines::setContains(int index, const QString &column, const QString &typed)
{
    // MySQL reads a backslash in a pattern as an escape unless told otherwise; naming
    // another escape character makes a typed backslash a plain one under both protocols.
    QString pattern = typed;
    // The escape character itself is doubled so a typed "|" stays literal: "a|b" becomes the
    // pattern "%a||b%".
    pattern.replace(u'|', QStringLiteral("||"));
    setLine(index,
            QStringLiteral("and ") + column + QStringLiteral(" like ") + placeholder(index)
                + QStringLiteral(" escape '|'"),
            QString(u'%' + pattern + u'%'));
}

QString QueryLines::placeholder(int index)
{
    return QStringLiteral(":line") + QString::number(index);
}

QString QueryLines::placeholder(int index, int n)
{
    return placeholder(index) + u'_' + QString::number(n);
}

QString QueryLines::sql() const
{
    return m_lines.join(u'\n');
}

QString QueryLines::sql(int lineCount) const
{
    // mid() stops at the last line, so a larger lineCount gives every line.
    return m_lines.mid(0, lineCount).join(u'\n');
}

Binds QueryLines::binds() const
{
    return binds(0, int(m_lines.size()) - 1);
}

QString QueryLines::text(int first, int last) const
{
    return m_lines.mid(first, last - first + 1).join(u' ');
}

Binds QueryLines::binds(int first, int last) const
{
    Binds binds;
    for (int i = first; i <= last; ++i) {
        const QVariantList &values = m_values[i];
        for (int n = 0; n < values.size(); ++n)
            binds.append({m_numbered[i] ? placeholder(i, n) : placeholder(i), values[n]});
    }
    return binds;
}
