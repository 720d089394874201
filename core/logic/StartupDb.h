#pragma once

#include <QDate>

#include <functional>

class Database;
class WorkProgress;

// The database steps of start-up; each runs outside any transaction of the caller, and
// queues nothing for the central database. They run while other stations save.

// The steps of every start before the station takes its source id: what a database made by an
// older version lacks, and the lines' central keys under the station's branch code.
void upgradeOnStart(Database &db, const QString &branchCode, WorkProgress &progress);
// The steps after it: the summary tables, the indexes and their statistics, the counters
// renumbered, the sales summary made when empty (or finished where a fill or rebuild was cut
// short), the serials expired by today deleted.
// Both name each step to `progress` as it begins (a short Indonesian phrase, what start-up
// shows), and where a step knows how far it is (the lines' central keys, the sales summary
// made), tell it done of total.
void upkeepOnStart(Database &db, const QDate &today, WorkProgress &progress);
// Tests hold start-up at its steps to see what shows meanwhile: `hold` is called on the steps'
// thread as each step begins, with its name, and the step runs once it returns. Empty: none.
void holdStartupSteps(std::function<void(const QString &step)> hold);

// How far a step is, told as it goes: done of total (lines, days).
using StepFigure = std::function<void(qint64 done, qint64 total)>;
// ensureSalesSummary, telling how far a fill it makes is: the day each of its steps reached,
// of the days from the first of the sales and the summary to the last sale's, and all of them
// once it ended. Tells nothing when there was nothing to make.
void makeSalesSummaryOnStart(Database &db, const StepFigure &told);

// Under "mysql", creates the document counters table when it is missing.
void ensureCounterTable(Database &db);
// Creates the table of applied store messages an older database lacks (ensureIndexes then
// gives it its indexes).
void ensureAppliedMessagesTable(Database &db);
// Creates the sales summary's tables an older database lacks, with their indexes; gives those
// that lack only their id their ids, keeping their rows, and makes again, empty, those that
// lack another column (fitRemadeTables); start-up fills them afterwards (ensureSalesSummary).
// Tells how far the rows kept are (a busy year's take seconds).
void ensureSummaryTable(Database &db, const StepFigure &told = {});
// Gives the tables present every index the schema declares for them; an older database
// gains the indexes added since it was made.
void ensureIndexes(Database &db);
// Under "sqlite-3", gathers the planner's statistics when an index has none (a new or
// restored file, an index added since): the reports' plans depend on them.
void ensureStatistics(Database &db);
// Gathers the planner's statistics of every table, as after a bulk import.
void analyzeTables(Database &db);
// Adds to a database made by an older version the queue's "already sent" column and
// the table of rows the central database refused.
void ensureQueueTables(Database &db);
// Adds the counter columns that a database made by an older version lacks.
void ensureCounterColumns(Database &db);
// Adds the collection id that the credit payments, their payment lines and discount
// expenses of a database made by an older version lack.
void ensureCollectionColumns(Database &db);
// Adds the access rights that a database made by an older version lacks, granted to the
// levels 2 to 5 that hold a right it was carved from (level 1 holds every right).
void ensureAccessRights(Database &db);
// Adds the shop/warehouse flag of sale and parked-sale lines to an older database.
void ensureSaleLineColumns(Database &db);
// Adds the transfer holding a serial (tbarcode.nopindah) to an older database, where
// transfers wrote their number into the sale's column, and moves those numbers over.
void ensureSerialHolderColumn(Database &db);
// Gives the sale and purchase lines of an older database their stored central key
// (`idpusat`): "<branch>-<document>-<position>" from the lines' present order, as their
// central copies were written. Runs when the column is added and after lines were saved
// without a branch code (marked in `topsi`), filling only empty keys; a station without a
// branch code leaves them empty, still marked, for the first start that has one. Tells the
// lines keyed of those found without a key after each statement that wrote some.
void ensureCentralLineKeys(Database &db, const QString &branchCode, const StepFigure &told = {});
// Sets the sale and purchase counters to the last numbers used (0 when none, never below
// their floors) and raises the disposal, stock-count and parked-sale counters to their last
// numbers; one save of the save runner, the counter row taken before the numbers are read.
void renumberCounters(Database &db);
// Deletes serial rows that expired today or earlier; plain extra barcodes stay.
void deleteExpiredSerials(Database &db, const QDate &today);
