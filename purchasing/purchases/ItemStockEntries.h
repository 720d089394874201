#pragma once

class TFDataBarang;

// Adds the stock entries to the items window's popup: a quick stock count, a paid purchase,
// a disposal, a shop/warehouse move and its history, and a stock-in with serial numbers.
// They act on the list's current item; each posting follows the right of its document's
// ribbon button, the move the right to edit item stock.
void addItemStockEntries(TFDataBarang &window);
