#pragma once

#include "Schema.h"

// The table definitions, one function per subsystem that writes the tables.
std::vector<Table> coreTables();
std::vector<Table> salesTables();
std::vector<Table> masterTables();
std::vector<Table> purchasingTables();
std::vector<Table> stockTables();
std::vector<Table> reportTables();
