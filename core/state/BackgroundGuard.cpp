#include "BackgroundGuard.h"

#include "Database.h"
#include "DialogService.h"

#include <QApplication>

bool backgroundSqlAllowed(const Database &db)
{
    return db.isOpen() && !db.inTransaction() && !DialogService::isShowing()
           && QApplication::activeModalWidget() == nullptr;
}

bool queueSqlAllowed(const Database &db)
{
    return db.isOpen() && !db.inTransaction();
}
