/*
 * Fills a report template with data and breaks it into pages measured in millimetres. Layouter
 * measures every band line with fonts sized on a 1200-dpi reference image, then places bands down
 * the current page, starting a new one when a band or line would pass m_bottom, the top of the
 * page footer. run drives one pass: page header and any repeated data header on each page, title,
 * each data band's header, rows and footer, then summary, with the page footer added as each page
 * is finished; label sheets go through placeLabels instead. layoutReport checks the paper, then
 * runs once, or twice when the page count is formatted.
 */
#include "ReportLayout.h"

#include "FieldEvaluator.h"
#include "ReportError.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <unordered_map>

namespace {

// At 1200 dots per inch one dot is 25.4 / 1200 ≈ 0.0212 mm, the toMm factor measurements are
// converted by.
constexpr double referenceDpi = 1200;
constexpr double linePadding = 0.4; // millimetres above and below a line's text

// Text is measured on a fine-grained device so the layout holds on paper and in PDF.
const QImage &referenceDevice()
{
    // Built on first use and kept; only its resolution matters to the metrics, so one monochrome
    // pixel is enough.
    static const QImage image = [] {
        QImage result(1, 1, QImage::Format_Mono);
        // 1200 / 0.0254 ≈ 47244 dots per metre after rounding.
        const int dotsPerMeter = qRound(referenceDpi / 0.0254);
        result.setDotsPerMeterX(dotsPerMeter);
        result.setDotsPerMeterY(dotsPerMeter);
        return result;
    }();
    return image;
}

class Layouter {
public:
    Layouter(const ReportTemplate &report, const ReportData &data, const FieldEvaluator &fields,
             const LayoutProgress &progress, qsizetype passes)
        : m_report(report), m_data(data), m_fields(fields), m_left(report.page.marginLeft),
          m_right(report.page.width - report.page.marginRight), m_progress(progress),
          m_passes(passes)
    {
        qsizetype bodyLines = 0;
        for (const ReportBand &band : report.bands) {
            const qsizetype rows =
                band.kind == BandKind::Data ? m_data.source(band.source)->expectedRows() : 1;
            if (band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter)
                bodyLines += rows * band.lines.size();
        }
        // Every page but the last holds a line of the body, so the count has at most the
        // digits of this; a count still to come is measured that wide, so nothing overlaps.
        // Rows still being read count as many as their reader expects.
        m_pageCountRoom = QString(QString::number(bodyLines + 1).size(), u'9');
    }

    // Hands each finished page to onPage; returns how many there are.
    int run(int pageCount, const PageSink &onPage)
    {
        // run may be called again on the same Layouter, so per-pass state is reset here;
        // m_doneRows is not, so progress keeps counting through the second pass, matching
        // totalRows' multiplication by m_passes.
        m_pageCount = pageCount;
        m_onPage = &onPage;
        m_started = 0;
        if (m_report.labels.isSet()) {
            placeLabels();
            return m_started;
        }
        const ReportBand *pageFooter = band(BandKind::PageFooter);
        // The page footer is measured with an empty scope, so the same bottom holds on every page.
        m_bottom = m_report.page.height - m_report.page.marginBottom
                   - (pageFooter ? measure(*pageFooter, {}).height : 0);
        startPage();
        if (const ReportBand *title = band(BandKind::Title))
            place(*title, scope());
        for (const ReportBand &data : m_report.bands) {
            if (data.kind == BandKind::Data)
                placeRows(data);
        }
        if (const ReportBand *summary = band(BandKind::Summary))
            place(*summary, scope());
        finishPage();
        return m_started;
    }

private:
    struct Measured {
        QList<PreparedLine> lines; // positioned from 0
        double height = 0;
    };

    // First band of the kind whose source matches ignoring case; the default empty source matches
    // bands with no source.
    const ReportBand *band(BandKind kind, const QString &source = {}) const
    {
        for (const ReportBand &candidate : m_report.bands) {
            if (candidate.kind == kind
                && candidate.source.compare(source, Qt::CaseInsensitive) == 0)
                return &candidate;
        }
        return nullptr;
    }

    BandScope scope(const QString &source = {}, int row = -1) const
    {
        // The page is m_started, the one being filled, and the count is this pass's pageCount.
        return {source, row, m_started, m_pageCount};
    }

