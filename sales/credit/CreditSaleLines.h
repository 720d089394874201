#pragma once

#include "SqlGridModel.h"

// The lines of a credit sale as the collection windows list them, each in its own unit.
QList<GridColumn> creditSaleLineColumns();
void openCreditSaleLines(SqlGridModel &model, Database &db, qint64 number);
