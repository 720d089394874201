#pragma once

#include "Money.h"

#include <QString>
#include <QStringList>

#include <optional>

struct StockContext;

// Moves between the shop and the warehouse part of an item's stock; the total stays.
enum class MoveDirection {
    WarehouseToShop, // "Dari Gudang Ke Toko": the warehouse part shrinks
    ShopToWarehouse, // "Dari Toko Ke Gudang": the warehouse part grows
};

// The directions as the move dialog offers them, in this order.
QStringList moveDirectionTexts();
QString moveDirectionText(MoveDirection direction);

// "Jumlah max <stock>!" when the amount exceeds the side it comes from; nothing otherwise.
std::optional<QString> moveRefusal(MoveDirection direction, Money amount, Money shop,
                                   Money warehouse);

// Logs the move in tdatapindah and shifts the item's warehouse part, in one transaction,
// against the stock read with a lock. Local only: the warehouse part is the branch's own.
// Throws DocumentRefused for an amount not above 0, beyond the source side, or an unknown
// item.
void moveStockPlace(const StockContext &ctx, const QString &code, MoveDirection direction,
                    Money amount);
