/*
 * Reads a CSV file into rows of cell texts in a single pass over the decoded text. The bytes are
 * read as UTF-8, or as Latin-1 when that fails, and the separator is chosen from the first line
 * before splitting. Quoted fields keep separators and line breaks, and a doubled quote inside them
 * stands for one quote.
 */
#include "WorkbookFormats.h"

#include "FileProblem.h"

#include <QFile>
#include <QStringDecoder>

// Comma-separated text as spreadsheets save it: the separator is the one of ",", ";" and
// tab that the first line uses most outside quotes; quoted fields may hold separators,
// doubled quotes and line breaks.
namespace {

// Ties keep the earlier candidate, so a first line with none of the three gives a comma.
QChar separatorOf(QStringView text)
{
    int counts[3] = {0, 0, 0};
    const QChar candidates[3] = {u',', u';', u'\t'};
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == u'"')
            quoted = !quoted;
        else if (!quoted && (ch == u'\n' || ch == u'\r'))
            break;
        for (int i = 0; i < 3; ++i)
            if (!quoted && ch == candidates[i])
                ++counts[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

QString decoded(const QByteArray &data)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    // Invalid UTF-8 anywhere makes the whole file read as Latin-1, which maps each byte to one
    // character.
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    // The byte-order mark is dropped, so the first cell does not start with it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QList<QStringList> readCsvRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookProblem{fileProblemText(file)};
    const QString text = decoded(file.readAll());
    // A NUL character after decoding is taken as a sign of a binary file.
    if (text.contains(QChar(0)))
        throw WorkbookProblem{QStringLiteral("bukan file teks CSV.")};
    const QChar separator = separatorOf(text);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == separator) {
            row << field;
            field.clear();
        } else if (ch == u'\n' || ch == u'\r') {
            // CRLF counts as one break and a lone CR also ends a row. An empty line gives a row
            // holding one empty field.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            field.clear();
            rows << row;
            row.clear();
        } else {
            field += ch;
        }
    }
    // A last line without a line break is still kept, while a file that ends in a break adds no
    // empty row.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}
