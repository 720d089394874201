#pragma once

#include "Money.h"
#include "ReportData.h"
#include "XlsxExport.h"

#include <optional>

class QWidget;
class SqlGridModel;

// What the items window prints, designs and exports: every row of its grid's query as it is
// filtered and sorted, read anew, not the page the grid holds. A user who may not see the cost gets
// no cost: the export leaves the cost columns out, the printout leaves their values and the total
// empty.
namespace CetakDataBarang {

inline const QString TemplateName = QStringLiteral("CetakDataBarang");
// The grid's total: the value of its stock at cost.
inline const QString StockValue = QStringLiteral("sum(hargabeli * stokakhir)");

// Both are read and made beside the window holding `from`, how far shown with "Batal"
// (makeFromRowsBeside); nothing when the user stopped it or the read failed.
// The source "barang" with every field of the grid query, the variables "judul",
// "perusahaan" and "totalnilai" (the value of the stock at cost).
std::optional<ReportData> reportData(QWidget *from, const SqlGridModel &grid, bool showCost);

// The sheet of "Export To Excel": title "Data Barang", the grid's columns after the check
// column, each value the plain text of its field.
std::optional<GridSheet> sheet(QWidget *from, const SqlGridModel &grid, bool showCost);

// The value of the stock at cost of the grid's rows, summed by the database with its count.
Money stockValue(const SqlGridModel &grid);

} // namespace CetakDataBarang
