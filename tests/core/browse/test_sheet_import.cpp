#include "DbError.h"
#include "SheetImport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class SheetImportBatches : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        if (IsSkipped())
            return;
        db().execDirect(u"create table t (id integer primary key)"_qs);
    }
    QStringList stored()
    {
        QStringList ids;
        QSqlQuery q = db().exec(u"select id from t order by id"_qs);
        while (q.next())
            ids << q.value(0).toString();
        return ids;
    }
};

// Rows 2 to 8 in batches of three; row 6 meets a deadlock as the server reports it: the whole
// transaction is gone. The batch runs again whole, or the import stops naming the batch's rows;
// no row is ever written outside its batch, and no row of a lost batch is logged as written.
TEST_P(SheetImportBatches, ABatchRolledBackForAnotherStationRunsAgainWholeOrStops)
{
    const struct {
        const char *name;
        int deadlocks;
        QStringList stored;
        QStringList log;
    } cases[] = {
        {"rolled back once",
         1,
         {u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs},
         {u"row 2"_qs, u"row 3"_qs, u"row 4"_qs, u"row 5"_qs, u"row 6"_qs, u"row 7"_qs,
          u"row 8"_qs}},
        {"rolled back every time",
         100,
         {u"2"_qs, u"3"_qs, u"4"_qs},
         {u"row 2"_qs, u"row 3"_qs, u"row 4"_qs,
          u"Baris 5 sampai 6 tidak tersimpan, import berhenti: Deadlock found"_qs}},
    };
    QList<QStringList> rows{{u"id"_qs}};
    for (int row = 2; row <= 8; ++row)
        rows << QStringList{QString::number(row)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from t"_qs);
        int deadlocks = c.deadlocks;
        const RowHandler handler = [&](Database &on, const Workbook &book, int row) {
            on.execute(u"insert into t (id) values (:i)"_qs, {{u":i"_qs, book.cell(row, 1)}});
            if (row == 6 && deadlocks-- > 0) {
                on.execDirect(u"ROLLBACK"_qs);
                throw DbError(u"Deadlock found"_qs, {}, u"1213"_qs);
            }
            return RowOutcome{u"row "_qs + QString::number(row)};
        };
        QStringList log;
        SheetImport import(
            db(), Workbook::fromRows(rows), handler, [&](const QString &line) { log << line; }, 3);
        import.runAll();
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(db().inTransaction());
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SheetImportBatches);

} // namespace
