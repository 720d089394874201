#pragma once

#include "ItemRecord.h"

#include <QStringList>

#include <optional>

class Database;

// The item messages "tb" (a new item: 27 fields after the kind) and "eb" (a changed item:
// the same 27, then the code of the item to change), applied through the items window's
// writes, each in one transaction with its central copies.

// The 27 item fields over the base record; nothing when a field is missing or a number is
// not one ("." as decimal point, an empty number counts as 0).
std::optional<ItemRecord> itemFromMessage(const QStringList &fields, ItemRecord base = {});

// Write the item, or throw StoreMessageRefused: a new item whose code is already an item,
// barcode or serial, or a changed item that does not exist (or would take another's code).
void applyNewItemMessage(Database &db, const QStringList &fields);
void applyChangedItemMessage(Database &db, const QStringList &fields);
