#pragma once

#include <QString>

#include <array>
#include <optional>

class Database;

// What the price check shows of a scanned item.
struct PriceCheckResult {
    QString code; // the item's own code, also for a scanned extra barcode
    QString name;
    std::array<QString, 3> levels; // "Rp 1,500 / PCS" for price levels 1 to 3
};

// The item a scanned code, extra barcode or serial number stands for; nothing for an
// unknown code.
std::optional<PriceCheckResult> checkPrice(Database &db, const QString &scanned);
