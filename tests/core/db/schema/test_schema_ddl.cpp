/*
 * Checks the DDL that createTables and createStatements render for each DdlTarget. A local
 * database, built once per protocol through BothProtocols, must hold every table and column that
 * tablesFor lists for its target and none of the central-only ones. Index names must fit MySQL's
 * limit, and report indexes must stay out of Central. A MariaDB database loaded with the Central
 * statements must take the rows the branches send and compare line numbers as numbers.
 * expectEveryColumn is the shared sweep that all the table checks rely on.
 */
#include "DbError.h"
#include "NewDatabase.h"
#include "SchemaCheck.h"
#include "SalesSummary.h"
#include "SchemaDdl.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// fromLatin1 reads each byte as one character, so every table name, column name and statement
// passed through here must be Latin-1 text.
QString latinName(const char *text)
{
    return QString::fromLatin1(text);
}

// Every column of every table answers a select, so no statement of the program meets a
// missing column.
void expectEveryColumn(Database &db, DdlTarget target)
{
    // For a table tm_barang with columns kodebrg and namabrg, this builds "select kodebrg,namabrg
    // from tm_barang where 1=0". A missing column makes exec throw, while 1=0 returns no rows, so
    // the sweep works on an empty schema.
    for (const Table &table : tablesFor(target)) {
        QStringList names;
        for (const Column &column : table.columns)
            names << latinName(column.name);
        // The streamed table name labels the failure, so a missing column points at its table.
        EXPECT_NO_THROW(db.exec(QStringLiteral("select ") + names.join(u',')
                                + QStringLiteral(" from ") + latinName(table.name)
                                + QStringLiteral(" where 1=0")))
            << table.name;
    }
}

// Each test below runs once per protocol, as instantiated for both protocols further down; db()
// and protocol() give the database under test.
class SchemaRendering : public BothProtocols {};

TEST_P(SchemaRendering, LoadsWithEveryTableAndColumn)
{
    // The fresh database starts without the schema, so schemaPresent turning true afterwards is
    // due to createTables alone.
    EXPECT_FALSE(schemaPresent(db()));
    createTables(db());
    EXPECT_TRUE(schemaPresent(db()));
    EXPECT_TRUE(tableExists(db(), u"tnomor"_qs));
    // localTarget(protocol()) picks the table list the sweep compares against, so each protocol is
    // checked against its own rendering.
    expectEveryColumn(db(), localTarget(protocol()));
}

TEST_P(SchemaRendering, KeepsCentralTablesAndColumnsOutOfTheBranch)
{
    createTables(db());
    // tperintah and tcabang are central tables, as the Central test further down confirms. The
    // kodecabang, nomor and ppng columns below appear in the central copies, so each of these
    // selects must fail with DbError on a branch.
    EXPECT_FALSE(tableExists(db(), u"tperintah"_qs));
    EXPECT_FALSE(tableExists(db(), u"tcabang"_qs));
    EXPECT_THROW(db().exec(u"select kodecabang from tjual_m"_qs), DbError);
    EXPECT_THROW(db().exec(u"select nomor from tjual_d"_qs), DbError);
    EXPECT_THROW(db().exec(u"select ppng from tpending_m"_qs), DbError);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SchemaRendering);

// MySQL refuses a name of more than 64 letters; the reports' covering indexes are the
// branch's own, the central copies go without them.
TEST(IndexRendering, NamesFitMySqlAndReportIndexesStayOutOfTheCentralCopies)
{
    // Only the MySql and Central renderings are checked here.
    for (const DdlTarget target : {DdlTarget::MySql, DdlTarget::Central}) {
        for (const Table &table : tablesFor(target)) {
            for (const QString &statement : createIndexStatements(table, target)) {
                // For "CREATE INDEX ix_a ON t(a)", section(" ON ", 0, 0) gives "CREATE INDEX
                // ix_a", and section(' ', -1) keeps the last word, "ix_a". The separator match is
                // case-sensitive, so this only works while statements spell ON in capitals.
                const QString name = statement.section(u" ON "_qs, 0, 0).section(u' ', -1);
                EXPECT_LE(name.size(), 64) << qPrintable(statement);
                if (target == DdlTarget::Central) {
                    // The report indexes are the ones whose names end in _laporan or _periode, so
                    // neither ending may appear in a Central statement.
                    EXPECT_FALSE(name.endsWith(u"_laporan"_qs) || name.endsWith(u"_periode"_qs))
                        << qPrintable(statement);
                }
            }
        }
    }
}

