/*
 * Describes and fills the grid of a credit sale's lines. The column list maps each heading to a
 * tjual_d field with its width and cell format. openCreditSaleLines loads the rows into the model,
 * so the field names listed must match those the query returns.
 */
#include "CreditSaleLines.h"

QList<GridColumn> creditSaleLineColumns()
{
    return {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
            {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 200},
            {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 70, CellFormat::Quantity},
            {QStringLiteral("Direturn"), QStringLiteral("direturn"), 70, CellFormat::Quantity},
            {QStringLiteral("Satuan"), QStringLiteral("sat"), 60},
            {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 90, CellFormat::Amount},
            {QStringLiteral("Disc (Rp)"), QStringLiteral("disc"), 80, CellFormat::Amount},
            {QStringLiteral("Disc (%)"), QStringLiteral("disk"), 60, CellFormat::Number},
            {QStringLiteral("PPN(%)"), QStringLiteral("ppn"), 60, CellFormat::Number},
            {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount},
            {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 150}};
}

void openCreditSaleLines(SqlGridModel &model, Database &db, qint64 number)
{
    // The left join keeps a line whose item code has no tm_barang row, with a null name. Ordering
    // by id keeps the lines as entered.
    model.open(db,
               QStringLiteral("select a.*,b.namabrg from tjual_d a left join tm_barang b on "
                              "a.kodebrg=b.kodebrg where a.nojual=:n order by a.id"),
               {{QStringLiteral(":n"), number}});
}
