#include "SchemaDatabase.h"

#include "NewDatabase.h"

const QString SchemaDatabase::AdminPassword = QStringLiteral("rahasia-uji");

void SchemaDatabase::SetUp()
{
    BothProtocols::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    createTables(db());
    seedNewDatabase(db(), AdminPassword);
}