// Not parameterized: the central schema is only loaded into a MySql-protocol TestDatabase.
class CentralRendering : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip check comes before the TestDatabase is made, so no connection is tried when the
        // test is skipped.
        VERDAN_SKIP_WITHOUT_MARIADB();
        m_database = std::make_unique<TestDatabase>(Protocol::MySql);
        // Statements run one at a time, in the order createStatements returns them.
        for (const QString &statement : createStatements(DdlTarget::Central))
            db().execDirect(statement);
    }
    Database &db() { return m_database->db(); }
    // Reads the first column of the first row; used here only for count(*) queries.
    qlonglong count(const QString &sql) { return db().scalar(sql).toLongLong(); }

private:
    // Held by pointer so the database is made in SetUp, after the skip check, and freed with the
    // fixture.
    std::unique_ptr<TestDatabase> m_database;
};

TEST_F(CentralRendering, LoadsWithEveryTableAndColumn)
{
    expectEveryColumn(db(), DdlTarget::Central);
    EXPECT_TRUE(tableExists(db(), u"tperintah"_qs));
    EXPECT_TRUE(tableExists(db(), u"tcabang"_qs));
    // The sales summary, its day totals and month rows are made again from each shop's own
    // documents.
    for (const QString &table : SalesSummaryTables)
        EXPECT_FALSE(tableExists(db(), table)) << table.toStdString();
}

