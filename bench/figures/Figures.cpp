/*
 * Registers benchmark figures in pairs: each goal gets a "program" closure that times the
 * application's own call and a "bare" closure that times the statements that call stands on, and
 * both add samples to the same Figure in the table. The closures hold references to those Figures,
 * so the table must outlive every benchmark run. Windows are built lazily in the file-scope
 * pointers and reused across iterations, so only the action is timed, not window construction.
 * Counters held in shared_ptr carry state from one call to the next, and some are shared between a
 * program half and its bare half.
 */
#include "Figures.h"

#include "BenchCalls.h"

#include "CetakDataBarang.h"
#include "DataBarangGrid.h"
#include "DbError.h"
#include "DropDownComboBox.h"
#include "ItemRecord.h"
#include "ItemRename.h"
#include "ItemStatements.h"
#include "ItemWrites.h"
#include "KeysetPage.h"
#include "MainState.h"
#include "SqlGridModel.h"
#include "Transaction.h"
#include "udatabarang.h"
#include "ulistbarang.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Iterations given to addFigure; the program and bare halves of a figure use the same count, so
// their samples compare one to one.
constexpr int ScanCalls = 3000;
constexpr int WindowCalls = 20;
constexpr int SaveCalls = 200;

// The windows the figures drive, kept between iterations; closed before the application.
// Saves run in a window of its own, in the grid's default order.
std::unique_ptr<TFDataBarang> window;
std::unique_ptr<TFDataBarang> saveWindow;
// The item picker, built on its first search and reused by all four picker figures, so it keeps
// the last search's combo choice and text.
std::unique_ptr<TFListBarang> picker;

// The bare form of opening the items grid: its count and total (not for a new order of the
// same rows) and its first page.
std::function<void()> bareGridOpen(Database &db, const PagedQuery &query, bool counted = true)
{
    // KeysetPage::count and forward fill these with the values their generated SQL needs; the
    // closure captures them by value with the prepared statements.
    Binds countBinds;
    Binds pageBinds;
    // Prepared once here and held in shared_ptr, so every copy of the returned closure runs the
    // same prepared statements.
    auto count = std::make_shared<Bare>(db, KeysetPage::count(query, nullptr, countBinds));
    // 200 is the page size the first page asks for.
    auto page = std::make_shared<Bare>(db, KeysetPage::forward(query, nullptr, 200, pageBinds));
    return [=] {
        if (counted)
            count->run(countBinds);
        page->run(pageBinds);
    };
}

} // namespace

PagedQuery itemsQuery(const QString &where, const Binds &binds, const QString &order)
{
    // The where fragment is appended straight onto the first query line, so it must begin with its
    // own separator, as the search figure's "\nand ..." does.
    QStringList lines = DataBarangGrid::queryLines();
    return {lines.first() + where,
            binds,
            DataBarangGrid::orderExpression(order),
            false,
            u"kodebrg"_qs,
            CetakDataBarang::StockValue};
}

void registerScanFigures(Database &db, const ScanCodes &codes, FigureTable &table)
{
    Figure &f = table[u"scan → resolved item"_qs];
    f.goal = u"p99 ≤ ×3 bare; < 1 ms p99 on SQLite"_qs;
    auto bare = std::make_shared<Bare>(db, u"select * from tm_barang where kodebrg=:k"_qs);
    // One counter serves both halves, so the bare run continues from where the program run
    // stopped; the modulo wraps, so with 3000 calls over 1000 codes each code is used three times.
    auto next = std::make_shared<int>(0);
    addFigure(u"scan/program"_qs, ScanCalls, [&db, &codes, &f, next] {
        const QString &code = codes.mixed[(*next)++ % codes.mixed.size()];
        // Only the resolve call is inside the timed span; DoNotOptimize keeps its result from
        // being discarded.
        f.program.time([&] { benchmark::DoNotOptimize(resolveItemCode(db, code)); });
    });
    addFigure(u"scan/bare"_qs, ScanCalls, [&codes, &f, bare, next] {
        const QString &code = codes.itemCodes[(*next)++ % codes.itemCodes.size()];
        f.bare.time([&] { bare->run({{u":k"_qs, code}}); });
    });
}

