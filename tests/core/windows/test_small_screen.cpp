/*
 * Checks that the main window, fixed at the size of a small shop screen, shows every ribbon tab,
 * child document, separate window and dialog without clipping its buttons or texts, and leaves
 * each grid room for its rows. Each test builds a fresh TFutama in SetUp, with Setting.ini written
 * first, the clock fixed and two timers stopped, then shown at ClientArea. The checks open windows
 * through the window opener or their factories and call settle so that layouts take their sizes
 * before anything is measured. shownWhole walks a widget's parents in global coordinates, and a
 * scroll area's viewport starts a new clip.
 */
#include "Clock.h"
#include "DropDownComboBox.h"
#include "QtPrinters.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "StationRegistry.h"
#include "UUtama.h"
#include "WindowOpener.h"
#include "ubayar.h"
#include "udatabarang.h"
#include "udatasupplier.h"
#include "udatauser.h"
#include "uhakses.h"
#include "ukoneksi.h"
#include "ulistbarang.h"
#include "ulistsupplier.h"
#include "uoption.h"
#include "upotongdata.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A shop PC's 1366x768 screen, less its task bar and the window's title bar.
const QSize ShopScreen{1366, 768};
// 1366 wide and 768 - 70 = 698 high; every size check below measures against this.
const QSize ClientArea{ShopScreen.width(), ShopScreen.height() - 70};

// Flushes pending layout requests first, so geometry is final before other events run; without
// this, sizes read right after show or open can still be the old ones.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// The grid rows a view shows whole, read back from where its rows fall.
int visibleRows(const QTableView *grid)
{
    // Assumes rows of uniform height; the integer division counts only whole rows, e.g. a 250 px
    // viewport with 30 px rows gives 8, not 8.3.
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    return grid->viewport()->height() / rowHeight;
}

// The size a separate window opens at on the shop's screen: its own, or what Qt gives a window
// that set none (its size hint, at most two thirds of the screen), within the client area.
QSize openingSize(const QWidget *window)
{
    // A maximised window takes the whole client area whatever size it asked for.
    if (window->windowState() & Qt::WindowMaximized)
        return ClientArea;
    QSize size = window->size();
    // Without WA_Resized nothing set a size, so the hint is used, capped at 2732x1536 / 3, which
    // QSize's division rounds to 911x512.
    if (!window->testAttribute(Qt::WA_Resized)) {
        size = window->sizeHint().boundedTo(ShopScreen * 2 / 3);
        // The cap never predicts a window smaller than its layout's minimum or its own minimum
        // size.
        size = size.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
    }
    // Whatever the source, the result never exceeds 1366x698.
    return size.boundedTo(ClientArea);
}

QRect onScreen(const QWidget *widget)
{
    // The widget's own rectangle in global coordinates, so rectangles from different parents can
    // be compared directly.
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

// Whether the window shows the whole widget: each parent up to the window holds it, unless a
// scroll area can bring it into view.
bool shownWhole(const QWidget *widget)
{
    // Starts from the widget's own rectangle; each parent must contain it, unless the parent is a
    // scroll area's viewport, in which case the viewport's rectangle replaces it, because
    // scrolling can bring the widget into view; from then on the viewport must fit in its own
    // parents.
    QRect area = onScreen(widget);
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        const auto *scroller = qobject_cast<const QScrollArea *>(w->parentWidget());
        if (scroller && scroller->viewport() == w)
            area = onScreen(w);
        else if (!onScreen(w).contains(area))
            return false;
        // The walk ends at the top-level window, so frames outside it are never tested.
        if (w->isWindow())
            break;
    }
    return true;
}

// Every button the window shows lies whole inside it, and every grid it shows has room for
// eight rows.
void expectEverythingOnScreen(const QWidget *window)
{
    // The window itself must fit the client area before its contents are checked.
    EXPECT_LE(window->width(), ClientArea.width());
    EXPECT_LE(window->height(), ClientArea.height());
    QList<const QWidget *> shown;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        shown << button;
    // Texts too, as a footer's totals.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // Labels without text show nothing, so only labels that show text are collected.
        if (!label->text().isEmpty())
            shown << label;
    }
    for (const QWidget *w : shown) {
        // Widgets hidden by themselves or by a parent, such as pages of a tab widget that are not
        // in front, are skipped.
        if (w->isVisibleTo(window)) {
            EXPECT_TRUE(shownWhole(w))
                << w->metaObject()->className() << " " << w->objectName().toStdString()
                << " at " << w->mapTo(window, QPoint()).x() << ","
                << w->mapTo(window, QPoint()).y() << ", " << w->width() << " wide, in a window "
                << window->width() << "x" << window->height();
        }
    }
    // Every visible grid needs eight whole rows, checked with the same row count as the
    // child-window test.
    for (const QTableView *grid : window->findChildren<QTableView *>()) {
        if (grid->isVisibleTo(window)) {
            EXPECT_GE(visibleRows(grid), 8) << "grid " << grid->objectName().toStdString()
                                            << " is " << grid->height() << " high";
        }
    }
}

