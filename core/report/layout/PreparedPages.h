#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <utility>

// Stands in a cell's text for the report's page count, known only once the last page is laid
// out; a noncharacter, so no data holds it.
inline constexpr QChar pageCountMark{0xFDD0};

struct PreparedCell {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    QString barcode;          // symbology: the text is drawn as bars
    double textHeight = 0;    // millimetres under the bars for the readable text
};

struct PreparedLine {
    QRectF rect;
    QList<PreparedCell> cells;
    bool ruleAbove = false;
    bool ruleBelow = false;
};

struct PreparedPage {
    QList<PreparedLine> lines;
};

// The pages of a report. A month's report runs to thousands of pages of millions of
// cells, so each page is kept as bytes (its texts, its geometry, and its cells' fonts and
// columns as indexes into tables the pages share) and read back exactly when it is drawn,
// searched or written, its pageCountMark then reading as the number of pages kept: the
// pages so far while a report is still being laid out, its page count once it is whole.
// Copies share their bytes and may go to another thread.
class PreparedPages {
public:
    qsizetype size() const { return m_pages.size(); }
    bool isEmpty() const { return m_pages.isEmpty(); }
    void append(const PreparedPage &page);
    PreparedPages &operator<<(const PreparedPage &page)
    {
        append(page);
        return *this;
    }

    // The page read back; the reference holds until a few other pages are read.
    const PreparedPage &operator[](qsizetype page) const;
    // Bytes the kept pages take.
    qsizetype bytes() const;

    class const_iterator {
    public:
        const_iterator(const PreparedPages *pages, qsizetype at) : m_pages(pages), m_at(at) {}
        const PreparedPage &operator*() const { return (*m_pages)[m_at]; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        const PreparedPages *m_pages;
        qsizetype m_at;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Style {
        QFont font;
        Qt::Alignment align;
        QString barcode;
        double textHeight;
    };
    int styleOf(const PreparedCell &cell);
    int columnOf(double x, double width);
    PreparedPage decode(const QByteArray &bytes) const;

    QList<QByteArray> m_pages;
    QList<Style> m_styles;
    QList<std::pair<double, double>> m_columns; // a cell's left edge and width
    QHash<std::pair<double, double>, int> m_columnIndex;

    struct Decoded {
        qsizetype page = -1;
        qsizetype pageCount = 0; // what its marks read as
        PreparedPage content;
    };
    mutable std::array<Decoded, 4> m_decoded;
    mutable std::size_t m_nextDecoded = 0;
};
