#pragma once

#include "ReportViews.h"

// The pages of the sales report.
DetailViewPlan salesDetailPlan();
GlobalViewPlan salesGlobalPlan();

// "PER NOTA": one row per sale with the part of its lines from taxable items ("BKP",
// `pkp` "YA") and from those marked "TIDAK" ("BTKP"); "JUMLAH" is the sale's own total.
class SalesPerNotaView {
public:
    enum Line { Period = 1, Group = 2 };

    SalesPerNotaView();
    static QList<GridColumn> columns();

    void setPeriod(const ReportPeriod &period, const Dialect &dialect);

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The view a batch of `rows` sales at a time, once a period is set.
    std::optional<BatchedQuery> batches(const Dialect &dialect, int rows = FirstScreenRows) const;
    // The number of sales the view shows and their total.
    struct Totals {
        int rows = 0;
        Money total;
    };
    Totals totals(Database &db) const;

private:
    QueryLines m_lines;
    bool m_hasPeriod = false;
};
