#include "upotongdata.h"

#include "BackupCommands.h"
#include "Clock.h"
#include "DataPurge.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "EntryKeys.h"
#include "MainState.h"
#include "NamedWidgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFPotongData::TFPotongData(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      tgl2(new QDateEdit), cso(checkBox("cso", QStringLiteral("Data Stock Opname"))),
      cbeli(checkBox("cbeli", QStringLiteral("Data Pembelian"))),
      csawal(checkBox("csawal", QStringLiteral("Data Saldo Awal"))),
      cjual(checkBox("cjual", QStringLiteral("Data Penjualan"))),
      cbuang(checkBox("cbuang", QStringLiteral("Data Pembuangan"))),
      cgaji(checkBox("cgaji", QStringLiteral("Data Penggajian Pegawai"))),
      ckeluar(checkBox("ckeluar", QStringLiteral("Data Pengeluaran"))),
      cpecah(checkBox("cpecah", QStringLiteral("Pecah Barang"))),
      cdatadeposit(checkBox("cdatadeposit", QStringLiteral("Data History Deposit"))),
      cmanualrj(checkBox("cmanualrj", QStringLiteral("Data Manual RJ"))),
      BitBtn1(button("BitBtn1", QStringLiteral("Start"))),
      BitBtn2(button("BitBtn2", QStringLiteral("&Close"))),
      BitBtn3(button("BitBtn3", QStringLiteral("&Back Up")))
{
    setObjectName(QStringLiteral("FPotongData"));
    setWindowTitle(QStringLiteral("Pemotongan Database"));
    closeOnEscape(this);
    tgl2->setObjectName(QStringLiteral("tgl2"));
    tgl2->setCalendarPopup(true);

    auto *warning = new QLabel(QStringLiteral("PERINGATAN!"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto *backupRow = new QHBoxLayout;
    backupRow->addWidget(new QLabel(QStringLiteral("Sebelum Pemotongan")));
    backupRow->addWidget(BitBtn3);
    backupRow->addStretch();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Hapus Data Sebelum Tgl")));
    dateRow->addWidget(tgl2);
    dateRow->addStretch();

    auto *boxes = new QGridLayout;
    const QList<QCheckBox *> all{cso,   cbeli,   csawal, cjual,        cbuang,
                                 cgaji, ckeluar, cpecah, cdatadeposit, cmanualrj};
    for (qsizetype i = 0; i < all.size(); ++i)
        boxes->addWidget(all[i], int(i % 5), int(i / 5));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(backupRow);
    layout->addWidget(new QLabel(QStringLiteral("Pastikan Periode Tanggal Sudah Benar")));
    layout->addLayout(dateRow);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFPotongData::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn3, &QPushButton::clicked, this, &TFPotongData::BitBtn3Click);
    FormCreate();
    EnterOrder::followingTabOrder(this);
}

void TFPotongData::FormCreate()
{
    const QDate today = Clock::today();
    tgl2->setDate(QDate(today.year(), today.month(), 1));
}

void TFPotongData::BitBtn1Click()
{
    const QDate before = tgl2->date();
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Sebelum Tanggal = ")
                           + dateText(before, DayFormat) + u'?'))
        return;
    const std::pair<QCheckBox *, PurgeGroup> boxes[] = {
        {cso, PurgeGroup::StockCounts},
        {cbeli, PurgeGroup::Purchases},
        {csawal, PurgeGroup::OpeningCash},
        {cjual, PurgeGroup::Sales},
        {cbuang, PurgeGroup::Disposals},
        {cgaji, PurgeGroup::Payroll},
        {ckeluar, PurgeGroup::Expenses},
        {cpecah, PurgeGroup::ItemSplits},
        {cdatadeposit, PurgeGroup::DepositHistory},
        {cmanualrj, PurgeGroup::ManualSalesReturns},
    };
    PurgeRequest request{before, mainState().BranchCode, {}};
    for (const auto &[box, group] : boxes) {
        if (box->isChecked())
            request.groups.push_back(group);
    }
    try {
        purgeData(mainState().CN1, request, requestQueue());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFPotongData::BitBtn3Click()
{
    backupBeforePurge(mainState());
}
