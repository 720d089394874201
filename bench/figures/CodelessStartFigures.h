#pragma once

#include "BenchData.h"
#include "Database.h"
#include "Timing.h"

// A start of a station with a branch code after a station without one saved a day's sales and
// purchases (their lines without a central key), beside the same start without those saves.
// The year's lines are keyed once first, as a station with a code keeps them. The day's
// documents are taken out again afterwards.
void codelessStartFigures(const ConnectionSettings &catalogue,
                          const CatalogueSize &size, FigureTable &table);
