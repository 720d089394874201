/*
 * Creates test schemas from the program's table definitions. createSchemaTables builds the tables
 * and indexes of one DDL target, or only the named ones. createOldCentralTables builds central
 * tables without the columns marked addedCentrally, by editing a copy of each definition before
 * emitting it. SchemaDatabase's SetUp creates the tables and seeds a new database with
 * AdminPassword. writeConnectionIni puts the fixture's connection settings into an ini file in the
 * given folder.
 */
#include "SchemaDatabase.h"

#include "NewDatabase.h"

void createSchemaTables(Database &db, DdlTarget target, const QStringList &names)
{
    for (const Table &table : tablesFor(target)) {
        // An empty list means every table of the target.
        if (!names.isEmpty() && !names.contains(QLatin1StringView(table.name)))
            continue;
        db.execDirect(createTableStatement(table, target));
        for (const QString &index : createIndexStatements(table, target))
            db.execDirect(index);
    }
}

void createOldCentralTables(Database &db, const QStringList &names)
{
    // Each table is taken by value, so the edits below change only this copy of the definition.
    for (Table table : tablesFor(DdlTarget::Central)) {
        if (!names.isEmpty() && !names.contains(QLatin1StringView(table.name)))
            continue;
        // Indexes go first, while the columns they name are still listed: table.column must find
        // each index column, and after the column erase below it would not.
        std::erase_if(table.indexes, [&](const Index &index) {
            return std::any_of(index.columns.begin(), index.columns.end(), [&](const char *c) {
                return table.column(QString::fromLatin1(c))->addedCentrally;
            });
        });
        std::erase_if(table.columns, [](const Column &c) { return c.addedCentrally; });
        // This table also loses kodecabang and every index whose first column is kodecabang.
        if (qstrcmp(table.name, "thistorydep") == 0) {
            std::erase_if(table.columns, [](const Column &c) {
                return qstrcmp(c.name, "kodecabang") == 0;
            });
            std::erase_if(table.indexes, [](const Index &i) {
                return qstrcmp(i.columns[0], "kodecabang") == 0;
            });
        }
        // For these two tables, id becomes an auto-incrementing integer primary key, and any index
        // on id alone is dropped because the key covers it.
        if (qstrcmp(table.name, "tsawal") == 0 || qstrcmp(table.name, "tpecahbarang") == 0) {
            // The central database numbered these rows itself.
            *std::find_if(table.columns.begin(), table.columns.end(), [](const Column &c) {
                return qstrcmp(c.name, "id") == 0;
            }) = col::integer("id").autoIncrementing();
            table.primaryKey = {"id"};
            std::erase_if(table.indexes, [](const Index &i) {
                return i.columns.size() == 1 && qstrcmp(i.columns[0], "id") == 0;
            });
        }
        db.execDirect(createTableStatement(table, DdlTarget::Central));
        for (const QString &index : createIndexStatements(table, DdlTarget::Central))
            db.execDirect(index);
    }
}

const QString SchemaDatabase::AdminPassword = QStringLiteral("rahasia-uji");

std::unique_ptr<IniFile> SchemaDatabase::writeConnectionIni(const QString &folder)
{
    // The ini object is returned to the caller, holding the Koneksi section filled from settings()
    // and protocol().
    auto ini = std::make_unique<IniFile>(IniFile::pathIn(folder));
    const ConnectionSettings &c = settings();
    const QString k = QStringLiteral("Koneksi");
    ini->setValue(k, QStringLiteral("prot"), Dialect::name(protocol()));
    ini->setValue(k, QStringLiteral("Host"), c.host);
    ini->setValue(k, QStringLiteral("port"), QString::number(c.port));
    ini->setValue(k, QStringLiteral("User"), c.user);
    ini->setValue(k, QStringLiteral("Pass"), c.password);
    ini->setValue(k, QStringLiteral("DB"), c.database);
    ini->setValue(k, QStringLiteral("KonekDB"), QStringLiteral("Yes"));
    return ini;
}

void SchemaDatabase::SetUp()
{
    BothProtocols::SetUp();
    // Without a database from the base there is nothing to create or seed.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The tables must exist before seeding writes the new database's first rows.
    createTables(db());
    seedNewDatabase(db(), AdminPassword);
}
