#pragma once

#include "MasterTable.h"

// tpegawai as the employees window keeps it; a new code follows to the payroll lines.
const MasterTable &employeeTable();
