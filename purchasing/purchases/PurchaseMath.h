#pragma once

#include "PurchaseLine.h"

// The arithmetic of a purchase, on values only.

// Document amounts to whole rupiah: an exact half goes toward zero.
Money roundAmount(Money amount);

// The cost of one base unit after the document discount and VAT, to four decimals.
// A line of no base units has no cost; callers refuse it first.
Money costPerBaseUnit(Money total, Money baseQuantity, const Percentages &percent);

// What is bought of one item: base units at a cost per base unit.
struct BoughtQuantity {
    Money baseQuantity;
    Money cost;
};

// The moving-average cost after buying: (value bought + old cost x stock) / (units bought +
// stock), the value rounded to four decimals before the division and the result after it.
// A negative stock or cost counts as 0; when nothing would be in stock afterwards the cost
// is that of the last purchase.
Money movingAverageCost(Money stock, Money oldCost, const QList<BoughtQuantity> &bought);

// The cost after an edit of a purchase: `stock` is the item's stock with the replaced
// version's goods already taken out, `cost` its cost now. The edit moves the cost by its
// difference only: (stock before the edit x cost + new value - replaced value) / stock after
// the edit, bounded by the lowest and highest of the cost, the replaced and new goods' costs
// and `costsPaid` (the other costs at which the item came in). An edit that buys the same
// leaves the cost as it is; with no stock after the edit the cost is the new version's last
// price, or stays when the edit no longer buys the item.
Money editedCost(Money stock, Money cost, const QList<BoughtQuantity> &replaced,
                 const QList<BoughtQuantity> &bought, const QList<Money> &costsPaid = {});

// Derives a line's total ("PEMBELIAN 2"), its cost per base unit and, unless it is typed,
// its new cost from the stock and cost it was entered with.
void recalcLine(PurchaseLine &line, const Percentages &percent, bool manualCost);

struct PurchaseTotals {
    Money gross;    // sum of the line totals
    Money discount; // whole rupiah
    Money vat;      // whole rupiah, on the gross less the discount
    Money net;
    Money quantity; // sum of the line quantities
};
// The gross is that of the lines and the adjustment an edit of a returned purchase keeps.
PurchaseTotals purchaseTotals(const QList<PurchaseLine> &lines, const Percentages &percent,
                              Money grossAdjustment = {});
// The discount, VAT and net amount of a gross amount (no quantity).
PurchaseTotals totalsOfGross(Money gross, const Percentages &percent);

// What is left of a purchase line after returns: its share of the line total for the
// quantity not returned, at the line's own price and to four decimals, so that its cost per
// base unit stays the line's own.
Money totalLeft(Money total, Money jumlah, Money direturn);

// What a save keeps of the amount paid: at least 0 and at most the net amount, or on an edit
// that net amount and what the supplier still owed back on the replaced version (a return
// after paying), so that no edit cuts that claim.
Money paidKept(Money paid, Money net, Money owedBack = {});

// The supplier's claim on a purchase: the net amount less what was paid, never below 0.
// The payment type, the paid amount stored and "Sisa" of the note all follow from it.
Money stillOwed(Money net, Money paid);
// The same over a stored purchase header `alias` (`ttl` less `nilaibayar`), as SQL.
QString purchaseStillOwedSql(const QString &alias);
// "Tempo" while something is owed, else "Lunas".
QString paymentTypeFor(Money net, Money paid);

// The cells whose value may make a line's cost fall below 0.
enum class CostCell { TotalNett, Price, NewCost };
// The refusal of the cell's value when it makes the line's cost fall below 0, or nothing: on
// "PEMBELIAN 1" a "Total Nett" of the other sign than "Jumlah" (a negative line with a negative
// total stays), on "PEMBELIAN 2" a "HARGA" below 0, and a typed new cost below 0.
std::optional<QString> negativeCostRefusal(const PurchaseLine &line, CostCell cell);

// The refusal of a document discount above 100 %, which makes every cost fall below 0, or
// nothing.
std::optional<QString> discountRefusal(Money discount);

// The refusal of an unsaveable purchase, or nothing: no supplier, no lines, a quantity 0, a
// discount above 100 %, a line whose cost would fall below 0.
std::optional<QString> purchaseRefusal(const PurchaseDocument &doc);
