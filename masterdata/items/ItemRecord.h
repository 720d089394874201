#pragma once

#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

class Database;

// One row of tm_barang. Price level n (1..5) sells unit[n-1] holding contents[n-1] base
// units at price[n-1]; level 1 is the base unit.
struct ItemRecord {
    QString kodebrg;
    QString namabrg;
    QString kategori;
    QString subkat;
    Money hargabeli;
    Money ht;
    Money stokakhir;
    Money sg;
    std::array<QString, 5> satuan;  // satuan, satuan2 .. satuan5
    std::array<Money, 5> hargajual; // hargajual, hargajual2 .. hargajual5
    std::array<Money, 5> isi;       // 1, isi2 .. isi5
    std::array<Money, 5> syarat;    // 0, s2 .. s5: quantity from which level n applies
    int sj = 0;                     // 0 the cashier picks the level, 1 it follows the quantity
    Money diskon;
    Money stokmin;
    QString kodemaster;
    Money pecahan;
    QString pkp;
    QString stsjual;
    QDateTime tgledit;
    QDate expired;
    Money idbrg; // weight of one base unit in grams
    QString keterangan;
    QString gambar;
    std::array<Money, 5> hg; // hg1 .. hg5

    // Stock in the shop: the total less the warehouse part (negative when sg exceeds it).
    Money shopStock() const { return stokakhir - sg; }
};

// The item whose code is kodebrg in any letter case, or nothing.
std::optional<ItemRecord> readItem(Database &db, const QString &kodebrg);

// The item a scanned or typed code stands for, in one indexed statement: the item of an
// extra barcode or serial number (tbarcode) first, otherwise the item of that code; codes
// compare without regard to letter case. Nothing when the code is neither.
std::optional<ItemRecord> resolveItemCode(Database &db, const QString &code);

// The item code of a serial number that came in with a purchase, in any letter case; empty
// when the code is no such serial.
QString purchasedSerialItem(Database &db, const QString &code);
