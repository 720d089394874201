/*
 * Runs poppler's pdfinfo and pdftotext through toolOutput and decodes their output as UTF-8. It
 * then picks out the page count, the trimmed lines of one page, or the per-word box lines.
 */
#include "PdfText.h"

#include "ToolOutput.h"

#include <QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    return QString::fromUtf8(toolOutput(program, arguments));
}

} // namespace

int PdfText::pageCount(const QString &pdfPath)
{
    // With MultilineOption, ^ and $ match at each line of pdfinfo's report, so the Pages line is
    // found among the others. The result is -1 when the output has no such line.
    const auto match =
        QRegularExpression(u"^Pages:\\s+(\\d+)$"_qs, QRegularExpression::MultilineOption)
            .match(run(u"pdfinfo"_qs, {pdfPath}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList PdfText::pageLines(const QString &pdfPath, int page)
{
    const QString number = QString::number(page);
    QStringList lines;
    const QString text =
        run(u"pdftotext"_qs, {u"-layout"_qs, u"-f"_qs, number, u"-l"_qs, number, pdfPath, u"-"_qs});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Form feeds inside a line are removed too, so a page break does not count as text.
        const QString trimmed = line.trimmed().remove(QLatin1Char('\f'));
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

QString PdfText::wordBoxes(const QString &pdfPath)
{
    QStringList words;
    // -bbox writes an HTML document with one word element per line. Only those lines are kept, so
    // the header and page elements play no part in the comparison.
    const QString html = run(u"pdftotext"_qs, {u"-bbox"_qs, pdfPath, u"-"_qs});
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(u"<word"_qs))
            words.append(line.trimmed());
    }
    return words.join(QLatin1Char('\n'));
}
