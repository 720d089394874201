#pragma once

#include <QString>

// What a credit sale still owes, as an SQL expression over the sale header `alias`: its
// value with shipping, donation and fine, less what was paid in money (`nilaibayar`) and
// from the member's deposit (`nilaisaldo`, counted once), never below 0. Every figure of
// an open receivable (the member's balance, the receivables report, credit payments) is
// this one.
QString saleStillOwedSql(const QString &alias);
