#pragma once

#include "MasterTable.h"

#include <optional>

class Database;

// tsales as the sales staff window keeps it; a new code is carried to the members.
const MasterTable &salesTable();

// Why a salesperson cannot be deleted: members still name the code. Nothing when none does.
std::optional<QString> salesDeleteRefusal(Database &db, const QString &code, const QString &name);
