/*
 * Assembles the Data Omset window as a tab widget over six page widgets, which it creates itself.
 * It wires one Enter-key order across fields on every page, so Enter moves between inputs and, on
 * chosen fields, runs that page's show or save action directly. Every time the window is shown, it
 * switches to the daily-turnover tab.
 */
#include "udatasawal.h"

#include "EnterOrder.h"
#include "NamedWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TFdataomset::TFdataomset(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fdataomset"));
    setWindowTitle(QStringLiteral("Data Omset"));
    SaldoAwal = new SawalPage;
    OmsetHarian = new OmsetHarianPage;
    OmsetSales = new OmsetSalesPage;
    OmsetMetode = new OmsetMetodePage;
    Grafik = new GrafikPage;
    KartuSaldo = new KartuSaldoPage;
    // The pages are created before the tabs and the Enter order, because both reach into their
    // public widget members.
    PageControl1 = named(new QTabWidget, "PageControl1");
    // The tabs are added in this order, so the opening-balance page is index 0, even though the
    // window opens on Omset Harian.
    PageControl1->addTab(SaldoAwal, QStringLiteral("Saldo Awal"));
    PageControl1->addTab(OmsetHarian, QStringLiteral("Omset Harian"));
    PageControl1->addTab(OmsetSales, QStringLiteral("Omset Sales"));
    PageControl1->addTab(OmsetMetode, QStringLiteral("Omset Metode Pembayaran"));
    PageControl1->addTab(Grafik, QStringLiteral("Grafik Penjualan"));
    PageControl1->addTab(KartuSaldo, QStringLiteral("Kartu Saldo"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // Enter walks each page's fields and, on its last one, shows or saves.
    (new EnterOrder(this, {SaldoAwal->cbuser, SaldoAwal->Enilai, SaldoAwal->Tanggal,
                           SaldoAwal->Tgl1, OmsetHarian->tglOH, OmsetHarian->cbuserid,
                           OmsetSales->Tglsales1, OmsetSales->Tglsales2, OmsetSales->cbTipeBayar,
                           OmsetMetode->Tglvia1, OmsetMetode->Tglvia2, OmsetMetode->cbuser2,
                           Grafik->TglGrafik1, Grafik->TglGrafik2, KartuSaldo->Tglsaldo1,
                           KartuSaldo->tglsaldo2, KartuSaldo->Edit1}))
        ->onEnter(SaldoAwal->Tanggal, [this] { SaldoAwal->btnSimpanClick(); })
        .onEnter(SaldoAwal->Tgl1, [this] { SaldoAwal->Tgl1Change(); })
        .onEnter(OmsetHarian->cbuserid, [this] { OmsetHarian->BTampilSales1Click(); })
        .onEnter(OmsetSales->cbTipeBayar, [this] { OmsetSales->BTampilSalesClick(); })
        .onEnter(OmsetMetode->cbuser2, [this] { OmsetMetode->BTampilSales2Click(); })
        .onEnter(Grafik->TglGrafik2, [this] { Grafik->BTampilSales3Click(); })
        .onEnter(KartuSaldo->tglsaldo2, [this] { KartuSaldo->BTampilSales4Click(); })
        .onEnter(KartuSaldo->Edit1, [this] { KartuSaldo->Button1Click(); });
}

void TFdataomset::showEvent(QShowEvent *event)
{
    // This runs on every show, not only the first, so reopening the window resets the tab from
    // whichever one was left open.
    PageControl1->setCurrentWidget(OmsetHarian);
    QWidget::showEvent(event);
}
