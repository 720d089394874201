/*
 * Builds a 100,000-row workbook once and times the program's SheetImport over it twice. It also
 * times the bare equivalent: for each row a code lookup, a local insert and a queue insert,
 * committed every 300 rows. Before each run, the imported items and the whole queue are deleted,
 * so every run inserts new rows.
 */
#include "ImportFigures.h"

#include "BenchCalls.h"
#include "Clock.h"
#include "ItemImport.h"
#include "ItemStatements.h"
#include "MainState.h"
#include "SheetImport.h"
#include "Transaction.h"
#include "XlsxExport.h"

#include <QDir>

#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int BatchRows = 300; // as the import runs
constexpr int Runs = 2;
const QString Prefix = u"IMP"_qs;

QString importCode(int row)
{
    // Pads to six digits, so row 42 gives "IMP000042" and every row below 100,000 fits.
    return Prefix + QString::number(row).rightJustified(6, u'0');
}

// The 31 columns of the items sheet, as a shop fills them.
QString makeWorkbook()
{
    GridSheet sheet;
    sheet.titleRow = 0;
    for (int column = 1; column <= 31; ++column)
        sheet.columns << u"K%1"_qs.arg(column);
    for (int row = 0; row < Rows; ++row) {
        // Seven cells here, four levels of four cells, then eight more, make 31; for row 742 the
        // buy price is 1242 and the sell price 1742.
        QVariantList cells{importCode(row), u"BARANG IMPOR %1"_qs.arg(row), u"SNACK"_qs,
                           u"KERIPIK"_qs, 1000 + row % 500, 1500 + row % 500, u"PCS"_qs};
        for (int level = 1; level < 5; ++level)
            cells << 1400 + row % 500 - level * 20 << u"PCS"_qs << 1 << level * 10;
        cells << 0 << 5 << row << QString() << 0 << u"RAK 3"_qs << 0 << u"31/12/2030"_qs;
        sheet.rows << cells;
    }
    const QString path = QDir::temp().filePath(u"verdan_bench_import.xlsx"_qs);
    QString error;
    // Stops the whole program if the workbook cannot be written.
    if (!writeGridXlsx(path, sheet, &error))
        qFatal("workbook: %s", qPrintable(error));
    return path;
}

void removeImported(Database &db)
{
    // The like pattern matches every code importCode makes; the second statement empties the whole
    // queue, not only the imported rows' entries.
    db.execute(u"delete from tm_barang where kodebrg like 'IMP%'"_qs);
    db.execute(u"delete from tantrian"_qs);
}

// Gives the bare insert the same code, name, category and first prices the sheet gives that row.
ItemRecord bareItem(int row)
{
    ItemRecord item;
    item.kodebrg = importCode(row);
    item.namabrg = u"BARANG IMPOR %1"_qs.arg(row);
    item.kategori = u"SNACK"_qs;
    item.subkat = u"KERIPIK"_qs;
    item.hargabeli = Money(1000 + row % 500);
    item.hargajual[0] = Money(1500 + row % 500);
    item.satuan[0] = u"PCS"_qs;
    item.isi[0] = Money(1);
    item.stsjual = u"Standar"_qs;
    item.pkp = u"TIDAK"_qs;
    item.expired = QDate(2030, 12, 31);
    item.tgledit = Clock::now();
    return item;
}

} // namespace

void registerImportFigures(Database &db, FigureTable &table)
{
    Figure &f = table[u"import of 100,000 items from .xlsx, central copies queued"_qs];
    f.goal = db.dialect().isMySql() ? u"< 3 min"_qs : u"< 1 min"_qs;
    auto path = std::make_shared<QString>();
    addFigure(u"import/program"_qs, Runs, [&db, &f, path] {
        // The workbook is made on the first program call only; the bare half never reads it.
        if (path->isEmpty())
            *path = makeWorkbook();
        removeImported(db);
        f.program.time([&] {
            SheetImport run(db, Workbook::open(*path), importItemRow, [](const QString &) {},
                            BatchRows);
            run.runAll();
        });
    });
    addFigure(u"import/bare"_qs, Runs, [&db, &f] {
        removeImported(db);
        // Prepared inside the iteration but outside the timed span.
        Bare exists(db, u"select kodebrg from tm_barang where kodebrg=:k"_qs);
        Bare insert(db, ItemStatements::LocalInsert);
        Bare queue(db, u"insert into tantrian(idtrx,teks) values(:idtrx,:teks)"_qs);
        const QString branch = mainState().BranchCode;
        f.bare.time([&] {
            for (int first = 0; first < Rows; first += BatchRows) {
                // The bare statements alone, without the counter row the program locks.
                Transaction t(db, Transaction::Counter::AtFirstCopy);
                // std::min shortens the last batch: 100,000 rows give 333 batches of 300 and a
                // last one of 100.
                for (int row = first; row < std::min(first + BatchRows, Rows); ++row) {
                    const ItemRecord item = bareItem(row);
                    exists.run({{u":k"_qs, item.kodebrg}});
                    insert.run(typedBindsFor(
                        ItemStatements::LocalInsert,
                        ItemStatements::localValues(item, db.dialect(), {})));
                    queue.run({{u":idtrx"_qs, u"0000000001"_qs},
                               {u":teks"_qs, withQuotedValues(ItemStatements::CentralInsert,
                                                              ItemStatements::centralValues(
                                                                  item, branch, {}))}});
                }
                t.commit();
            }
        });
    });
}
