/*
 * Builds the profit-and-loss window by stacking its five pages (per item, per month, per note, per
 * line and global) as tabs. Enter on two of the pages' fields runs those pages' own actions, and
 * each time the window is shown it returns to the per-item page.
 */
#include "ulabarugi.h"

#include "EnterOrder.h"
#include "NamedWidgets.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TFLabaRugi::TFLabaRugi(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Laba / Rugi"));
    Periode = new ProfitItemPage;
    PerBulan = new ProfitMonthPage;
    PerNota = new ProfitNotePage;
    PerTransaksi = new ProfitLinePage;
    Global = new ProfitGlobalPage;
    PageControl1 = named(new QTabWidget, "PageControl1");
    PageControl1->addTab(Periode, QStringLiteral("Periode"));
    PageControl1->addTab(PerBulan, QStringLiteral("Per Bulan"));
    PageControl1->addTab(PerNota, QStringLiteral("Per Nota"));
    PageControl1->addTab(PerTransaksi, QStringLiteral("Per Transaksi"));
    PageControl1->addTab(Global, QStringLiteral("Global"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // Enter in the month page's Edit2 runs its Button1Click, and Enter in the note page's ecarino
    // runs its ecarinoKeyPress.
    EnterOrder::followingTabOrder(this)
        ->onEnter(PerBulan->Edit2, [this] { PerBulan->Button1Click(); })
        .onEnter(PerNota->ecarino, [this] { PerNota->ecarinoKeyPress(); });
}

void TFLabaRugi::showEvent(QShowEvent *event)
{
    PageControl1->setCurrentWidget(Periode);
    QWidget::showEvent(event);
}
