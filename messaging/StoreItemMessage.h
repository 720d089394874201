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

// True when written; a new item whose code or barcode is known, or a changed item that does
// not exist, is not applied.
bool applyNewItemMessage(Database &db, const QStringList &fields);
bool applyChangedItemMessage(Database &db, const QStringList &fields);
