/*
 * Turns a field's text into an ordered list of literal and expression parts in one left-to-right
 * scan. parseFieldText collects characters until an opening bracket, then hands the bracketed body
 * to parseExpression. That function sorts the body into a plain reference, SUM or COUNT, and
 * splits any source qualifier through splitReference. Any malformed piece throws ReportError
 * through fail, so a list comes back only for text that parsed in full.
 */
#include "FieldText.h"

#include "ReportError.h"

namespace {

[[noreturn]] void fail(const QString &fileLabel, const QString &expression, const QString &reason)
{
    throw ReportError(QStringLiteral("Ekspresi [%1] di template %2 salah: %3")
                          .arg(expression, fileLabel, reason));
}

// "src.col" or "col".
void splitReference(const QString &reference, FieldPart &part)
{
    // Only the first dot splits, so "a.b.c" gives source "a" and name "b.c".
    const qsizetype dot = reference.indexOf(u'.');
    if (dot < 0) {
        part.name = reference.trimmed();
    } else {
        part.source = reference.left(dot).trimmed();
        part.name = reference.mid(dot + 1).trimmed();
    }
}

FieldPart parseExpression(const QString &expression, const QString &fileLabel)
{
    FieldPart part;
    part.text = expression;
    const QString body = expression.trimmed();
    const qsizetype open = body.indexOf(u'(');
    if (open < 0) {
        part.kind = FieldPart::Value;
        splitReference(body, part);
        // Rejects an empty name and a dot with nothing before it, as in "" or ".total".
        if (part.name.isEmpty() || (body.contains(u'.') && part.source.isEmpty()))
            fail(fileLabel, expression, QStringLiteral("nama field kosong"));
        if (part.name.contains(u')'))
            fail(fileLabel, expression, QStringLiteral("tanda kurung tidak lengkap"));
        return part;
    }
    if (!body.endsWith(u')'))
        fail(fileLabel, expression, QStringLiteral("tanda kurung tidak lengkap"));
    const QString function = body.left(open).trimmed().toUpper();
    // Strips the function name and the closing parenthesis: for "SUM(total)", open is 3 and size
    // is 10, so mid(4, 5) gives "total".
    const QString argument = body.mid(open + 1, body.size() - open - 2).trimmed();
    if (function == u"SUM") {
        part.kind = FieldPart::Sum;
        splitReference(argument, part);
        if (part.name.isEmpty())
            fail(fileLabel, expression, QStringLiteral("SUM perlu nama kolom"));
    } else if (function == u"COUNT") {
        part.kind = FieldPart::Count;
        // COUNT keeps its whole argument as the source name; "COUNT()" leaves it empty.
        part.source = argument;
    } else {
        fail(fileLabel, expression, QStringLiteral("fungsi %1 tidak dikenal").arg(function));
    }
    return part;
}

} // namespace

QList<FieldPart> parseFieldText(const QString &text, const QString &fileLabel)
{
    QList<FieldPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'[') {
            literal += text[i++];
            continue;
        }
        // A doubled bracket is handled before any search for "]", so "[[x]" prints "[x]".
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i + 1);
        if (close < 0)
            fail(fileLabel, text.mid(i + 1), QStringLiteral("tanda ] tidak ada"));
        // Pending literal text is flushed before the expression so the parts keep their order: "Rp
        // [SUM(total)]" yields Literal "Rp " and then Sum.
        if (!literal.isEmpty()) {
            parts << FieldPart{FieldPart::Literal, literal, {}, {}};
            literal.clear();
        }
        parts << parseExpression(text.mid(i + 1, close - i - 1), fileLabel);
        i = close + 1;
    }
    if (!literal.isEmpty())
        parts << FieldPart{FieldPart::Literal, literal, {}, {}};
    return parts;
}
