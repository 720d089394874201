/*
 * Replays the queued central statements onto a MariaDB copy of four tables after each step: a
 * save, an edit, another save, a cancel and a split undo. The test then requires the central
 * tables to hold the branch's figures. Central codes and numbers carry a three-character branch
 * prefix, so the central queries strip it with substr(…, 4) and compare the result with the local
 * query text. The fixture skips itself when no MariaDB server is reachable.
 */
#include "CentralReplica.h"
#include "PackSplitUndo.h"
#include "TransferFixture.h"

#include <QSqlQuery>

namespace {

// The queued central copies, run on a central database (the central rendering of the
// schema) that held the branch's items, leave it with the branch's figures.
class TransferCentralCopies : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!TestDatabase::mysqlAvailable())
            GTEST_SKIP() << "the central database needs the MariaDB server";
        central = std::make_unique<CentralReplica>(
            db(),
            QStringList{u"tm_barang"_qs, u"tpindah_m"_qs, u"tpindah_d"_qs, u"tpecahbarang"_qs});
    }

    std::unique_ptr<CentralReplica> central;
};

TEST_P(TransferCentralCopies, SaveEditCancelAndAnUndoneSplitReachTheCentralDatabase)
{
    Transfer first = transfer({line(u"A"_qs, 15, 1000), line(u"B"_qs, 2, 2000)});
    // The apostrophe checks that the queued statement quotes its text.
    first.lines[0].keterangan = u"it's fine"_qs;
    saveTransfer(context(), first);
    central->replay();
    Transfer edit = loadTransfer(context(), 1);
    edit.lines[1].jumlah = Money::parse(u"1.5").value();
    edit.lines.append(line(u"J"_qs, 1, 500));
    saveTransfer(context(), edit);
    central->replay();
    saveTransfer(context(), transfer({line(u"A"_qs, 30, 1000)}));
    central->replay();
    cancelTransfer(context(), 3);
    central->replay();
    // The lowest split id is undone, so one later split is expected to remain.
    undoPackSplit(context(), db().scalar(u"select min(id) from tpecahbarang"_qs).toLongLong());
    central->replay();

    // The local query must return the stated number of rows before the central rows are compared
    // with it.
    const auto same = [&](const QString &centralSql, const QString &localSql, int rows) {
        const QStringList here = figures(db(), localSql);
        EXPECT_EQ(here.size(), rows) << localSql.toStdString();
        EXPECT_EQ(figures(central->db(), centralSql), here) << centralSql.toStdString();
    };
    const QString headers = u"select %1,%2,sts,%3,alias,nilaijual,%4,host from tpindah_m"_qs;
    // The five headers are save 1, its reversal 2, the edit 3, the new transfer 4 and the cancel
    // reversal 5. The central numbers are text, so they are cast to sort as numbers.
    same(headers.arg(u"substr(nojual,4)"_qs, u"substr(noasal,4)"_qs, u"substr(idmember,4)"_qs,
                     u"substr(userid,4)"_qs)
             + u" where kodecabang='B1' order by cast(substr(nojual,4) as unsigned)"_qs,
         headers.arg(u"nojual"_qs, u"noasal"_qs, u"idmember"_qs, u"userid"_qs)
             + u" order by nojual"_qs,
         5);
    const QString lines = u"select %1,%2,jumlah,hargajual,total,sa,keterangan,sat,kali from "
                          "tpindah_d"_qs;
    // Central lines are ordered by their header number and then by the numeric tail of their id,
    // matching the local order of nojual and id.
    same(lines.arg(u"nomor"_qs, u"substr(kodebrg,4)"_qs)
             + u" order by cast(nomor as unsigned),cast(substring_index(id,'-',-1) as unsigned)"_qs,
         lines.arg(u"nojual"_qs, u"kodebrg"_qs) + u" order by nojual,id"_qs, 11);
    const QString splits = u"select %1,%2,jumlah,total,%3,sa_m,sa from tpecahbarang"_qs;
    same(splits.arg(u"substr(id,4)"_qs, u"substr(kodemaster,4)"_qs, u"substr(kodebrg,4)"_qs)
             + u" order by cast(substr(id,4) as unsigned)"_qs,
         splits.arg(u"id"_qs, u"kodemaster"_qs, u"kodebrg"_qs) + u" order by id"_qs, 1);
    const QString items = u"select %1,stokakhir from tm_barang order by kodebrg"_qs;
    // Stock of all four items must match after all the steps.
    same(items.arg(u"substr(kodebrg,4)"_qs), items.arg(u"kodebrg"_qs), 4);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(TransferCentralCopies);

} // namespace
