#pragma once

#include "ItemRecord.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class Database;

// The edit panel of the items window as typed. Level n (1..5) of the price table is index
// n-1; the contents and threshold of level 1 are fixed and not kept here.
struct ItemEntry {
    QString kodebrg;
    QString namabrg;
    QString kategori;
    QString subkat;
    QString hargabeli;                // the cost, with the system's decimal separator
    std::array<QString, 5> hargajual; // grouped whole rupiah ("15,000"); the digits count
    std::array<QString, 5> satuan;
    std::array<QString, 5> isi;    // [0] unused; digits and "."
    std::array<QString, 5> syarat; // [0] unused; digits and "."
    QString diskon;                // grouped whole rupiah
    QString stokmin;
    QString pecahan;
    QString kodemaster;
    int sj = 1;
    QString idbrg; // weight in grams
    QString keterangan;
    QString gambar;
    QDate expired;
    bool pkp = false;
    bool jualRugi = false; // sold at a loss: the price checks are skipped
    // Every number written with "." as decimal point and without grouping, as a store
    // message carries them, instead of as this PC's edits show them.
    bool plainNumbers = false;
};

// What the save's checks decided: the item to write, or the message that refused it.
struct ItemCheck {
    std::optional<ItemRecord> item;
    QString refusal;
};

// The checks of a save, in order: a cost without digits becomes "0"; required edits;
// the pack item must exist; a new item's code and name must be free, a renamed item's new
// code must be free wherever the item is referenced; every number must read; unless sold
// at a loss, levels 2..5 priced exactly "0" get threshold "0" and no price may lie below
// the cost (per base unit). The entry keeps the cost and thresholds so changed, also when
// a later check refuses. editedCode is the item being updated, empty for a new one. The
// item returned holds code, name, category and sub-category in upper case. A new or
// changed code must not be another item's extra barcode or serial either.
ItemCheck checkItem(Database &db, ItemEntry &entry, const QString &editedCode);

// The refusal of a code that is the extra barcode or serial of an item other than ownCode:
// the scanner would always find that item, never this one. Nothing when the code is free.
std::optional<QString> barcodeClash(Database &db, const QString &code, const QString &ownCode);

// An item loaded into the edit panel, each value as its edit shows it.
ItemEntry entryOf(const ItemRecord &item);