    QFont fontFor(const ReportField &field) const
    {
        // An empty family or a size of 0 or less falls back to the template's.
        QFont font(field.fontFamily.isEmpty() ? m_report.fontFamily : field.fontFamily);
        font.setPointSizeF(field.fontSize > 0 ? field.fontSize : m_report.fontSize);
        font.setBold(field.bold);
        font.setItalic(field.italic);
        // Without hinting, glyph widths scale with resolution instead of being fitted to the
        // reference device's pixels.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    struct FieldFont {
        QFont font;
        QFontMetricsF metrics;
        // Heights of the texts measured at one width: shaping text is most of a layout's
        // time, and a month's cells repeat their dates, codes and amounts.
        mutable double measuredWidth = -1;
        mutable QHash<QString, double> heights = {};

        // Keeps heights for one width only: another width, or 50,000 kept texts, empties the
        // cache. A height is the wrapped text's bounding height, never less than one line.
        double height(const QString &text, double width) const
        {
            constexpr qsizetype Kept = 50'000;
            if (width != measuredWidth || heights.size() >= Kept) {
                heights.clear();
                measuredWidth = width;
            }
            auto found = heights.constFind(text);
            if (found == heights.cend()) {
                const QRectF bounds =
                    metrics.boundingRect(QRectF(0, 0, width, 1e9), int(Qt::TextWordWrap), text);
                found = heights.insert(text, std::max(bounds.height(), metrics.height()));
            }
            return *found;
        }
    };

    // One font per field, shared by all its cells: a month's pages hold millions of cells.
    const FieldFont &fontOf(const ReportField &field) const
    {
        // Keyed by the field's address, which stays put since m_report is held by reference for
        // the Layouter's life.
        auto found = m_fonts.find(&field);
        if (found == m_fonts.end()) {
            const QFont font = fontFor(field);
            found = m_fonts.emplace(&field, FieldFont{font, QFontMetricsF(font, &referenceDevice())})
                        .first;
        }
        return found->second;
    }

    PreparedLine measureLine(const ReportLine &line, const BandScope &where) const
    {
        const double left = m_left;
        const double right = m_right;
        PreparedLine prepared;
        prepared.ruleAbove = line.ruleAbove;
        prepared.ruleBelow = line.ruleBelow;
        double x = left;
        double height = 0;
        for (const ReportField &field : line.fields) {
            // A width of 0 or less takes the rest of the line from x to the right edge, or 0 when
            // x is already past it.
            const double width = field.width > 0 ? field.width : std::max(0.0, right - x);
            const FieldFont &font = fontOf(field);
            PreparedCell cell{QRectF(x, 0, width, 0), m_fields.text(field, where), font.font,
                              field.align, {}, 0};
            const QFontMetricsF &metrics = font.metrics;
            const double toMm = 25.4 / referenceDpi;
            // Room for text in reference dots, at least 1: a 20 mm cell gives (20 − 1) / 0.0212 ≈
            // 898 dots.
            const double textWidth = std::max(1.0, (width - 2 * cellPadding) / toMm);
            // A plain page-count mark is measured as the nines of m_pageCountRoom, the widest
            // number it can become.
            const QString measured =
                cell.text.contains(pageCountMark)
                    ? QString(cell.text).replace(pageCountMark, m_pageCountRoom)
                    : cell.text;
            double cellHeight = font.height(measured, textWidth) * toMm;
            if (!field.barcode.isEmpty()) {
                cell.barcode = field.barcode;
                cell.textHeight = field.barcodeText ? metrics.height() * toMm : 0;
                // A barcode cell is as tall as its bars plus one text line under them, whatever
                // height its text would wrap to.
                cellHeight = field.barHeight + cell.textHeight;
            }
            height = std::max(height, cellHeight);
            prepared.cells << cell;
            x += width;
        }
        if (line.fields.isEmpty()) // an empty line is a gap of the report font's height
            height = QFontMetricsF(fontFor({}), &referenceDevice()).height() * 25.4 / referenceDpi;
        // 0.4 mm above and below: a 4.2 mm text line becomes 5.0 mm.
        height += 2 * linePadding;
        prepared.rect = QRectF(left, 0, right - left, height);
        // Every cell takes the line's full height less padding, so all cells in a line are as tall
        // as the tallest.
        for (PreparedCell &cell : prepared.cells)
            cell.rect =
                QRectF(cell.rect.x(), linePadding, cell.rect.width(), height - 2 * linePadding);
        return prepared;
    }