// Central copies as the branches queue them: prefixed keys in columns that are numbers
// locally, line ids given or left out, the branch column, the MySQL date forms.
TEST_F(CentralRendering, TakesTheCentralCopiesOfTheBranches)
{
    // Numbers arrive as quoted text (nilaijual '15000', sa '11.5'), and keys carry the branch
    // prefix 'B01-'. The two tbeli_d rows share nobeli 'B01-7' and nomor '7' and differ only in
    // kodebrg. The two tbarcode rows share the barcode across branches B01 and B02. tsawal takes
    // curdate() and now().
    const char *copies[] = {
        "insert into tjual_m(nojual,noasal,sts,idmember,alias,tgljual,nilaijual,nilaibeli,ppng,"
        "nilaibayar,bayarnett,nilaiongkir,nilaidonasi,nilaisaldo,diskon,berat,epoin,denda,userid,"
        "host,"
        "tipebayar,jatuhtempo,expedisi,tipex,kodecabang) values('B01-5','B01-5','Asli','B01-1','',"
        "'2024/06/01','15000','9000','0','20000','15000','0','0','0','0','250',1,0,'B01-kasir',"
        "'10.0.0.2-v1.0','Lunas','2024/06/01','-','-','B01')",
        "insert into "
        "tjual_d(id,nomor,nojual,kodebrg,sa,jumlah,hargajual,hargabeli,hargaakhir,disc,disk,"
        "total,keterangan,sat,kali,ppn,kodecabang) "
        "values('B01-5-1','5','B01-5','B01-AQUA','11.5','1',"
        "'15000','9000','15000','0','0','15000','','PCS','1','0','B01')",
        "insert into "
        "tbeli_d(nobeli,kodebrg,jumlah,stoklama,sat,kali,hpplama,hppbaru,hargabeli,total,"
        "nomor,kodecabang) "
        "values('B01-7','B01-AQUA','1','3','PCS','1','900','900','900','900','7','B01')",
        "insert into "
        "tbeli_d(nobeli,kodebrg,jumlah,stoklama,sat,kali,hpplama,hppbaru,hargabeli,total,"
        "nomor,kodecabang) "
        "values('B01-7','B01-TEH','1','3','PCS','1','900','900','900','900','7','B01')",
        "insert into "
        "tmanualrj_d(noret,kodebrg,sa,jumlah,hargajual,hargabeli,total,sat,kali,nomor,gol,"
        "kodecabang,keterangan) "
        "values('B01-3','B01-AQUA','12','1','15000','9000','15000','PCS','1','3',0,"
        "'B01','')",
        "insert into tsawal(tgl,tgledit,userid,sawal,kodecabang) "
        "values(curdate(),now(),'B01-kasir',"
        "'50000','B01')",
        "insert into thistorydep(id,tgl,jam,idmember,namamember,masuk,keluar,saldo,ket,userid) "
        "values('B01-3','2024/06/01','10:15:00','B01-7','ANI','0','5000','20000','PENJUALAN : 5',"
        "'B01-kasir')",
        "insert into tpending_m(nojual,noasal,sts,idmember,alias,tgljual,nilaijual,nilaibeli,ppng,"
        "nilaibayar,bayarnett,nilaiongkir,nilaidonasi,nilaisaldo,diskon,berat,epoin,denda,userid,"
        "host,"
        "tipebayar,jatuhtempo,expedisi,tipex,kodecabang) values('B01-2','B01-2','Asli','B01-1','',"
        "'2024/06/01','5000','3000','0','0','0','0','0','0','0','0',0,0,'B01-kasir','h','Lunas',"
        "'2024/06/01','-','-','B01')",
        "insert into tuser (userid,username,password,kodecabang,userlevel) "
        "values('B01-kasir','Kasir',"
        "'x','B01','2')",
        "insert into tbarcode(barcode,kodebrg,kodecabang) values('8991001','B01-AQUA','B01')",
        "insert into tbarcode(barcode,kodebrg,kodecabang) values('8991001','B02-AQUA','B02')",
        "insert into tpengeluaran(id,kodecabang,keperluan,kategori,nilai,tanggal,userid,host) "
        "values('B01-4','B01','Diskon Pelunasan','Diskon','500','2024/06/01','B01-kasir','h')",
        "insert into tperintah(kodecabang,perintah) values('B01','c2VsZWN0IDE=')",
        "insert into tcabang(kodecabang) values('B01')",
    };
    // Each statement is streamed on failure, so the rejected copy is named.
    for (const char *copy : copies)
        EXPECT_NO_THROW(db().execDirect(latinName(copy))) << copy;

    // Two rows are required: Central must keep both lines of purchase B01-7 even though nobeli and
    // nomor repeat, and both branches' rows for barcode 8991001.
    EXPECT_EQ(count(u"select count(*) from tbeli_d where nobeli='B01-7'"_qs), 2);
    EXPECT_EQ(count(u"select count(*) from tbarcode where barcode='8991001'"_qs), 2);
    // tperintah and tcabang each hold just the one row written for B01.
    EXPECT_EQ(count(u"select count(*) from tperintah where kodecabang='B01'"_qs), 1);
    EXPECT_EQ(count(u"select count(*) from tcabang where kodecabang='B01'"_qs), 1);
}

// The purge limits central lines by their plain number written as a quoted text; the
// comparison must be numeric, or line 100 would go with line 5.
TEST_F(CentralRendering, ComparesLineNumbersAsNumbers)
{
    db().execDirect(
        u"insert into tjual_d(id,nomor,nojual,kodecabang) values('B01-5-1','5','B01-5','B01')"_qs);
    db().execDirect(
        u"insert into tjual_d(id,nomor,nojual,kodecabang) values('B01-100-1','100','B01-100','B01')"_qs);
    db().execDirect(u"delete from tjual_d where kodecabang='B01' and nomor <= '12'"_qs);
    EXPECT_EQ(count(u"select count(*) from tjual_d where nomor=100"_qs), 1);
    EXPECT_EQ(count(u"select count(*) from tjual_d"_qs), 1);
}

} // namespace
