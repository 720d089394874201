#pragma once

#include <QStringList>

#include <functional>

class Database;

// How far a fit is: done of total, the rows of the tables whose rows are kept, each counted
// once copied and once more for each index made over them.
using FitFigure = std::function<void(qint64 done, qint64 total)>;

// Gives the tables whose rows are made again from others (the sales summary's) the layout the
// schema declares, with its indexes. A missing table is created. One that lacks only its
// auto-increment key gets it, its rows kept and each given a fresh id: under MySQL by one
// ALTER TABLE, under SQLite in one transaction that copies them into the table made anew; a
// kill at any point leaves the table as it was or whole in its new layout, and the next call
// fits what is left. One that lacks any other column is made again, empty, for its rows to be
// made again. `told` hears 0 of the total before the first table whose rows are kept, then
// the figure after each part (a share of rows copied, an index made, a table given its key);
// a throw there stops the fit as a kill would.
void fitRemadeTables(Database &db, const QStringList &tables, const FitFigure &told = {});
