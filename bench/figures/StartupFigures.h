#pragma once

#include "Database.h"
#include "Timing.h"

#include <optional>

// What one start-up took in a process of its own: its time and the growth of resident memory.
struct StartupRun {
    double us = 0;
    double kb = 0;
};

// The child's side of `--startup FOLDER`: starts up against the folder's database and prints
// its time in microseconds and the growth of resident memory in kB; 0 when the database is
// ready.
int measureStartup(const QString &folder);
// Runs the program with `--startup` in a child process against the database, as the station
// of the branch code (none: a station without one); nothing when the child failed.
std::optional<StartupRun> startupInChild(const ConnectionSettings &settings,
                                         const QString &branchCode = {});
// The start-up of the catalogue beside that of an empty database, time and memory.
void startupFigure(const ConnectionSettings &catalogue,
                   const ConnectionSettings &empty, FigureTable &table);