    Measured measure(const ReportBand &band, const BandScope &where) const
    {
        Measured result;
        for (const ReportLine &line : band.lines) {
            PreparedLine prepared = measureLine(line, where);
            // Lines are stacked from 0 within the band; append later moves them to the page
            // position.
            prepared.rect.moveTop(result.height);
            for (PreparedCell &cell : prepared.cells)
                cell.rect.translate(0, result.height);
            result.height += prepared.rect.height();
            result.lines << prepared;
        }
        return result;
    }

    void append(const PreparedLine &line, double top)
    {
        PreparedLine placed = line;
        placed.rect.translate(0, top);
        for (PreparedCell &cell : placed.cells)
            cell.rect.translate(0, top);
        m_page.lines << placed;
    }

    void appendMeasured(const Measured &measured)
    {
        for (const PreparedLine &line : measured.lines)
            append(line, m_y);
        m_y += measured.height;
    }

    void startPage()
    {
        m_page = {};
        ++m_started;
        m_y = m_report.page.marginTop;
        if (const ReportBand *header = band(BandKind::PageHeader))
            appendMeasured(measure(*header, scope()));
        // The repeated data header is filled as for row 0 of its source.
        if (m_repeatedHeader)
            appendMeasured(measure(*m_repeatedHeader, scope(m_repeatedHeader->source, 0)));
        // Cleared so the first body band always lands on this page even when taller than the room,
        // which stops an endless run of new pages.
        m_bodyOnPage = false;
    }

