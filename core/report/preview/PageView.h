#pragma once

#include "PreparedReport.h"

#include <QWidget>

// Shows one page of a prepared report as paper on the screen, at a zoom factor,
// optionally with one cell marked (a find result).
class PageView final : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Marks a cell as (line, cell) of the shown page; (-1, -1) clears it.
    void setMark(int line, int cell);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double dotsPerMm() const;

    const PreparedReport *m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1;
    int m_markLine = -1;
    int m_markCell = -1;
};
