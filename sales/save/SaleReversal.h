#pragma once

#include "DocumentVersion.h"
#include "StockPosting.h"

#include <optional>

// Saved sales are never changed in place but for their status word: an edit or a cancel
// marks the old header and writes a reversal with the amounts and quantities negated.

// Marks the sale with the status ("Diedit" or "Dibatalkan") only when it is still a current
// version and writes its reversal under a new number with that status: its payment rows go,
// its own member gets the deposit it paid with back and loses the points it earned and the
// change it kept as deposit (with history rows), its lines' stock goes back to the shop or
// warehouse it came from, its serial numbers are free again. Refused (DocumentRefused)
// when the sale is missing, already replaced or cancelled, or has credit payments, and an
// edit when a line was returned. Joins
// the caller's transaction; returns the reversal's number.
qint64 reverseSale(const StockContext &ctx, qint64 number, const QString &status);

// Cancels a saved sale in one transaction; returns the reversal's number.
qint64 cancelSale(const StockContext &ctx, qint64 number);

// Why the sale cannot be opened for an edit (gone, replaced, cancelled, returned in part,
// credit payments), or nothing.
std::optional<QString> editRefusal(Database &db, qint64 number);
