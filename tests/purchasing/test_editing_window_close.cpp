/*
 * Opens each window that takes typed lines in a grid and brings one line into it. It then starts
 * typing into the first cell of DBGrid1 and deletes the window while the editor is still open. A
 * snapshot is taken before any window opens: purchase and return document counts, returned
 * purchase quantity and SBN stock. That snapshot must match after each window is gone, under both
 * protocols.
 */
#include "BusyMachine.h"
#include "Keyboard.h"
#include "ReturnFixture.h"
#include "umanualrj.h"
#include "upembelian.h"
#include "upembuangan.h"
#include "upindah.h"
#include "ureturbeli.h"
#include "ureturjual.h"
#include "ustockopname.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Windows whose grid takes typed lines, deleted while a cell is being typed in: the editor
// goes with its text, and what is stored stays as it was.
class EditingWindowClose : public ReturnFixture {
protected:
    // One line in the window, as a clerk brings it in.
    template <typename W> static std::unique_ptr<QWidget> scanned()
    {
        // Typing the code and calling the Enter handler leaves one line in the grid.
        auto window = std::make_unique<W>();
        window->eKodebrg->setText(u"SBN"_qs);
        window->eKodebrgEnter();
        return window;
    }
    template <typename W> static std::unique_ptr<QWidget> loaded(const QString &number)
    {
        // The test adds purchase 1 and sale 1, so both return windows have a document to open.
        auto window = std::make_unique<W>();
        window->ENomor->setText(number);
        window->LoadDocument();
        return window;
    }
    static std::unique_ptr<QWidget> purchase()
    {
        auto window = std::make_unique<TFPembelian>();
        window->eKodebrg->setText(u"SBN"_qs);
        window->AddItemLine(u"1"_qs);
        return window;
    }
    static std::unique_ptr<QWidget> transfer()
    {
        auto window = std::make_unique<TFPindah>();
        window->ejml->setText(u"1"_qs);
        window->eKodebrg->setText(u"SBN"_qs);
        window->eKodebrgEnter();
        return window;
    }

    QStringList stored()
    {
        // One joined row: sum(direturn) catches returns written to purchase lines, and stokakhir
        // catches any stock movement.
        return figures(db(), u"select (select count(*) from tbeli_m),"
                             "(select count(*) from treturn_beli_m),"
                             "(select count(*) from treturn_jual_m),"
                             "(select sum(direturn) from tbeli_d),"
                             "(select stokakhir from tm_barang where kodebrg='SBN')"_qs);
    }
};

TEST_P(EditingWindowClose, ADeletedWindowDropsTheCellBeingTyped)
{
    addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    addSale(1, {{"SBN", 5, 12000, 0}});
    struct Case {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const Case cases[] = {
        {"purchase return", [] { return loaded<TFRB>(u"1"_qs); }},
        {"sales return", [] { return loaded<TFReturJual>(u"1"_qs); }},
        {"disposal", scanned<TFPembuangan>},
        {"stock count", scanned<TFStockOpname>},
        {"manual return", scanned<TFManualRJ>},
        {"transfer", transfer},
        {"purchase", purchase},
    };
    // Taken only once, so a change left behind by any window fails that window and every later
    // one.
    const QStringList before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> window = c.open();
        window->show();
        window->activateWindow();
        // Typing needs the window active, so this waits up to BusyMachineMs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
        typeIntoFirstCell(window->findChild<QTableView *>(u"DBGrid1"_qs), u"7"_qs);
        // Deleted while the cell editor still holds "7"; the stored figures must stay as they
        // were.
        window.reset();
        EXPECT_EQ(stored(), before);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(EditingWindowClose);

} // namespace
