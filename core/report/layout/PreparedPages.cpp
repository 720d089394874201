/*
 * Encodes each laid-out page into a compact byte string and decodes it back. Counts and table
 * indexes are written as variable-length numbers, geometry as raw doubles, and texts as
 * length-prefixed UTF-8. Cell styles and column spans are deduplicated into shared tables. decode
 * reads the fields in exactly the order append writes them, so the two must change together.
 * operator[] keeps the last four decoded pages in a round-robin cache.
 */
#include "PreparedPages.h"

#include <cstring>

namespace {

enum PageCellFlag : quint8 {
    NewRow = 1,        // the cell's top or height differs from the last cell's
    HoldsPageCount = 2 // its text holds pageCountMark
};
enum PageLineFlag : quint8 { RuleAbove = 1, RuleBelow = 2 };

class PageWriter {
public:
    // Writes 7 bits per byte, lowest first, with the high bit set while more bytes follow. For
    // example, 300 becomes 0xAC 0x02.
    void number(quint64 value)
    {
        while (value >= 0x80) {
            m_out.append(char(value | 0x80));
            value >>= 7;
        }
        m_out.append(char(value));
    }
    // The double's bytes in host order; real() copies them back the same way.
    void real(double value) { m_out.append(reinterpret_cast<const char *>(&value), sizeof value); }
    void byte(quint8 value) { m_out.append(char(value)); }
    void text(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        number(quint64(utf8.size()));
        m_out.append(utf8);
    }
    QByteArray take()
    {
        // Drops spare capacity before the bytes are kept, since bytes() counts capacity.
        m_out.squeeze();
        return std::move(m_out);
    }

private:
    QByteArray m_out;
};

class PageReader {
public:
    explicit PageReader(const QByteArray &bytes) : m_at(bytes.constData()) {}

    quint64 number()
    {
        quint64 value = 0;
        for (int shift = 0;; shift += 7) {
            const auto part = quint8(*m_at++);
            value |= quint64(part & 0x7f) << shift;
            if (part < 0x80)
                return value;
        }
    }
    double real()
    {
        double value;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    quint8 byte() { return quint8(*m_at++); }
    QString text()
    {
        const auto size = qsizetype(number());
        const QString value = QString::fromUtf8(m_at, size);
        m_at += size;
        return value;
    }

private:
    const char *m_at;
};

} // namespace

int PreparedPages::styleOf(const PreparedCell &cell)
{
    // A linear search that starts at the newest style; an unseen combination is appended and its
    // index returned.
    for (int i = int(m_styles.size()) - 1; i >= 0; --i) {
        const Style &style = m_styles[i];
        if (style.align == cell.align && style.textHeight == cell.textHeight
            && style.barcode == cell.barcode && style.font == cell.font)
            return i;
    }
    m_styles.append({cell.font, cell.align, cell.barcode, cell.textHeight});
    return int(m_styles.size()) - 1;
}

int PreparedPages::columnOf(double x, double width)
{
    const std::pair<double, double> column{x, width};
    const auto found = m_columnIndex.constFind(column);
    if (found != m_columnIndex.cend())
        return *found;
    m_columns.append(column);
    m_columnIndex.insert(column, int(m_columns.size()) - 1);
    return int(m_columns.size()) - 1;
}

void PreparedPages::append(const PreparedPage &page)
{
    PageWriter out;
    out.number(quint64(page.lines.size()));
    for (const PreparedLine &line : page.lines) {
        out.real(line.rect.x());
        out.real(line.rect.y());
        out.real(line.rect.width());
        out.real(line.rect.height());
        out.byte((line.ruleAbove ? RuleAbove : 0) | (line.ruleBelow ? RuleBelow : 0));
        out.number(quint64(line.cells.size()));
        const PreparedCell *previous = nullptr;
        for (const PreparedCell &cell : line.cells) {
            out.number(quint64(styleOf(cell)));
            out.number(quint64(columnOf(cell.rect.x(), cell.rect.width())));
            // The first cell of a line always counts as a new row, so decode never carries a top
            // or height over from another line.
            const bool newRow = !previous || previous->rect.y() != cell.rect.y()
                                || previous->rect.height() != cell.rect.height();
            // The flag lets decode skip the replace for the many cells without the mark.
            const bool holdsPageCount = cell.text.contains(pageCountMark);
            out.byte((newRow ? NewRow : 0) | (holdsPageCount ? HoldsPageCount : 0));
            if (newRow) {
                out.real(cell.rect.y());
                out.real(cell.rect.height());
            }
            out.text(cell.text);
            previous = &cell;
        }
    }
    m_pages.append(out.take());
}

PreparedPage PreparedPages::decode(const QByteArray &bytes) const
{
    PageReader in(bytes);
    // Marks read as the pages kept at decode time, so a page decoded early shows the page count of
    // that moment.
    const QString pageCount = QString::number(size());
    PreparedPage page;
    page.lines.resize(qsizetype(in.number()));
    for (PreparedLine &line : page.lines) {
        const double x = in.real();
        const double y = in.real();
        const double width = in.real();
        const double height = in.real();
        line.rect = QRectF(x, y, width, height);
        const quint8 flags = in.byte();
        line.ruleAbove = flags & RuleAbove;
        line.ruleBelow = flags & RuleBelow;
        line.cells.resize(qsizetype(in.number()));
        double top = 0;
        double cellHeight = 0;
        for (PreparedCell &cell : line.cells) {
            const Style &style = m_styles[qsizetype(in.number())];
            const auto &[left, cellWidth] = m_columns[qsizetype(in.number())];
            const quint8 cellFlags = in.byte();
            // Without the flag, the cell keeps the top and height of the cell before it.
            if (cellFlags & NewRow) {
                top = in.real();
                cellHeight = in.real();
            }
            cell.rect = QRectF(left, top, cellWidth, cellHeight);
            cell.text = in.text();
            if (cellFlags & HoldsPageCount)
                cell.text.replace(pageCountMark, pageCount);
            cell.font = style.font;
            cell.align = style.align;
            cell.barcode = style.barcode;
            cell.textHeight = style.textHeight;
        }
    }
    return page;
}

const PreparedPage &PreparedPages::operator[](qsizetype page) const
{
    for (const Decoded &decoded : m_decoded) {
        // A cached page only counts if it was decoded at the current page count, since its marks
        // already hold that number.
        if (decoded.page == page && decoded.pageCount == size())
            return decoded.content;
    }
    // Overwrites the oldest of the four slots, which is why a reference returned earlier lasts
    // only until a few other pages are read.
    Decoded &slot = m_decoded[m_nextDecoded];
    m_nextDecoded = (m_nextDecoded + 1) % m_decoded.size();
    slot.content = decode(m_pages.at(page));
    slot.page = page;
    slot.pageCount = size();
    return slot.content;
}

qsizetype PreparedPages::bytes() const
{
    // An estimate: the list's own entries plus each page's allocation.
    qsizetype total = m_pages.size() * qsizetype(sizeof(QByteArray));
    for (const QByteArray &page : m_pages)
        total += page.capacity() + 16; // the shared block's header
    return total;
}
