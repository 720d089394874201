#include "CentralUpgrade.h"
#include "ReadBack.h"
#include "SchemaDatabase.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The chain's central database is MariaDB whatever the branch's protocol.
class CentralUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        VERDAN_SKIP_WITHOUT_MARIADB();
        m_central = std::make_unique<TestDatabase>(Protocol::MySql, u"central"_qs);
    }
    Database &central() { return m_central->db(); }

    // "table.column type" of every column, sorted: what a central copy can meet.
    static QStringList columns(Database &db)
    {
        QStringList all;
        QSqlQuery q = db.exec(u"select table_name,column_name,column_type,is_nullable from "
                              "information_schema.columns where table_schema=database()"_qs);
        while (q.next()) {
            all << q.value(0).toString().toLower() + u'.' + q.value(1).toString().toLower() + u' '
                       + q.value(2).toString() + u' ' + q.value(3).toString();
        }
        all.sort();
        return all;
    }

    std::unique_ptr<TestDatabase> m_central;
};

// A central database made before this version gets every column the branch now sends and
// `tsawal.id` as text, keeps its rows, and then matches one this version makes; a second
// upgrade changes nothing.
TEST_F(CentralUpgrade, BringsAnOlderCentralDatabaseToTheSchemaOnce)
{
    createOldCentralTables(central());
    central().execDirect(u"insert into tsawal(tgl,userid,sawal,kodecabang) "
                         "values('2026-12-01','B01-ani',50000,'B01')"_qs);
    central().execDirect(u"insert into tbeli_m(nobeli,kodecabang) values('B01-7','B01')"_qs);

    const QStringList done = upgradeCentralDatabase(central());
    for (const char *line :
         {"Kolom tsawal.id diubah menjadi teks.", "Kolom tbeli_m.stokmasuk ditambahkan.",
          "Kolom tbayarbeli.nomor ditambahkan.", "Kolom tjual_d.tg ditambahkan.",
          "Kolom tpending_d.tg ditambahkan.", "Kolom tbayarjual.idbayar ditambahkan.",
          "Kolom tjualbayar.idbayar ditambahkan.", "Kolom tpengeluaran.idbayar ditambahkan.",
          "Kolom thistorydep.kodecabang ditambahkan.",
          "Kolom tpecahbarang.id diubah menjadi teks."})
        EXPECT_TRUE(done.contains(QString::fromLatin1(line))) << line;

    TestDatabase fresh(Protocol::MySql, u"fresh"_qs);
    createSchemaTables(fresh.db(), DdlTarget::Central);
    EXPECT_EQ(columns(central()), columns(fresh.db()));

    EXPECT_EQ(column(central(), u"select concat(id,' ',userid) from tsawal"_qs),
              QStringList{u"1 B01-ani"_qs});
    EXPECT_EQ(column(central(), u"select stokmasuk from tbeli_m"_qs), QStringList{u"TOKO"_qs});
    // Opening cash keyed by the branch, and from a branch that still leaves the key out.
    central().execDirect(u"insert into tsawal(id,tgl,userid,sawal,kodecabang) "
                         "values('B01-2','2026-12-02','B01-ani',1000,'B01')"_qs);
    central().execDirect(u"insert into tsawal(tgl,userid,sawal,kodecabang) "
                         "values('2026-12-02','B02-budi',1000,'B02')"_qs);

    EXPECT_EQ(upgradeCentralDatabase(central()), QStringList{});
}

// A branch's own database is refused before anything changes, its line keys staying the
// numbers it gives: one of this version's layout by the tables and columns only a branch
// holds, one of the oldest layout, without any of them, by its sale tables lacking the
// branch code.
TEST_F(CentralUpgrade, ABranchDatabaseOfEveryLayoutIsRefusedUntouched)
{
    const struct {
        const char *name;
        bool older;
        const char *mark;
    } cases[] = {{"this layout", false, "tjual_d.idpusat"},
                 {"older layout", true, "tjual_m tanpa kodecabang"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase branch(Protocol::MySql, u"branch"_qs);
        createSchemaTables(branch.db(), DdlTarget::MySql);
        if (c.older) {
            for (const Table &table : tablesFor(DdlTarget::MySql)) {
                const QString name = QLatin1StringView(table.name);
                if (table.scope == Scope::LocalOnly) {
                    branch.db().execDirect(u"drop table "_qs + name);
                    continue;
                }
                for (const Column &column : table.columns) {
                    if (column.scope == Scope::LocalOnly)
                        branch.db().execDirect(u"alter table %1 drop column %2"_qs.arg(
                            name, QLatin1StringView(column.name)));
                }
            }
        }
        const QStringList before = columns(branch.db());
        try {
            upgradeCentralDatabase(branch.db());
            ADD_FAILURE() << "a branch database was upgraded";
        } catch (const CentralUpgradeError &e) {
            EXPECT_TRUE(e.message().contains(u"database cabang"_qs)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1StringView(c.mark)))
                << e.message().toStdString();
            EXPECT_EQ(e.message().contains(u"idpusat"_qs), !c.older);
            EXPECT_EQ(e.done(), QStringList{});
        }
        EXPECT_EQ(columns(branch.db()), before);
    }
}

// A failure midway keeps the list of what was already changed, so the command can say it.
TEST_F(CentralUpgrade, AFailureMidwayKeepsWhatWasDone)
{
    createOldCentralTables(central(), {u"tpengeluaran"_qs});
    // A view stands where a table is due a change (the tables go in schema order): its
    // ALTER fails.
    central().execDirect(u"create view tsawal as select 1 as id"_qs);
    try {
        upgradeCentralDatabase(central(), {u"tsawal"_qs, u"tpengeluaran"_qs});
        ADD_FAILURE() << "the upgrade of a view passed";
    } catch (const CentralUpgradeError &e) {
        EXPECT_EQ(e.done(), QStringList{u"Kolom tpengeluaran.idbayar ditambahkan."_qs});
    }
}

TEST_F(CentralUpgrade, ACentralDatabaseOfThisVersionIsLeftAsItIs)
{
    createSchemaTables(central(), DdlTarget::Central);
    EXPECT_EQ(upgradeCentralDatabase(central()), QStringList{});
}

// A table the central database lacks altogether is made.
TEST_F(CentralUpgrade, AMissingTableIsCreated)
{
    createOldCentralTables(central(), {u"tsawal"_qs});
    QStringList done = upgradeCentralDatabase(central(), {u"tsawal"_qs, u"tpengeluaran"_qs});
    done.sort();
    EXPECT_EQ(done, (QStringList{u"Indeks tsawal_id dibuat."_qs,
                                 u"Kolom tsawal.id diubah menjadi teks."_qs,
                                 u"Tabel tpengeluaran dibuat."_qs}));
}

} // namespace
