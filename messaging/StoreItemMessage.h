#pragma once

#include "ItemEntry.h"

#include <QStringList>

class Database;

// The item messages "tb" (a new item: 27 fields after the kind) and "eb" (a changed item:
// the same 27, then the code of the item to change), checked as the items window checks a
// save and written through its writes, each in one transaction with its central copies.

// The 27 item fields over the entry, numbers with "." as decimal point; throws
// StoreMessageRefused when a field is missing or the selling system is not 0 or 1.
ItemEntry entryFromMessage(const QStringList &fields, ItemEntry base = {});

// Write the item, or throw StoreMessageRefused with the items window's message (a field
// missing or not a number, a price below the cost, a code that is already an item,
// barcode or serial), or because a changed item does not exist.
void applyNewItemMessage(Database &db, const QStringList &fields);
void applyChangedItemMessage(Database &db, const QStringList &fields);