void registerItemsWindowFigures(Database &db, FigureTable &table)
{
    // Builds the shared window on first use; later sort and search figures find it in whatever
    // state the previous figure left.
    const auto ensureWindow = [] {
        if (!window)
            window = std::make_unique<TFDataBarang>();
        return window.get();
    };
    const auto ensureSaveWindow = [] {
        if (!saveWindow)
            saveWindow = std::make_unique<TFDataBarang>();
        return saveWindow.get();
    };

    Figure &open = table[u"items window: open, first rows (name order)"_qs];
    open.goal = u"< 300 ms"_qs;
    // A new window is built on each call; w lives in the outer lambda, so its destruction happens
    // after time() returns and is not in the sample.
    addFigure(u"window-open/program"_qs, WindowCalls, [&open] {
        std::unique_ptr<TFDataBarang> w;
        open.program.time([&] { w = std::make_unique<TFDataBarang>(); });
    });
    // Name order, matching the window's opening order that the figure is named after.
    const auto bareOpen = bareGridOpen(db, itemsQuery({}, {}, u"namabrg"_qs));
    addFigure(u"window-open/bare"_qs, WindowCalls, [&open, bareOpen] { open.bare.time(bareOpen); });

    struct Sort {
        const char *figure;
        const char *title;
        const char *field;
        const char *goal;
    };
    for (const Sort &s :
         {Sort{"items window: sort by code (indexed)", "Kode Barang", "kodebrg", "< 300 ms"},
          Sort{"items window: sort by price 1 (no index)", "Harga Jual 1", "hargajual",
               "reported"}}) {
        Figure &f = table[QString::fromUtf8(s.figure)];
        f.goal = QString::fromUtf8(s.goal);
        const QString title = QString::fromUtf8(s.title);
        addFigure(u"sort-"_qs + QString::fromLatin1(s.field) + u"/program"_qs, WindowCalls,
            [&f, title, ensureWindow] {
                TFDataBarang *w = ensureWindow();
                // The column is looked up before timing, so only the header click is measured.
                const int column = w->gridModel()->viewColumnOf(title);
                f.program.time([&] { w->DBGrid1TitleClick(column); });
            });
        // Uncounted, since a new order of the same rows needs only a new first page.
        const auto bare = bareGridOpen(db, itemsQuery({}, {}, QString::fromLatin1(s.field)), false);
        addFigure(u"sort-"_qs + QString::fromLatin1(s.field) + u"/bare"_qs, WindowCalls,
            [&f, bare] { f.bare.time(bare); });
    }

    Figure &search = table[u"items window: search name like '%KOPI SUSU%'"_qs];
    search.goal = u"reported"_qs;
    addFigure(u"window-search/program"_qs, WindowCalls, [&search, ensureWindow] {
        TFDataBarang *w = ensureWindow();
        // The combo choice and text are set before timing, so only the key handler is measured;
        // BitBtn1Click runs afterwards, outside the sample.
        w->cbCari->setCurrentIndex(0);
        w->eCari->setText(u"KOPI SUSU"_qs);
        search.program.time([&] { w->eCariKeyDown(); });
        w->BitBtn1Click();
    });
    // The bare query spells the same like condition on the name with its own bind, in name order.
    const auto bareSearch =
        bareGridOpen(db, itemsQuery(u"\nand namabrg like :line3 escape '|'"_qs,
                                    {{u":line3"_qs, u"%KOPI SUSU%"_qs}}, u"namabrg"_qs));
    addFigure(u"window-search/bare"_qs, WindowCalls,
        [&search, bareSearch] { search.bare.time(bareSearch); });

    Figure &edit = table[u"items window: \"Edit\" of the current item"_qs];
    edit.goal = u"< 50 ms"_qs;
    Figure &save = table[u"items window: save of an edited item, grid updated"_qs];
    save.goal = u"< 50 ms"_qs;
    Figure &insert = table[u"items window: save of a new item, grid updated"_qs];
    insert.goal = u"< 50 ms"_qs;
    Figure &remove = table[u"items window: delete of an item, grid updated"_qs];
    remove.goal = u"< 50 ms"_qs;
    // Shared by the edit and insert figures, so every edited price and every new code differs from
    // all earlier ones in the run.
    auto counter = std::make_shared<int>(0);
    addFigure(u"window-edit-save/program"_qs, WindowCalls, [&edit, &save, ensureSaveWindow, counter] {
        TFDataBarang *w = ensureSaveWindow();
        // Moves one row down on each call, so each Edit opens a different item, chosen in the
        // grid's own row order.
        const int row = w->DBGrid1->currentIndex().row() + 1;
        w->DBGrid1->setCurrentIndex(w->gridModel()->index(row, 1));
        edit.program.time([&] { w->BitBtn2Click(); });
        // The new price is typed after Edit has loaded the item and before the save, so the save
        // always has a change to write; the first call writes 600001 when no insert has run before
        // it.
        w->EJual[0]->setText(QString::number(600000 + ++*counter));
        save.program.time([&] { w->btnSimpanClick(); });
    });
    addFigure(u"window-insert-delete/program"_qs, WindowCalls,
        [&insert, &remove, ensureSaveWindow, counter] {
            TFDataBarang *w = ensureSaveWindow();
            const QString n = QString::number(++*counter);
            w->EKode->setText(u"BENCH-"_qs + n);
            w->eNama->setText(u"BARANG UJI "_qs + n);
            w->cbKategori->setEditText(u"SABUN"_qs);
            w->cbSatuan[0]->setEditText(u"PCS"_qs);
            w->eBeli->setText(u"1000"_qs);
            w->EJual[0]->setText(u"1500"_qs);
            // The delete is timed right after the insert, on the window as the save leaves it.
            insert.program.time([&] { w->btnSimpanClick(); });
            remove.program.time([&] { w->btnHapusClick(); });
        });
}