// Brings the ribbon's last tab, the chat, to the front; its scroll area.
QScrollArea *showChatTab(TFutama &window)
{
    // The chat is taken to be the last tab; if that tab's title differs or the page is not a
    // scroll area, null is returned for the caller to assert on.
    QTabWidget *ribbon = window.PageControl1;
    ribbon->setCurrentIndex(ribbon->count() - 1);
    settle();
    if (ribbon->tabText(ribbon->currentIndex()) != u"Koneksi Toko")
        return nullptr;
    return qobject_cast<QScrollArea *>(ribbon->currentWidget());
}

class SmallScreen : public SchemaDatabase {
protected:
    void SetUp() override
    {
        // A skipped or failed base set-up leaves no database, so the window is never built.
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed clock keeps date-dependent contents, and hence their widths, the same on every
        // run.
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        // The ini must be in the folder before the window's constructor, which reads it from
        // there.
        writeConnectionIni(folder.path());
        window = std::make_unique<TFutama>(folder.path());
        // Both timers are stopped so that nothing they start interrupts the layout checks; the
        // start-up tests show Timer2's tick starting a login.
        window->Timer2->stop();
        window->Timer9->stop();
        // Set before any window is opened, so the windows built later lay out in this state.
        window->CanSeeCost = true;
        // Resized before it is shown, so that the first layout is already done at the shop's size.
        window->resize(ClientArea);
        window->show();
        settle();
    }

    void TearDown() override
    {
        // The window goes before the clock is reset and the database is torn down, since it is
        // built on both.
        window.reset();
        Clock::reset();
        SchemaDatabase::TearDown();
    }

    // Holds the Setting.ini the window is built from; it lives as long as the fixture.
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFutama> window;
};

TEST_P(SmallScreen, EveryRibbonTabFitsWithoutAScrollBar)
{
    // Checks that the resize in SetUp held, since every tab check below depends on it.
    ASSERT_EQ(window->size(), ClientArea);
    QTabWidget *tabs = window->PageControl1;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        settle();
        // Only tab pages wrapped in a scroll area can scroll; other pages are skipped.
        auto *scroller = qobject_cast<QScrollArea *>(tabs->widget(i));
        if (!scroller)
            continue;
        // A horizontal maximum of 0 means the page's content is no wider than its viewport.
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0)
            << tabs->tabText(i).toStdString() << " needs "
            << scroller->widget()->minimumSizeHint().width() << " of "
            << scroller->viewport()->width();
    }
}

// A button's object name paired with the factory that the opener uses to build its window.
struct GridWindow {
    const char *button;
    std::function<QWidget *()> make;
};

TEST_P(SmallScreen, TheChildWindowsShowAtLeastTenGridRows)
{
    const GridWindow cases[] = {
        {"BtndataBarang", [] { return new TFDataBarang; }},
        {"btnDataSupplier", [] { return new TFDataSupplier; }},
        {"BtnDataUser", [] { return new TFDataUser; }},
    };
    for (const GridWindow &c : cases) {
        SCOPED_TRACE(c.button);
        // Opened the way the ribbon would open it: inside the MDI area, through the window opener.
        QWidget *child =
            window->windows()->open(QString::fromLatin1(c.button), OpenWay::Child, c.make);
        ASSERT_TRUE(child);
        settle();
        auto *grid = child->findChild<QTableView *>(u"DBGrid1"_qs);
        ASSERT_TRUE(grid);
        // Ten whole rows, a stricter bound than the eight expected of other grids.
        EXPECT_GE(visibleRows(grid), 10)
            << "the grid is " << grid->height() << " high in " << child->height();
    }
}

