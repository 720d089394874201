#pragma once

class Database;

// A background timer may use the shared connection only when nobody else is using it:
// no transaction open (it would join or commit someone else's work) and no modal
// dialog up (Qt timers keep firing inside dialogs).
bool backgroundSqlAllowed(const Database &db);
