#pragma once

#include "ItemRecord.h"

class Database;

// The writes of the items window. Each runs in one transaction with the central copies it
// queues, so a failure leaves neither the local change nor its copies behind; it runs as a save
// (SaveRun.h), the counter row first, as the item's row is one a till's sale locks too.

// A new item with no stock.
void insertItem(Database &db, const ItemRecord &item);
// The item stored under oldCode takes the values of item. A new code is carried to every
// table that refers to the item, here and in the central copies; an update that keeps the
// code queues only the item's own row.
void updateItem(Database &db, const ItemRecord &item, const QString &oldCode);
// The item and its extra barcodes and serial numbers.
void deleteItem(Database &db, const QString &code);
