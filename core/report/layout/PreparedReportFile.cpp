/*
 * Writes a PreparedReport to a binary stream and reads it back. writeReport puts out a mark,
 * version, page size and page count, then per page its line count, per line its rect, rules and
 * cell count, and per cell six fields; Reader reads the same fields in the same order, so the two
 * change together. Reading rejects a wrong mark or version, a count outside 0..countLimit, a
 * stream error, trailing bytes or an empty report with ReportError. Both report progress after
 * each page and throw ReportCancelled when it answers false.
 */
#include "PreparedReportFile.h"

#include "FileProblem.h"
#include "ReportError.h"
#include "WholeFile.h"

#include <QDataStream>
#include <QFile>

namespace {

// A reader accepts only this mark and this version, so any change to the written fields must come
// with a new version.
const QByteArray magic = QByteArrayLiteral("VERDAN-LRP");
constexpr qint32 version = 1;
// More than any report prints; a count beyond it is a damaged file, not a report.
constexpr qint32 countLimit = 1'000'000;

// The font goes as its QFont::toString text and the alignment as a 32-bit integer; Reader::line
// reads these six fields in this order.
void writeCell(QDataStream &out, const PreparedCell &cell)
{
    out << cell.rect << cell.text << cell.font.toString() << qint32(cell.align) << cell.barcode
        << cell.textHeight;
}

// Writes page after page; false when progress stopped it.
bool writeReport(QDataStream &out, const PreparedReport &report, const ReportProgress &progress)
{
    const qsizetype pages = report.pages.size();
    // Counts are written as qint32, a fixed width whatever size qsizetype has.
    out << magic << version << report.pageSize << qint32(pages);
    for (qsizetype at = 0; at < pages; ++at) {
        const PreparedPage &page = report.pages[at];
        out << qint32(page.lines.size());
        for (const PreparedLine &line : page.lines) {
            out << line.rect << line.ruleAbove << line.ruleBelow << qint32(line.cells.size());
            for (const PreparedCell &cell : line.cells)
                writeCell(out, cell);
        }
        // Told pages written so far: 2 of 10 after the second page.
        if (progress && !progress(at + 1, pages))
            return false;
    }
    return true;
}

class Reader {
public:
    Reader(QDataStream &in, const QString &path, const ReportProgress &progress)
        : m_in(in), m_path(path), m_progress(progress)
    {
    }

    PreparedReport report()
    {
        QByteArray mark;
        qint32 fileVersion = 0;
        m_in >> mark >> fileVersion;
        // Checked first, so a file of another kind fails before any count is read from it.
        if (mark != magic || fileVersion != version)
            fail();
        PreparedReport report;
        m_in >> report.pageSize;
        const qint32 pages = count();
        for (qint32 at = 0; at < pages; ++at) {
            PreparedPage page;
            for (qint32 lines = count(); lines > 0; --lines)
                page.lines << line();
            report.pages << page;
            // Thrown here, so a stopped load hands back no partial report.
            if (m_progress && !m_progress(at + 1, pages))
                throw ReportCancelled();
        }
        // A file with bytes after the last page is rejected as well as one whose reads failed.
        if (m_in.status() != QDataStream::Ok || !m_in.atEnd())
            fail();
        // The preview pages through what it shows: a report without a page is none to show.
        if (report.pages.isEmpty()) {
            throw ReportError(
                QStringLiteral("File %1 tidak berisi satu halaman laporan pun!").arg(m_path));
        }
        return report;
    }

private:
    // Each count is checked before it drives a loop, so a damaged length cannot start millions of
    // reads.
    qint32 count()
    {
        qint32 n = 0;
        m_in >> n;
        if (m_in.status() != QDataStream::Ok || n < 0 || n > countLimit)
            fail();
        return n;
    }

    PreparedLine line()
    {
        PreparedLine line;
        m_in >> line.rect >> line.ruleAbove >> line.ruleBelow;
        for (qint32 cells = count(); cells > 0; --cells) {
            PreparedCell cell;
            QString font;
            qint32 align = 0;
            m_in >> cell.rect >> cell.text >> font >> align >> cell.barcode >> cell.textHeight;
            // A font string QFont cannot parse makes the whole file count as damaged.
            if (m_in.status() != QDataStream::Ok || !cell.font.fromString(font))
                fail();
            cell.align = Qt::Alignment(align);
            line.cells << cell;
        }
        return line;
    }

    // Always throws; [[noreturn]] lets callers use it where a value would otherwise be returned.
    [[noreturn]] void fail() const
    {
        throw ReportError(
            QStringLiteral("File %1 bukan laporan yang disimpan dari preview!").arg(m_path));
    }

    // Held by reference: the Reader must not outlive the stream, path and progress it was given,
    // as in loadPreparedReport where it lives for one call.
    QDataStream &m_in;
    const QString &m_path;
    const ReportProgress &m_progress;
};

} // namespace

void savePreparedReport(const PreparedReport &report, const QString &path,
                        const ReportProgress &progress)
{
    // Put in place only by finish(): a stop or a failure leaves no half-written file.
    WholeFile file(path);
    QDataStream out(&file);
    // Pinned to the same stream version as loadPreparedReport, so rects, strings and doubles are
    // encoded alike on both sides.
    out.setVersion(QDataStream::Qt_6_0);
    if (!writeReport(out, report, progress))
        throw ReportCancelled();
    // finish() returns an empty string on success and the failure's text otherwise.
    if (const QString failure = file.finish(); !failure.isEmpty())
        throw ReportError(failure);
}

PreparedReport loadPreparedReport(const QString &path, const ReportProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportError(
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(path, fileProblemText(file)));
    }
    QDataStream in(&file);
    // Must match the version savePreparedReport writes with.
    in.setVersion(QDataStream::Qt_6_0);
    return Reader(in, path, progress).report();
}
