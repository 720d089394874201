#pragma once

#include "MasterTable.h"

// tsupplier as the suppliers window and the supplier picker keep it.
const MasterTable &supplierTable();
