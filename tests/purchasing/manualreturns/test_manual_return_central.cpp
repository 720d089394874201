/*
 * Replays the station's queued copies on a MariaDB central replica and checks that the replica
 * ends with the branch's figures. SetUp skips when no MySQL server is available, builds a
 * CentralReplica of the item and return tables from db(), and empties the queue so that replay
 * starts with the test's own saves. The test saves, edits and deletes returns and compares local
 * and central rows.
 */
#include "ManualReturnFixture.h"

#include "CentralReplica.h"

#include <gtest/gtest.h>

namespace {

// The queued copies of new, edited and deleted manual returns, run on a central database
// that held the branch's items, leave it with the branch's figures.
class ManualReturnCentralCopies : public ManualReturnFixture {
protected:
    void SetUp() override
    {
        ManualReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!TestDatabase::mysqlAvailable())
            GTEST_SKIP() << "the central database needs the MariaDB server";
        central = std::make_unique<CentralReplica>(
            db(), QStringList{u"tm_barang"_qs, u"tmanualrj_m"_qs, u"tmanualrj_d"_qs});
        db().execute(u"delete from tantrian"_qs);
    }

    std::unique_ptr<CentralReplica> central;
};

TEST_P(ManualReturnCentralCopies, NewEditedAndDeletedReturnsReachTheCentralDatabase)
{
    const qint64 first = saveNew({returnLine(u"SBN"_qs, 2, u"Harga 2"_qs),
                                  returnLine(u"KOPI"_qs, 3), returnLine(u"SRV"_qs, 1)});
    const qint64 second = saveNew({returnLine(u"KOPI"_qs, 1)});
    // The first replay carries the two new returns; the edit, the unchanged re-save and the delete
    // are replayed together afterwards.
    central->replay();
    ManualReturn edit = loaded(first);
    edit.lines[0].jumlah = 1;
    // The note holds a quote, a backslash and a percent sign, and it has to arrive unchanged in
    // the replica's keterangan.
    edit.lines[0].keterangan = u"O'Neil \\ 50%"_qs;
    // Removing index 1 drops the KOPI line, leaving SBN (one box) and SRV.
    edit.lines.removeAt(1);
    saveManualReturn(context(), edit);
    saveManualReturn(context(), loaded(first));
    deleteManualReturn(context(), second);
    central->replay();

    // Checks the local row count, then requires the central rows to match the local ones exactly.
    const auto same = [&](const QString &localSql, const QString &centralSql, int rows) {
        const QStringList here = figures(db(), localSql);
        EXPECT_EQ(here.size(), rows) << localSql.toStdString();
        EXPECT_EQ(figures(central->db(), centralSql), here) << centralSql.toStdString();
    };
    same(u"select stokakhir from tm_barang order by kodebrg"_qs,
         u"select stokakhir from tm_barang order by kodebrg"_qs, 4);
    same(u"select nilaijual,nilaibeli,host from tmanualrj_m"_qs,
         u"select nilaijual,nilaibeli,host from tmanualrj_m"_qs, 1);
    EXPECT_EQ(
        figures(central->db(), u"select noret,idmember,userid,kodecabang from tmanualrj_m"_qs),
        QStringList{u"B1-1|B1-M1|B1-kasir|B1"_qs});
    // Central item codes carry the "B1-" prefix, and substring from position 4 strips it so the
    // rows compare with the local ones.
    same(u"select kodebrg,jumlah,hargajual,hargabeli,total,sat,kali,gol,sa,keterangan "
         "from tmanualrj_d order by id"_qs,
         u"select substring(kodebrg,4),jumlah,hargajual,hargabeli,total,sat,kali,gol,sa,"
         "keterangan from tmanualrj_d order by id"_qs,
         2);
    EXPECT_EQ(figures(central->db(), u"select noret,nomor,kodecabang from tmanualrj_d"_qs),
              (QStringList{u"B1-1|1|B1"_qs, u"B1-1|1|B1"_qs}));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ManualReturnCentralCopies);

} // namespace
