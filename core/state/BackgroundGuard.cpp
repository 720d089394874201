#include "BackgroundGuard.h"

#include "Database.h"
#include "DialogService.h"
#include "WriterHeld.h"

#include <QApplication>

bool backgroundSqlAllowed(const Database &db)
{
    return queueSqlAllowed(db) && !DialogService::isShowing()
           && QApplication::activeModalWidget() == nullptr;
}

bool queueSqlAllowed(const Database &db)
{
    return db.isOpen() && !db.inTransaction() && sqliteWriterHeldBy(db).isEmpty();
}
