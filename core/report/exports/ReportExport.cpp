/*
 * Turns a prepared report into PDF, CSV, HTML or plain text. Each text format is described by a
 * TextExport: a head, a function that renders one page, a separator and a tail. writeText streams
 * these to any QIODevice and asks progress after every page. The reportTo* functions write into an
 * in-memory buffer without progress. exportReport writes into a WholeFile and wraps progress so it
 * can tell a caller's stop from a drawing failure. Plain text places cells by turning millimetres
 * into character columns.
 */
#include "ReportExport.h"

#include "ReportError.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QPdfWriter>

#include <cmath>
#include <functional>

namespace {

// For example, a 50 mm cell becomes 25 characters.
constexpr double mmPerCharacter = 2.0;

int characters(double mm)
{
    // lround rounds halves away from zero, so 3 mm gives 1.5, which becomes 2 characters.
    return int(std::lround(mm / mmPerCharacter));
}

QString oneLine(QString text)
{
    // A newline inside a cell would break the column layout of the text export, so it becomes a
    // space.
    text.replace(u'\n', u' ');
    return text;
}

// A line with no cells, or with only whitespace cells, counts as blank; csvPage skips such lines.
bool isBlank(const PreparedLine &line)
{
    for (const PreparedCell &cell : line.cells) {
        if (!cell.text.trimmed().isEmpty())
            return false;
    }
    return true;
}

QString csvCell(const QString &text)
{
    // Cells are quoted only when they hold the separator, a quote or a line break. Inner quotes
    // are doubled, so a"b becomes "a""b".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n')
        && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Pads the text to the cell's character width according to its alignment, and never cuts overlong
// text. For example, "abc" centred in a 20 mm cell has 10 - 3 = 7 spare characters, giving 3
// spaces before and 4 after.
QString textCell(const PreparedCell &cell)
{
    const QString text = oneLine(cell.text);
    const int width = characters(cell.rect.width());
    const int room = width - int(text.size());
    if (room <= 0)
        return text;
    if (cell.align & Qt::AlignRight)
        return QString(room, u' ') + text;
    if (cell.align & Qt::AlignHCenter)
        return QString(room / 2, u' ') + text + QString(room - room / 2, u' ');
    return text + QString(room, u' ');
}

QString textLine(const PreparedLine &line)
{
    QString out;
    for (const PreparedCell &cell : line.cells) {
        // The column comes from the cell's offset within its line. For example, a cell 10 mm from
        // the line's left edge starts at column 5.
        const int column = characters(cell.rect.left() - line.rect.left());
        if (out.size() < column)
            out += QString(column - out.size(), u' ');
        else if (!out.isEmpty() && !out.endsWith(u' '))
            out += u' '; // text that ran over its cell still stays apart from the next
        out += textCell(cell);
    }
    // Trailing spaces come from left-aligned padding and carry no content.
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString htmlCell(const PreparedCell &cell)
{
    // The width keeps one decimal in millimetres, matching the width and margin-left given to each
    // line div.
    QString style = QStringLiteral("width:%1mm").arg(cell.rect.width(), 0, 'f', 1);
    if (cell.align & Qt::AlignRight)
        style += QStringLiteral(";text-align:right");
    else if (cell.align & Qt::AlignHCenter)
        style += QStringLiteral(";text-align:center");
    // Left alignment adds no text-align rule, so the browser default applies.
    style += QStringLiteral(";font-size:%1pt").arg(cell.font.pointSizeF());
    if (cell.font.bold())
        style += QStringLiteral(";font-weight:bold");
    if (cell.font.italic())
        style += QStringLiteral(";font-style:italic");
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, cell.text.toHtmlEscaped());
}

bool writePdf(const PreparedReport &report, QIODevice &device, const QString &title,
              const ReportProgress &progress)
{
    // All pages are painted onto the writer in one call. A false result from paint, including one
    // caused by progress asking to stop, is passed back to exportReport.
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Verdan"));
    return report.paint(writer, 0, 0, progress);
}

// A text export written page by page: what comes first, each page, what stands between two
// pages, and what comes last.
struct TextExport {
    QString head;
    std::function<QString(const PreparedPage &)> page;
    QString between;
    QString tail;
};

// One record per non-blank line, in page order. Cell positions and widths are dropped; only the
// texts remain.
QString csvPage(const PreparedPage &page)
{
    QString out;
    for (const PreparedLine &line : page.lines) {
        if (isBlank(line))
            continue;
        QStringList cells;
        for (const PreparedCell &cell : line.cells)
            cells << csvCell(cell.text);
        out += cells.join(u';') + QStringLiteral("\r\n");
    }
    return out;
}

QString htmlPage(const PreparedPage &page)
{
    // Each line's div repeats its left offset and width from the prepared layout. The "above" and
    // "below" classes get their borders from the style in htmlExport's head.
    QString out = QStringLiteral("<div class=\"page\">\n");
    for (const PreparedLine &line : page.lines) {
        QStringList classes{QStringLiteral("line")};
        if (line.ruleAbove)
            classes << QStringLiteral("above");
        if (line.ruleBelow)
            classes << QStringLiteral("below");
        out += QStringLiteral("<div class=\"%1\" style=\"margin-left:%2mm;width:%3mm\">")
                   .arg(classes.join(u' '))
                   .arg(line.rect.left(), 0, 'f', 1)
                   .arg(line.rect.width(), 0, 'f', 1);
        for (const PreparedCell &cell : line.cells)
            out += htmlCell(cell);
        out += QStringLiteral("</div>\n");
    }
    return out + QStringLiteral("</div>\n");
}

QString textPage(const PreparedPage &page)
{
    QString text;
    for (const PreparedLine &line : page.lines) {
        // A rule is as wide as its line, so a 160 mm line gets 80 dashes.
        const QString rule(characters(line.rect.width()), u'-');
        if (line.ruleAbove)
            text += rule + u'\n';
        text += textLine(line) + u'\n';
        if (line.ruleBelow)
            text += rule + u'\n';
    }
    return text;
}

TextExport htmlExport(const PreparedReport &report, const QString &title)
{
    // The page width sets the width of every page block, and page-break-after makes each block
    // print on its own sheet. The title is escaped before it goes into the title element.
    const QString head =
        QStringLiteral(
            "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
            "<style>\n"
            ".page{width:%2mm;margin:0 auto 8mm auto;page-break-after:always}\n"
            ".line{display:flex;min-height:1em}\n"
            ".line span{flex:none;box-sizing:border-box;padding:0 0.5mm;overflow-wrap:break-word}\n"
            ".above{border-top:1px solid black}\n.below{border-bottom:1px solid black}\n"
            "</style>\n</head>\n<body>\n")
            .arg(title.toHtmlEscaped())
            .arg(report.pageSize.width(), 0, 'f', 1);
    return {head, htmlPage, {}, QStringLiteral("</body>\n</html>\n")};
}

TextExport textExport(ExportFormat format, const PreparedReport &report, const QString &title)
{
    // Csv needs no head, separator or tail. Text, and any other value that reaches the default
    // branch, gets textPage with a form feed between pages.
    switch (format) {
    case ExportFormat::Csv:
        return {{}, csvPage, {}, {}};
    case ExportFormat::Html:
        return htmlExport(report, title);
    default:
        return {{}, textPage, QStringLiteral("\f"), {}};
    }
}

// Writes page after page; false when progress stopped it.
bool writeText(const PreparedReport &report, const TextExport &format, QIODevice &file,
               const ReportProgress &progress)
{
    file.write(format.head.toUtf8());
    const qsizetype pages = report.pages.size();
    // The separator is written only between pages, so a 3-page report gets two. Progress is called
    // with (1, 3), (2, 3) and (3, 3); a false answer returns before the tail is written.
    for (qsizetype page = 0; page < pages; ++page) {
        if (page > 0)
            file.write(format.between.toUtf8());
        file.write(format.page(report.pages[page]).toUtf8());
        if (progress && !progress(page + 1, pages))
            return false;
    }
    file.write(format.tail.toUtf8());
    return true;
}

QByteArray whole(const PreparedReport &report, const TextExport &format)
{
    // No progress is passed, so the whole report is always written into the buffer.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    writeText(report, format, out, {});
    return out.data();
}

} // namespace

QByteArray reportToCsv(const PreparedReport &report)
{
    return whole(report, textExport(ExportFormat::Csv, report, {}));
}

QByteArray reportToHtml(const PreparedReport &report, const QString &title)
{
    return whole(report, htmlExport(report, title));
}

QByteArray reportToText(const PreparedReport &report)
{
    return whole(report, textExport(ExportFormat::Text, report, {}));
}

void exportReport(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, const ReportProgress &progress)
{
    // Put in place only by finish(): a stopped or failed export leaves no file behind.
    WholeFile file(path);
    bool stopped = false;
    // told remembers whether the caller's progress asked to stop. Without a caller progress it
    // always answers true.
    const ReportProgress told = [&](qsizetype done, qsizetype total) {
        stopped = progress && !progress(done, total);
        return !stopped;
    };
    const bool written = format == ExportFormat::Pdf
                             ? writePdf(report, file, title, told)
                             : writeText(report, textExport(format, report, title), file, told);
    // Cancellation is checked before the written flag, because a stopped export also returns false
    // from both writers.
    if (stopped)
        throw ReportCancelled();
    if (!written)
        throw ReportError(
            QStringLiteral("File %1 tidak dapat ditulis: halaman tidak dapat digambar.").arg(path));
    // finish returns an error text, and an empty one means the file is in place.
    if (const QString failure = file.finish(); !failure.isEmpty())
        throw ReportError(failure);
}
