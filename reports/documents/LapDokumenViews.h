#pragma once

#include "ReportViews.h"

// The line lists of purchase returns, sales returns, disposals and stock counts.
DetailViewPlan purchaseReturnPlan();
DetailViewPlan saleReturnPlan();
DetailViewPlan disposalPlan();
DetailViewPlan stockCountPlan();

// The stock count differences summed per item in a period.
class StockCountGlobalView {
public:
    enum Line { Period = 1 };

    StockCountGlobalView();
    static QList<GridColumn> columns();
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }

private:
    QueryLines m_lines;
};
