/*
 * Supplies the cart grid's nineteen column titles and the texts of each row, both in SaleColumn
 * order. The status and base-unit columns have no title.
 */
#include "SaleLineText.h"

#include "SalePricing.h"

QStringList saleColumnTitles()
{
    return {u"NO."_qs,    u"Kode Barang"_qs, u"Nama Barang"_qs, QString(),       u"Jumlah"_qs,
            u"Satuan"_qs, u"Harga"_qs,       u"Disc (Rp)"_qs,   u"Ttl Disc"_qs,  u"Disc(%)"_qs,
            u"PPN"_qs,    u"Total"_qs,       u"Kategori"_qs,    u"Stok Awal"_qs, u"ISI@"_qs,
            QString(),    u"Berat"_qs,       u"Keterangan"_qs,  u"T/G"_qs};
}

QStringList saleLineTexts(const SaleLine &line, int number)
{
    // Amounts use toDisplay, while quantities, VAT, stock and contents use quantityText. The
    // base-unit column shows the item's first unit, and the Berat column is filled from
    // item.idbrg.
    return {QString::number(number),
            line.code(),
            line.item.namabrg,
            line.item.stsjual,
            quantityText(line.quantity),
            line.unit,
            line.price.toDisplay(),
            line.discountPerUnit.toDisplay(),
            line.discountTotal.toDisplay(),
            QString::number(line.discountPercent),
            quantityText(line.vatPercent),
            line.total.toDisplay(),
            levelName(line.level),
            quantityText(line.startStock),
            quantityText(line.contents),
            line.item.satuan[0],
            quantityText(line.item.idbrg),
            line.note,
            QString(line.source)};
}