TEST_P(SmallScreen, EveryWindowShowsAllItsButtonsAndEightGridRows)
{
    // Each registered child window is opened alone and closed again before the next opens, so each
    // check measures the main window with just that one document inside.
    for (const auto &[button, registered] : stationRegistry().windows()) {
        if (registered.way != OpenWay::Child)
            continue;
        SCOPED_TRACE(button.toStdString());
        QWidget *child = window->windows()->open(button, OpenWay::Child, registered.create);
        ASSERT_TRUE(child);
        settle();
        // The whole main window is checked, since a child window lives inside its MDI area.
        expectEverythingOnScreen(window.get());
        window->RxMDIPanel1->closeAllSubWindows();
    }
    // The chat tab: all its fields at once, without scrolling.
    {
        SCOPED_TRACE("Koneksi Toko");
        QScrollArea *chat = showChatTab(*window);
        ASSERT_TRUE(chat && chat->widget());
        // A vertical maximum of 0 means the chat form needs no vertical scrolling at this height.
        EXPECT_EQ(chat->verticalScrollBar()->maximum(), 0)
            << "needs " << chat->widget()->minimumSizeHint().height() << " of "
            << chat->viewport()->height();
        for (const QLineEdit *field : chat->widget()->findChildren<QLineEdit *>()) {
            if (field->isVisibleTo(chat->widget())) {
                // Each visible field's rectangle, mapped into the viewport's coordinates, must lie
                // inside the viewport.
                EXPECT_TRUE(chat->viewport()->rect().contains(
                    QRect(field->mapTo(chat->viewport(), QPoint()), field->size())))
                    << field->objectName().toStdString();
            }
        }
        expectEverythingOnScreen(window.get());
        // Puts the first tab in front again after the chat check.
        window->PageControl1->setCurrentIndex(0);
    }
    // The separate windows as the opener shows them, without waiting in a modal loop.
    for (const auto &[button, registered] : stationRegistry().windows()) {
        if (registered.way == OpenWay::Child)
            continue;
        SCOPED_TRACE(button.toStdString());
        // Built directly from the factory rather than through the opener, whose modal loop would
        // block the test.
        std::unique_ptr<QWidget> separate(registered.create());
        separate->show();
        // Read before the maximised state is cleared, so a window that maximises itself is
        // measured at the full client area.
        const QSize size = openingSize(separate.get());
        // Maximised on the offscreen screen, which is not the shop's.
        separate->setWindowState(Qt::WindowNoState);
        separate->resize(size);
        settle();
        expectEverythingOnScreen(separate.get());
    }
}

TEST_P(SmallScreen, ADocumentOpenedOverTheChatTabComesToTheFront)
{
    // The chat tab must be in front before the document opens.
    ASSERT_TRUE(showChatTab(*window));
    QWidget *child = window->windows()->open(u"BtndataBarang"_qs, OpenWay::Child,
                                             [] { return new TFDataBarang; });
    settle();
    // Opening a document brings the first ribbon tab to the front, where the MDI area shows it.
    EXPECT_EQ(window->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(child->isVisible());
    EXPECT_GE(visibleRows(child->findChild<QTableView *>(u"DBGrid1"_qs)), 10);
}

TEST_P(SmallScreen, CtrlWClosesTheTabInFrontAsItsCloseButtonSays)
{
    // Two documents are opened; the supplier window, opened last, is in front.
    for (const auto &[button, make] :
         {GridWindow{"BtndataBarang", [] { return new TFDataBarang; }},
          GridWindow{"btnDataSupplier", [] { return new TFDataSupplier; }}})
        window->windows()->open(QString::fromLatin1(button), OpenWay::Child, make);
    settle();
    // The tab bar inside the MDI area has one tab per open document.
    auto *tabs = window->RxMDIPanel1->findChild<QTabBar *>();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 2);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabButton(i, QTabBar::RightSide)->toolTip(), u"Tutup (Ctrl+W)"_qs);

    // The key click reaches the focus widget only while the main window is the active one.
    QApplication::setActiveWindow(window.get());
    QWidget *front = window->RxMDIPanel1->activeSubWindow()->widget();
    ASSERT_TRUE(qobject_cast<TFDataSupplier *>(front));
    front->setFocus();
    // Ctrl+W is sent to whatever widget has focus inside the front document.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);

    settle();
    // Only the front document closes; the items window opened first remains.
    ASSERT_EQ(window->RxMDIPanel1->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<TFDataBarang *>(window->RxMDIPanel1->subWindowList()[0]->widget()));
}

