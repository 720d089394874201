#pragma once

#include "SaleLine.h"

#include <QStringList>

// Columns of the cart grid.
enum SaleColumn {
    ColNo,
    ColCode,
    ColName,
    ColStatus,
    ColQuantity,
    ColUnit,
    ColPrice,
    ColDiscount,
    ColDiscountTotal,
    ColDiscountPercent,
    ColVat,
    ColTotal,
    ColLevel,
    ColStartStock,
    ColContents,
    ColBaseUnit,
    ColWeight,
    ColNote,
    ColSource,
    SaleColumnCount
};

// The grid's titles: "NO.", "Kode Barang", ... "T/G".
QStringList saleColumnTitles();
// The texts a row shows: amounts "#,##0", quantities and contents as short decimals.
QStringList saleLineTexts(const SaleLine &line, int number);
