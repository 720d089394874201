#pragma once

#include <QString>

class Database;

// The question before the purge, naming the item and warning that document totals will no
// longer match their lines.
QString purgeQuestion(const QString &code, const QString &name);

// Deletes every transaction line that names the item, in every kind of document, with the
// central copies of the kinds the central database keeps, in one transaction. Headers,
// totals, stock, the item's serial numbers and the lines of goods transfers stay; in the
// pack-split log only the rows in which the item is the broken pack go.
void purgeItemTransactions(Database &db, const QString &code);
