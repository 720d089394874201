/*
 * Checks that deleting a sales window while a grid cell is being typed in drops the typed text and
 * stores nothing. Each case opens a window: either a sale with SBN added, or a member's credit
 * list with the first sale ticked. It then shows and activates the window, types "7" into the
 * first cell and deletes the window. Finally it compares a sale count, a paid sum and SBN's stock
 * with their values before.
 */
#include "BusyMachine.h"
#include "CreditFixture.h"
#include "Keyboard.h"
#include "SettlementModel.h"
#include "ulistpenjualan.h"
#include "upenjualan.h"

#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Sales windows deleted while a cell of their grid is being typed in: the editor goes with
// its text, and what is stored stays as it was.
class EditingWindowClose : public CreditFixture {
protected:
    QStringList stored()
    {
        // One row with the sale count, the sum of nilaibayar and SBN's stokakhir. An edit written
        // on close would show as a difference.
        return figures(db(), u"select (select count(*) from tjual_m),"
                             "(select sum(nilaibayar) from tjual_m),"
                             "(select stokakhir from tm_barang where kodebrg='SBN')"_qs);
    }
};

TEST_P(EditingWindowClose, ADeletedWindowDropsTheCellBeingTyped)
{
    addCreditSale(1, 10000, 0, QDate(2026, 3, 20));
    struct Opened {
        std::unique_ptr<QWidget> window;
        // Taken before the window moves into Opened; the window still owns the grid.
        QAbstractItemView *grid;
    };
    struct Case {
        const char *window;
        std::function<Opened()> open;
    };
    const Case cases[] = {
        {"sale",
         [] {
             auto window = std::make_unique<TFPenjualan>();
             window->eKodebrg->setText(u"SBN"_qs);
             window->AddItemByCode();
             QAbstractItemView *grid = window->SG1;
             return Opened{std::move(window), grid};
         }},
        {"credit list",
         [] {
             auto window = std::make_unique<TFListPenjualan>(u"M01"_qs, u"Ani"_qs);
             QAbstractItemModel *model = window->DBGrid1->model();
             model->setData(model->index(0, SettlementModel::TickColumn), Qt::Checked,
                            Qt::CheckStateRole);
             QAbstractItemView *grid = window->DBGrid1;
             return Opened{std::move(window), grid};
         }},
    };
    const QStringList before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        Opened opened = c.open();
        // The window must be shown and active for the typed keys to reach the grid.
        opened.window->show();
        opened.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened.window.get(), BusyMachineMs));
        typeIntoFirstCell(opened.grid, u"7"_qs);
        // Deletes the window while the cell editor is still open.
        opened.window.reset();
        EXPECT_EQ(stored(), before);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(EditingWindowClose);

} // namespace
