/*
 * Checks the --rebuild-sales-summary command, run as a separate program, against both protocols.
 * The fixture's addSales writes three sales and builds the summary in-process, and rebuild() runs
 * the command with the fixture's own connection settings. The first test spoils the summary,
 * day-total or month tables in turn, runs the command after each edit, and compares the rows with
 * rebuiltSalesSummaryRows taken before any edit. The second test, with no database fixture, checks
 * which arguments and files the command refuses and with which exit code.
 */
#include "PendingFill.h"
#include "ProgramRun.h"
#include "SalesSummary.h"
#include "SchemaDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RebuildSalesSummaryCommand : public SchemaDatabase {
protected:
    // Two current sales on two days and a cancelled one: three rows of the summary, two
    // day totals.
    void addSales()
    {
        // Dates go through the dialect's dateTime, so each protocol receives them in its own
        // stored form.
        const Dialect &d = db().dialect();
        db().execute(u"insert into tjual_m(nojual,sts,tgljual) values(1,'Asli',:a),"
                     "(2,'Asli',:b),(3,'Dibatalkan',:b)"_qs,
                     {{u":a"_qs, d.dateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 0)))},
                      {u":b"_qs, d.dateTime(QDateTime(QDate(2026, 3, 11), QTime(23, 30)))}});
        // Sale 1 has lines for A and B on the 10th, sale 2 has A on the 11th, and sale 3's B on
        // the 11th is cancelled. That gives summary rows (10th, A), (10th, B) and (11th, A), which
        // is the "3 baris" the command reports.
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
                     "hargabeli,total) values(1,'A',3,1,2,500,300,1500),(1,'B',1,0,1,600,400,600),"
                     "(2,'A',2,0,1,500,300,1000),(3,'B',9,0,1,600,400,5400)"_qs);
        rebuildSalesSummary(db());
    }

    ProgramRun rebuild()
    {
        QStringList arguments{u"--rebuild-sales-summary"_qs, u"--protocol"_qs,
                              Dialect::name(protocol()), u"--database"_qs, settings().database};
        QProcessEnvironment environment = withoutPasswords();
        // Only MariaDB needs host, port and user. Its password goes in VERDAN_DB_PASSWORD rather
        // than in the arguments.
        if (protocol() == Protocol::MySql) {
            arguments << u"--host"_qs << settings().host << u"--port"_qs
                      << QString::number(settings().port) << u"--user"_qs << settings().user;
            environment.insert(u"VERDAN_DB_PASSWORD"_qs, settings().password);
        }
        return runProgram(arguments, environment);
    }
};

// Whether the summary, its day totals or month rows were emptied or their rows changed by
// hand, the command makes them as the documents say.
TEST_P(RebuildSalesSummaryCommand, MakesTheSummaryAgainFromTheSales)
{
    addSales();
    const QStringList expected = rebuiltSalesSummaryRows(db());
    const bool months = keepsMonthRows(db().dialect());
    // Five rows are three summary rows plus two day totals. Where month rows are kept, two more
    // make seven.
    ASSERT_EQ(expected.size(), months ? 7 : 5);
    const struct {
        const char *edit;
        QStringList statements;
        bool monthRows = false;
    } cases[] = {
        {"emptied", {u"delete from tringkasjual"_qs}},
        {"altered",
         {u"delete from tringkasjual where kodebrg='B'"_qs,
          u"update tringkasjual set jumlah=99,laba=0 where kodebrg='A'"_qs}},
        {"day totals emptied", {u"delete from tringkasharian"_qs}},
        {"day totals altered",
         {u"delete from tringkasharian where jml=2"_qs,
          u"update tringkasharian set nilaijual=0,idakhir=99"_qs}},
        {"month rows altered",
         {u"delete from tringkasbulan where kodebrg='B'"_qs,
          u"update tringkasbulan set laba=0,idakhir=99"_qs},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        // The month-row edit applies only where the dialect keeps month rows.
        if (c.monthRows && !months)
            continue;
        // The cases run one after another on the same database. Each edit starts from the rows the
        // previous rebuild restored, which equal expected.
        for (const QString &statement : c.statements)
            db().execute(statement);
        // Without this guard an edit that changed nothing would let the case pass even if the
        // command did nothing.
        ASSERT_NE(salesSummaryRows(db()), expected);

        const ProgramRun run = rebuild();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        // The count in the message is the 3 summary rows, not the day totals or month rows.
        EXPECT_TRUE(run.output.contains(
            u"Ringkasan penjualan %1 sudah dibuat ulang: 3 baris."_qs.arg(settings().database)))
            << run.output.toStdString();
        EXPECT_EQ(salesSummaryRows(db()), expected);
        // Finished, it leaves no rebuild for the next start to finish.
        EXPECT_FALSE(fillPending(db(), SalesSummaryTable, u"hari"_qs));
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(RebuildSalesSummaryCommand);

// A missing file is named and not made; a file without the program's tables is a database
// error; incomplete arguments are a usage error.
TEST(RebuildSalesSummaryArguments, RefusesWhatItCannotRebuild)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"hilang.db"_qs);
    const QString bare = folder.filePath(u"kosong.db"_qs);
    {
        // Opening a connection on this path leaves an SQLite file without the program's tables.
        // The braces close the connection before any run.
        Database db(u"test-bare-file"_qs);
        db.open({Protocol::Sqlite, {}, 0, {}, {}, bare});
    }
    const QString command = u"--rebuild-sales-summary"_qs;
    const QString sqlite = u"sqlite-3"_qs;
    const struct {
        QStringList arguments;
        int exitCode;
        QString says;
    } cases[] = {
        {{command, u"--protocol"_qs, sqlite, u"--database"_qs, missing},
         1,
         u"File database %1 tidak ditemukan."_qs.arg(missing)},
        {{command, u"--protocol"_qs, sqlite, u"--database"_qs, bare},
         1,
         u"Ringkasan penjualan gagal dibuat ulang: "_qs},
        {{command, u"--database"_qs, bare}, 2, u"Protokol harus sqlite-3 atau mysql."_qs},
        {{command, u"--protocol"_qs, u"oracle"_qs, u"--database"_qs, bare},
         2,
         u"Protokol harus sqlite-3 atau mysql."_qs},
        {{command, u"--protocol"_qs, sqlite}, 2, u"Nama database belum diisi."_qs},
    };
    // A missing or bare file exits 1, and a missing or unknown protocol or a missing database name
    // exits 2.
    for (const auto &c : cases) {
        const ProgramRun run = runProgram(c.arguments, withoutPasswords());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.output.contains(c.says)) << run.output.toStdString();
    }
    // The refused run on the missing path must not have created that file.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
