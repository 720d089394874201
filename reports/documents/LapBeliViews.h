#pragma once

#include "ReportViews.h"

// The pages of the purchase report. A line's value is its cost per base unit times the
// quantity kept (bought less returned) in base units.
DetailViewPlan purchaseDetailPlan();
GlobalViewPlan purchaseGlobalPlan();
