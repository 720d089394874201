#pragma once

#include "ReportFilters.h"
#include "SqlGridModel.h"

// The turnover of a period per sales person and per payment method.

// One row per sales person of the sold-to members (members without one share a row with an
// empty code), summing every sale of the period, reversals included.
class SalesTurnoverView {
public:
    enum Line { PaymentType = 1, Period };

    SalesTurnoverView();
    static QList<GridColumn> columns();
    // "Semua", "Lunas" or "Tempo".
    void setPaymentType(const QString &text);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }

private:
    QueryLines m_lines;
};

// The payments of the period's sales summed per method, for one user or all.
class PaymentMethodView {
public:
    enum Line { User = 1, Period };

    PaymentMethodView();
    static QList<GridColumn> columns();
    void setUser(const QString &text);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }

private:
    QueryLines m_lines;
};

// The payment lines saved in the period, from its first day's start to its last day's end,
// whoever saved the sale.
class PaymentLinesView {
public:
    enum Line { Period = 1 };

    PaymentLinesView();
    static QList<GridColumn> columns();
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }

private:
    QueryLines m_lines;
};
