#pragma once

#include "ReportViews.h"

// The pages of the transfer report: the sales report's "DETIL" and "GLOBAL" over the
// transfer tables, without sales person and returns.
DetailViewPlan transferDetailPlan();
GlobalViewPlan transferGlobalPlan();
