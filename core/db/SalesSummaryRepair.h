#pragma once

#include "Database.h"

#include <QDate>
#include <QList>

// Whether a statement's text names a sales table (`tjual_m` or `tjual_d`, any letter case,
// quoted or not): one that may change what the sales summary sums.
bool namesSalesTables(const QString &sql);

// Compares the sales summary and its day totals with what a rebuild would make, by plain
// reads, and renews the days that differ; returns those days. Sales lines without a day are
// summed on no day and left as they are.
QList<QDate> repairSalesSummary(Database &db);
