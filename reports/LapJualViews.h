#pragma once

#include "ReportViews.h"

// The pages of the sales report.
DetailViewPlan salesDetailPlan();
GlobalViewPlan salesGlobalPlan();

// "PER NOTA": one row per sale with the part of its lines from taxable items ("BKP",
// `pkp` "YA") and from those marked "TIDAK" ("BTKP"); "JUMLAH" is the sale's own total.
class SalesPerNotaView {
public:
    enum Line { Period = 1 };

    SalesPerNotaView();
    static QList<GridColumn> columns();

    void setPeriod(const ReportPeriod &period, const Dialect &dialect);

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    Money total(Database &db) const;

private:
    QueryLines m_lines;
};
