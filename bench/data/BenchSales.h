#pragma once

#include "SaleSave.h"

// A walk-in customer's sale of the lines, dated now and paid in full in cash.
SaleDocument walkInCashSale(const QList<SaleLine> &lines);
