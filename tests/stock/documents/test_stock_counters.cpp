#include "SchemaDdl.h"
#include "StartupDb.h"
#include "StockFixture.h"

#include <QSqlRecord>

namespace {

using StockCounters = StockFixture;

// A database made before the disposal counter existed gets it at start-up, raised to the
// disposals and stock counts already numbered.
TEST_P(StockCounters, StartUpAddsTheDisposalCounterAndRaisesItToTheLastNumbers)
{
    db().execDirect(u"drop table tnomor"_qs);
    db().execDirect(u"create table tnomor (nobeli bigint not null default 0, nojual bigint not "
                    "null default 0, nopindah bigint not null default 0, noopname bigint not "
                    "null default 0)"_qs);
    db().execute(u"insert into tnomor values(0,0,0,2)"_qs);
    for (int number : {4, 9})
        db().execute(u"insert into tbuang_m(nobuang,nilaibuang) values(:n,0)"_qs, {{u":n"_qs, number}});
    db().execute(u"insert into topname_m(notrx,nilai) values(6,0)"_qs);

    ensureCounterColumns(db());
    renumberCounters(db());

    EXPECT_TRUE(db().handle().record(u"tnomor"_qs).contains(u"nobuang"_qs));
    EXPECT_EQ(db().scalar(u"select nobuang from tnomor"_qs).toLongLong(), 9);
    EXPECT_EQ(db().scalar(u"select noopname from tnomor"_qs).toLongLong(), 6);

    // A counter already ahead (numbers given and then deleted) is never lowered.
    db().execute(u"update tnomor set nobuang=20"_qs);
    ensureCounterColumns(db());
    renumberCounters(db());
    EXPECT_EQ(db().scalar(u"select nobuang from tnomor"_qs).toLongLong(), 20);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockCounters);

} // namespace
