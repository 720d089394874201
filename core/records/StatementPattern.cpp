/*
 * Finds ":name" placeholders in a statement pattern and uses one scan, walk(), for every use of
 * them. placeholderNames() lists the names. bindsFor() and typedBindsFor() pair each ":name" with
 * its text or typed value for binding. withQuotedValues() writes the quoted values back into the
 * text. In every case, a name missing from the values throws std::invalid_argument from valueOf().
 */
#include "StatementPattern.h"

#include "Quoted.h"

#include <stdexcept>

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool insideName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Calls onText for the literal stretches and onName for each placeholder, in order.
template <typename Text, typename Name> void walk(const QString &pattern, Text onText, Name onName)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A colon starts a placeholder only before a letter or underscore, so "::x" yields the
        // text ":" and then the name x. Quotes are not tracked, so any colon followed by a letter
        // counts, even inside a literal.
        if (pattern[i] != u':' || i + 1 >= pattern.size() || !startsName(pattern[i + 1]))
            continue;
        qsizetype end = i + 1;
        while (end < pattern.size() && insideName(pattern[end]))
            ++end;
        // The text before a placeholder is passed even when it is empty.
        onText(QStringView(pattern).mid(start, i - start));
        onName(pattern.mid(i + 1, end - i - 1));
        start = end;
        // Setting i = end - 1 lets the loop's ++i resume right after the name. For "a=:x,b": text
        // "a=", name "x", start 4, then final text ",b".
        i = end - 1;
    }
    onText(QStringView(pattern).mid(start));
}

template <typename Values>
const typename Values::mapped_type &valueOf(const Values &values, const QString &name)
{
    const auto it = values.constFind(name);
    if (it == values.constEnd())
        throw std::invalid_argument("no value for placeholder :" + name.toStdString());
    return *it;
}

} // namespace

QStringList placeholderNames(const QString &pattern)
{
    QStringList names;
    walk(
        pattern, [](QStringView) {}, [&](const QString &name) { names << name; });
    return names;
}

Binds bindsFor(const QString &pattern, const NamedValues &values)
{
    Binds binds;
    // A name that appears twice in the pattern gives two entries with the same value.
    for (const QString &name : placeholderNames(pattern))
        binds.append({u':' + name, valueOf(values, name)});
    return binds;
}

Binds typedBindsFor(const QString &pattern, const QVariantMap &values)
{
    Binds binds;
    // Same as bindsFor, but the QVariant values keep their types.
    for (const QString &name : placeholderNames(pattern))
        binds.append({u':' + name, valueOf(values, name)});
    return binds;
}

QString withQuotedValues(const QString &pattern, const NamedValues &values)
{
    QString sql;
    walk(
        pattern, [&](QStringView text) { sql += text; },
        [&](const QString &name) { sql += quoted(valueOf(values, name)); });
    return sql;
}
