#pragma once

#include "Database.h"
#include "Money.h"
#include "ReportFilters.h"
#include "SaveGridToXls.h"

#include <QDate>

// The daily sales of a period, each day's bar as a share of the best day.
struct ChartDay {
    QDate day;
    Money total;
    int percent = 0; // 0 to 100, rounded half to even; 0 when no day sold anything
};

// One entry per day with sales, in day order; replaced and cancelled sales do not count.
QList<ChartDay> salesChartDays(Database &db, const ReportPeriod &period);
// Each day's share of the largest total.
void setChartPercents(QList<ChartDay> &days);
// The chart's grid: the titles "No.", "Tanggal", "Omset", "Prosentase", "Grafik", then one
// row per day; the "Grafik" column holds no text.
GridCells salesChartCells(const QList<ChartDay> &days);
