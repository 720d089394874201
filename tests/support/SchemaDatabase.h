#pragma once

#include "IniFile.h"
#include "SchemaDdl.h"
#include "TestDatabase.h"

#include <memory>

// Creates the named tables of the target's rendering with their indexes; every table when
// no name is given.
void createSchemaTables(Database &db, DdlTarget target, const QStringList &names = {});

// The named central tables (every one when none is named) as the chain's central databases
// made before this version hold them: without the columns marked addedCentrally nor
// `thistorydep.kodecabang`, and `tsawal.id` and `tpecahbarang.id` numbers the central
// database gives.
void createOldCentralTables(Database &db, const QStringList &names = {});

// A fresh database of each protocol that holds the program's tables and the rows of a
// new database; the user "admin" has the password AdminPassword.
class SchemaDatabase : public BothProtocols {
protected:
    static const QString AdminPassword;
    void SetUp() override;
    // Writes the folder's Setting.ini with the connection to this database, which start-up
    // is to open; returns the file for the settings a test adds.
    std::unique_ptr<IniFile> writeConnectionIni(const QString &folder);
};
