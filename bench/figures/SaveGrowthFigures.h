#pragma once

#include "Dialect.h"

// A till's sale save and "Pending Records" on a new shop and again after 60,000 sales queued
// for a central database that is never reached, each beside its bare statements; the save
// also with four other stations' Pending Records timers running beside it. Makes its shop
// anew on every run.
int runSaveGrowthFigures(Protocol protocol);