TEST_P(SmallScreen, ThePriceHeadingsSitNextToTheirRows)
{
    auto *items = static_cast<TFDataBarang *>(window->windows()->open(
        u"BtndataBarang"_qs, OpenWay::Child, [] { return new TFDataBarang; }));
    settle();
    // Headings and row fields are paired by index: price, unit, contents, condition.
    const QStringList headings{u"HARGA JUAL"_qs, u"SATUAN"_qs, u"ISI"_qs, u"SYARAT"_qs};
    const QList<QWidget *> firstOfRow{items->EJual[0], items->cbSatuan[0], items->Eisi[0],
                                      items->Es[0]};
    for (qsizetype i = 0; i < headings.size(); ++i) {
        SCOPED_TRACE(headings[i].toStdString());
        QLabel *heading = nullptr;
        // If several labels carry the same text, the last one found is used.
        for (QLabel *label : items->findChildren<QLabel *>()) {
            if (label->text() == headings[i])
                heading = label;
        }
        ASSERT_TRUE(heading);
        const QRect head(heading->mapTo(items, QPoint()), heading->size());
        const QRect field(firstOfRow[i]->mapTo(items, QPoint()), firstOfRow[i]->size());
        // A heading counts as on its row when the vertical centres differ by less than half the
        // field's height.
        EXPECT_LT(std::abs(head.center().y() - field.center().y()), field.height() / 2)
            << "the heading is not on its row";
        // Left of the row, before the first level's column.
        const int firstColumn = items->EJual[0]->mapTo(items, QPoint()).x();
        EXPECT_LE(head.right(), firstColumn);
        // Gaps of 40 px or more would leave the heading detached from its row.
        EXPECT_LT(firstColumn - head.right(), 40);
    }
}

// Every shown column as wide as its title and its values, the columns side by side in view.
void expectColumnsWhole(const QTableView *grid)
{
    // sizeHintForColumn is protected in QTableView but public in QAbstractItemView, so it is
    // called through the base pointer.
    const QAbstractItemView *view = grid;
    int side = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const std::string title =
            grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        // A column must fit both its header's title and its widest shown value.
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << title;
        EXPECT_GE(grid->columnWidth(c), view->sizeHintForColumn(c)) << title;
        side += grid->columnWidth(c);
    }
    // The sum of the visible columns' widths must fit the viewport, so no horizontal scrolling is
    // needed.
    EXPECT_LE(side, grid->viewport()->width()) << grid->objectName().toStdString();
}

// The pickers and the rights editor also show their columns whole, the item picker's tick
// column no wider than its box needs.
TEST_P(SmallScreen, TheDialogsFitTheScreen)
{
    // A supplier row with long values, so the supplier picker's columns must grow to fit them.
    db().execute(u"insert into tsupplier(kodesupplier,namasupplier,alamat,telp) values("
                 "'SUP-000123','PT SUMBER REJEKI MAKMUR SENTOSA',"
                 "'Jl. Raya Jakarta-Bogor Km 27 No. 115, Cimanggis','021-87654321')"_qs);
    // The flag says whether the dialog's grids must also show their columns whole.
    const std::pair<std::function<QWidget *()>, bool> dialogs[] = {
        {[] { return new TFOption; }, false},      {[] { return new TFKoneksiDB; }, false},
        {[] { return new TFPotongData; }, false},  {[] { return new TFListBarang; }, true},
        {[] { return new TFListSupplier; }, true}, {[] { return new TFHakses; }, true},
        {[] { return new TFBayar; }, false},
    };
    for (const auto &[make, columnsWhole] : dialogs) {
        std::unique_ptr<QWidget> dialog(make());
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        settle();
        EXPECT_LE(dialog->width(), ClientArea.width());
        EXPECT_LE(dialog->height(), ClientArea.height());
        // The minimum size hint is checked too, so a layout cannot force the dialog taller than
        // the screen.
        EXPECT_LE(dialog->minimumSizeHint().height(), ClientArea.height());
        for (const QTableView *grid : dialog->findChildren<QTableView *>()) {
            if (!grid->isVisibleTo(dialog.get()))
                continue;
            EXPECT_GE(visibleRows(grid), 8) << grid->objectName().toStdString();
            if (columnsWhole)
                expectColumnsWhole(grid);
        }
    }
    // A fresh picker, separate from the one in the loop, so its first column's width is measured
    // on its own.
    TFListBarang picker;
    picker.show();
    settle();
    // The tick column stays narrower than the text of its neighbouring code column's title.
    EXPECT_LT(picker.DBGrid1->columnWidth(0),
              picker.DBGrid1->fontMetrics().horizontalAdvance(u"Kode Barang"_qs));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SmallScreen);

} // namespace