void registerPickerFigures(Database &db, FigureTable &table)
{
    struct Search {
        const char *by;
        int choice;
        const char *column;
        const char *text;
    };
    const Dialect &d = db.dialect();
    for (const Search &s :
         {Search{"name", 0, "namabrg", "KOPI"}, Search{"code", 1, "kodebrg", "12345"},
          Search{"category", 2, "kategori", "SUSU"}, Search{"note", 3, "keterangan", "RAK 17"}}) {
        Figure &f = table[u"picker: search by "_qs + QString::fromLatin1(s.by) + u" '%"_qs
                          + QString::fromLatin1(s.text) + u"%'"_qs];
        // MariaDB/MySQL is judged against bare; other dialects get an absolute limit.
        f.goal = d.isMySql() ? u"≤ ×2 bare"_qs : u"< 100 ms"_qs;
        const QString text = QString::fromLatin1(s.text);
        const int choice = s.choice;
        addFigure(u"picker-"_qs + QString::fromLatin1(s.by) + u"/program"_qs, WindowCalls,
            [&f, text, choice] {
                if (!picker)
                    picker = std::make_unique<TFListBarang>();
                // Setting the choice and text and calling Edit1KeyUp leaves a search pending; only
                // runPendingSearch is timed.
                picker->cbCari->setCurrentIndex(choice);
                picker->Edit1->setText(text);
                picker->Edit1KeyUp();
                f.program.time([&] { picker->runPendingSearch(); });
            });
        // The picker's own select, with the searched column spliced in, the expiry bound and a
        // 50-row limit.
        auto bare = std::make_shared<Bare>(
            db,
            u"Select kodebrg,namabrg,kategori,stsjual,hargabeli,hargajual,hargajual2,"
            "hargajual3,diskon,stokakhir,satuan,gambar,keterangan,sg,stokakhir-sg as st "
            "from tm_barang where 1=1\nand "_qs
                + QString::fromLatin1(s.column)
                + u" like :line1 escape '|'\nand expired > :line2\norder by ifnull(namabrg,null) LIMIT 50"_qs);
        // Built once at registration, so the bare expiry bound is fixed at that moment, while the
        // program uses its own time on each call.
        const Binds binds{{u":line1"_qs, u'%' + text + u'%'},
                          {u":line2"_qs, d.dateTime(QDateTime::currentDateTime())}};
        addFigure(u"picker-"_qs + QString::fromLatin1(s.by) + u"/bare"_qs, WindowCalls,
            [&f, bare, binds] { f.bare.time([&] { bare->run(binds); }); });
    }
}