    void finishPage()
    {
        if (const ReportBand *footer = band(BandKind::PageFooter)) {
            const double top = m_y;
            // The footer is drawn at m_bottom, and m_y is put back so the body position is not
            // moved.
            m_y = m_bottom;
            appendMeasured(measure(*footer, scope()));
            m_y = top;
        }
        (*m_onPage)(m_page);
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    void place(const ReportBand &band, const BandScope &where)
    {
        Measured measured = measure(band, where);
        // A band that does not fit moves whole to a new page, unless no body is on this page yet.
        if (m_y + measured.height > m_bottom && m_bodyOnPage) {
            newPage();
            // Page numbers in the band follow the page it lands on.
            BandScope moved = where;
            moved.page = m_started;
            // Measured again since page-number text on the new page may change the band's height.
            measured = measure(band, moved);
        }
        // A band taller than a whole page breaks between its lines.
        for (const PreparedLine &line : measured.lines) {
            if (m_y + line.rect.height() > m_bottom && m_bodyOnPage)
                newPage();
            // A measured line's top is its offset within the band, so it is subtracted to place
            // the line at m_y.
            append(line, m_y - line.rect.top());
            m_y += line.rect.height();
            m_bodyOnPage = true;
        }
    }

    void placeRows(const ReportBand &data)
    {
        const RowSource &rows = *m_data.source(data.source);
        const ReportBand *header = band(BandKind::Header, data.source);
        if (header) {
            // A header never stays behind alone at the foot of a page.
            double needed = measure(*header, scope(data.source, 0)).height;
            if (rows.hasRow(0))
                needed += measure(data, scope(data.source, 0)).height;
            if (m_y + needed > m_bottom && m_bodyOnPage)
                newPage();
            place(*header, scope(data.source, 0));
        }
        // Set after the header is placed, so startPage repeats it on each page its rows run onto,
        // but not on a break inside the header itself.
        m_repeatedHeader = header;
        // Rows still being read are laid out as they come.
        for (int row = 0; rows.hasRow(row); ++row) {
            place(data, scope(data.source, row));
            rowDone();
        }
        m_repeatedHeader = nullptr;
        if (const ReportBand *footer = band(BandKind::Footer, data.source))
            place(*footer, scope(data.source, int(rows.rowCount()) - 1));
    }

    void rowDone()
    {
        // Told every few rows: telling costs the window a repaint.
        constexpr qsizetype Every = 500;
        ++m_doneRows;
        if (!m_progress)
            return;
        const qsizetype total = totalRows();
        // With 1,234 rows it tells at 500, 1000 and 1234.
        const bool tell = m_doneRows % Every == 0 || m_doneRows == total;
        if (tell && !m_progress(m_doneRows, total))
            throw ReportCancelled();
    }

    // The data bands' rows over every pass, those still being read as many as expected.
    qsizetype totalRows() const
    {
        qsizetype rows = 0;
        for (const ReportBand &band : m_report.bands) {
            if (band.kind == BandKind::Data)
                rows += m_data.source(band.source)->expectedRows();
        }
        // Never below m_doneRows, so more rows than expected still leave done at most total.
        return std::max(rows * m_passes, m_doneRows);
    }

    // Each row of every data band fills the next label; what does not fit a label is cut.
    void placeLabels()
    {
        const LabelSheet &sheet = m_report.labels;
        // 3 columns by 8 rows hold 24 labels a page.
        const int perPage = sheet.columns * sheet.rows;
        int label = 0;
        for (const ReportBand &data : m_report.bands) {
            if (data.kind != BandKind::Data)
                continue;
            const RowSource &rows = *m_data.source(data.source);
            // rowDone in the increment runs once per label, after it is filled.
            for (int row = 0; rows.hasRow(row); ++row, ++label, rowDone()) {
                // Each full sheet is handed over before the next starts.
                if (label % perPage == 0) {
                    if (label > 0)
                        (*m_onPage)(m_page);
                    m_page = {};
                    ++m_started;
                }
                const int onPage = label % perPage;
                // Label 4 on 3 columns lands in column 1 of row 1, counting from 0.
                m_left = m_report.page.marginLeft
                         + (onPage % sheet.columns) * (sheet.width + sheet.horizontalGap);
                m_right = m_left + sheet.width;
                const double top = m_report.page.marginTop
                                   + (onPage / sheet.columns) * (sheet.height + sheet.verticalGap);
                for (const PreparedLine &line : measure(data, scope(data.source, row)).lines) {
                    // A line ending below the label, allowing 0.01 mm for rounding, ends the
                    // label; it and the lines after it are dropped.
                    if (line.rect.bottom() > sheet.height + 0.01)
                        break;
                    append(line, top);
                }
            }
        }
        // With no rows one empty page is still handed over, so the report always has a page.
        if (m_started == 0) {
            m_page = {};
            ++m_started;
        }
        (*m_onPage)(m_page);
    }

    const ReportTemplate &m_report;
    const ReportData &m_data;
    const FieldEvaluator &m_fields;
    // placeLabels moves these to each label's edges; for page layouts they stay at the margins.
    double m_left;  // where a line starts and ends: the margins, or the current label
    double m_right;
    const PageSink *m_onPage = nullptr;
    PreparedPage m_page; // the one being filled
    // Counts pages started this pass and so is also the current page's number.
    int m_started = 0;
    int m_pageCount = 1;
    double m_y = 0;
    double m_bottom = 0;
    // Whether a body band is already on this page; while false, a band is placed even when it does
    // not fit.
    bool m_bodyOnPage = false;
    const ReportBand *m_repeatedHeader = nullptr;
    // Mutable so the const measuring methods can fill the font cache.
    mutable std::unordered_map<const ReportField *, FieldFont> m_fonts;
    const LayoutProgress &m_progress;
    qsizetype m_passes;
    qsizetype m_doneRows = 0;
    QString m_pageCountRoom;
};

} // namespace

void layoutReport(const ReportTemplate &report, const ReportData &data, const QString &fileLabel,
                  const QLocale &locale, const LayoutProgress &progress, const PageSink &onPage)
{
    const PaperSetup &page = report.page;
    // Content under 10 mm wide or tall is refused before any measuring.
    if (page.contentWidth() < 10 || page.height - page.marginTop - page.marginBottom < 10) {
        throw ReportError(
            QStringLiteral("Ukuran kertas dan margin template %1 tidak sah.").arg(fileLabel));
    }
    const FieldEvaluator fields(report, data, fileLabel, locale);
    // Checked before any page is laid out, so errors are thrown before onPage hears of a page.
    fields.checkAll();
    const PageCountUse pageCountUse = fields.pageCountUse();
    // A formatted page count is known only after a first pass that keeps nothing; a plain one
    // is marked and filled in as the pages are read back.
    const bool twoPasses = pageCountUse == PageCountUse::Formatted;
    Layouter layouter(report, data, fields, progress, twoPasses ? 2 : 1);
    // Plain counts are marked for later filling; without a page count, 1 stands in and nothing
    // reads it.
    int pageCount = pageCountUse == PageCountUse::Plain ? UnknownPageCount : 1;
    if (twoPasses)
        pageCount = layouter.run(1, [](const PreparedPage &) {});
    layouter.run(pageCount, onPage);
}

PreparedReport prepareReport(const ReportTemplate &report, const ReportData &data,
                             const QString &fileLabel, const QLocale &locale,
                             const LayoutProgress &progress)
{
    PreparedReport prepared{QSizeF(report.page.width, report.page.height), {}};
    layoutReport(report, data, fileLabel, locale, progress,
                 [&prepared](const PreparedPage &page) { prepared.pages << page; });
    return prepared;
}
