#pragma once

#include "Money.h"

#include <QDate>
#include <QString>

class Database;

// The question before the correction.
QString costCorrectionQuestion(const QString &code, Money cost, const QDate &from, const QDate &to);

// Rewrites the cost of the item in every sales line of the sales dated from..to (whole
// days) as cost times the line unit's content, in one transaction; totals, stock and the
// item's own cost stay. Local only. False, with nothing written, when no sale is dated in
// the period.
bool correctSalesCost(Database &db, const QString &code, Money cost, const QDate &from,
                      const QDate &to);