void registerItemSaveFigures(Database &db, FigureTable &table)
{
    // The bare form: the item's update and the central copies' queue rows, each prepared
    // once, in one transaction.
    struct BareWrite {
        std::unique_ptr<Bare> update;
        std::unique_ptr<Bare> queueInsert;
        std::unique_ptr<Bare> queueUpdate;
        std::vector<std::unique_ptr<Bare>> references;
    };
    auto bare = std::make_shared<BareWrite>();
    // The same local update statement the program uses, prepared once.
    bare->update = std::make_unique<Bare>(db, ItemStatements::LocalUpdate);
    bare->queueInsert =
        std::make_unique<Bare>(db, u"insert into tantrian(idtrx,teks) values('','')"_qs);
    bare->queueUpdate =
        std::make_unique<Bare>(db, u"update tantrian set idtrx=:idtrx,teks=:teks where id=:id"_qs);
    // One prepared update per reference from itemReferences(), rewriting :old to :new in that
    // table's column; their order must match itemReferences() for the index lookup in the rename
    // loop.
    for (const CodeReference &r : itemReferences())
        bare->references.push_back(std::make_unique<Bare>(db, u"update "_qs + r.table + u" set "_qs
                                                                  + r.column + u"=:new where "_qs
                                                                  + r.column + u"=:old"_qs));
    // A queue row takes three steps: a blank insert, reading back the largest id, then filling
    // that row.
    const auto queueRow = [&db, bare] {
        bare->queueInsert->run();
        const QVariant id = db.scalar(u"select max(id) from tantrian"_qs);
        bare->queueUpdate->run({{u":idtrx"_qs, u"0000000001"_qs},
                                {u":teks"_qs, u"http://pusat.invalid/?query=x"_qs},
                                {u":id"_qs, id}});
    };

    // Both save figures work on the one item made from itemCode(7); readItem is dereferenced, so
    // that item must exist.
    const QString code = itemCode(7);
    Figure &save = table[u"item save (code kept)"_qs];
    save.goal = u"≤ ×1.5 bare"_qs;
    Figure &rename = table[u"item rename (code changed, references and queue)"_qs];
    rename.goal = u"≤ ×1.5 bare"_qs;
    // Shared by both halves, so every save writes a price one higher than the last, starting at
    // 700001.
    auto price = std::make_shared<int>(700000);
    addFigure(u"item-save/program"_qs, SaveCalls, [&db, &save, code, price] {
        ItemRecord item = *readItem(db, code);
        item.hargajual[0] = ++*price;
        save.program.time([&] { updateItem(db, item, code); });
    });
    addFigure(u"item-save/bare"_qs, SaveCalls, [&db, &save, code, price, bare, queueRow] {
        ItemRecord item = *readItem(db, code);
        item.hargajual[0] = ++*price;
        // Binds are built before timing, so only the transaction and its statements are in the
        // sample.
        const Binds binds = typedBindsFor(ItemStatements::LocalUpdate,
                                          ItemStatements::localValues(item, db.dialect(), code));
        save.bare.time([&] {
            // The bare statements alone, without the counter row the program locks.
            Transaction t(db, Transaction::Counter::AtFirstCopy);
            bare->update->run(binds);
            queueRow();
            t.commit();
        });
    });
    // Shared by both rename halves, so the code keeps alternating across them: X becomes XR, the
    // next call XR becomes X, and the bare run starts from wherever the program run left it.
    auto flip = std::make_shared<bool>(false);
    addFigure(u"item-rename/program"_qs, SaveCalls, [&db, &rename, code, flip] {
        const QString from = *flip ? code + u"R"_qs : code;
        const QString to = *flip ? code : code + u"R"_qs;
        *flip = !*flip;
        ItemRecord item = *readItem(db, from);
        item.kodebrg = to;
        rename.program.time([&] { updateItem(db, item, from); });
    });
    addFigure(u"item-rename/bare"_qs, SaveCalls, [&db, &rename, code, flip, bare, queueRow] {
        const QString from = *flip ? code + u"R"_qs : code;
        const QString to = *flip ? code : code + u"R"_qs;
        *flip = !*flip;
        ItemRecord item = *readItem(db, from);
        item.kodebrg = to;
        const Binds binds = typedBindsFor(ItemStatements::LocalUpdate,
                                          ItemStatements::localValues(item, db.dialect(), from));
        const Binds codes{{u":new"_qs, to}, {u":old"_qs, from}};
        rename.bare.time([&] {
            // The bare statements alone, without the counter row the program locks.
            Transaction t(db, Transaction::Counter::AtFirstCopy);
            bare->update->run(binds);
            queueRow();
            // Index i lines up with itemReferences() because the references were built in that
            // order; a queue row is written only for references marked copiedCentrally.
            for (size_t i = 0; i < bare->references.size(); ++i) {
                bare->references[i]->run(codes);
                if (itemReferences()[int(i)].copiedCentrally)
                    queueRow();
            }
            t.commit();
        });
    });
}

// Resets every kept window; it has to run before the application is torn down.
void closeBenchWindows()
{
    window.reset();
    saveWindow.reset();
    picker.reset();
}
