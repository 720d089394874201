#pragma once

class Database;

// Whether the sales summary, its day totals and month rows equal what a rebuild would make,
// compared a month at a time over every day the sales, the summary or the totals hold.
bool summaryEqualsRebuild(Database &db);
