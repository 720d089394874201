#include "QueryLines.h"

QueryLines::QueryLines(QStringList lines) : m_lines(std::move(lines))
{
    m_values.resize(m_lines.size());
}

void QueryLines::setLine(int index, const QString &text, const QVariant &value)
{
    m_lines[index] = text;
    m_values[index] = value;
}

void QueryLines::setContains(int index, const QString &column, const QString &typed)
{
    // MySQL reads a backslash in a pattern as an escape unless told otherwise; naming
    // another escape character makes a typed backslash a plain one under both protocols.
    QString pattern = typed;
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

QString QueryLines::sql() const
{
    return m_lines.join(u'\n');
}

QString QueryLines::sql(int lineCount) const
{
    return m_lines.mid(0, lineCount).join(u'\n');
}

Binds QueryLines::binds() const
{
    Binds binds;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_values[i].isValid())
            binds.append({placeholder(i), m_values[i]});
    }
    return binds;
}
