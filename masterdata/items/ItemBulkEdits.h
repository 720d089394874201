#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The edits of the items list's popup that change columns of tm_barang directly. Each runs
// in one transaction with the central copies it queues, as a save (SaveRun.h): the counter row
// first, as the items' rows are ones a till's sale locks too. Central statements address the
// branch's own rows only (its prefixed item codes, or its kodecabang).

// A flag column and the value an entry writes into it.
struct ItemFlag {
    QString column;
    QVariant value;
    // Only the tax flag is copied to the central database.
    bool copiedCentrally = false;
};
ItemFlag saleStatusFlag(bool promo);        // stsjual "Promo" or "Standar"
ItemFlag sellingSystemFlag(bool automatic); // sj 1 (level by quantity) or 0 (manual)
ItemFlag vatFlag(bool taxed);               // pkp "YA" or "TIDAK"

void setItemFlag(Database &db, const ItemFlag &flag, const QString &code);
// Every item of the category; an empty category means the items without one.
void setCategoryFlag(Database &db, const ItemFlag &flag, const QString &category);
// How many items setAllItemsFlag changes: those that hold another value or none.
int itemsToChange(Database &db, const ItemFlag &flag);
// Every item of the table, also those the list's filter hides.
void setAllItemsFlag(Database &db, const ItemFlag &flag);

// Active for ten years from today, or expired today.
enum class ItemLife { Active, Expired };
QDate lifeEnd(ItemLife life);
// The current item, locally only.
void setItemLife(Database &db, const QString &code, ItemLife life);
// The ticked items, each with its central copy.
void setItemsLife(Database &db, const QStringList &codes, ItemLife life);

// The ticked items with their extra barcodes and serial numbers; their transaction lines stay.
void deleteItems(Database &db, const QStringList &codes);

// Queues the item's stored stock and cost for the central database; nothing while the
// station is not online. False when the code is no item.
bool pushItemToCentre(Database &db, const QString &code);
