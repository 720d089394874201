/*
 * Lists members' deposit movements, configured entirely by the Setup value handed to
 * DocumentBrowser, which runs the query, period and search and shows the sum of money in. This
 * class adds a Refresh button that calls the base's ClearSearch and a footer label with the sum of
 * money out. That label is recomputed from the loaded rows each time the list model is reset.
 */
#include "udatadeposit.h"

#include "Money.h"
#include "NamedWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

DocumentBrowser::Setup depositBrowser()
{
    DocumentBrowser::Setup s{
        QStringLiteral("FDataDep"),
        QStringLiteral("History Transfer Deposit"),
        QStringLiteral("History Transfer Deposit"),
        {},
        {QStringLiteral("select id,tgl,jam,idmember,namamember,masuk,keluar,saldo,userid,ket "
                        "from thistorydep where 1=1"),
         2, QStringLiteral("order by id")},
        2,
        QStringLiteral("tgl"),
        1,
        -1,
        {{QStringLiteral("ID Member"), QStringLiteral("idmember")},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember")},
         {QStringLiteral("User ID"), QStringLiteral("userid")}},
        {{QStringLiteral("ID"), QStringLiteral("id"), 50},
         {QStringLiteral("Tanggal"), QStringLiteral("tgl"), 85, CellFormat::Date},
         {QStringLiteral("Jam"), QStringLiteral("jam"), 70, CellFormat::Time},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 90},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 170},
         {QStringLiteral("Masuk"), QStringLiteral("masuk"), 100, CellFormat::Amount},
         {QStringLiteral("Keluar"), QStringLiteral("keluar"), 100, CellFormat::Amount},
         {QStringLiteral("Saldo"), QStringLiteral("saldo"), 100, CellFormat::Amount},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Keterangan"), QStringLiteral("ket"), 180}},
        QStringLiteral("id"),
        QStringLiteral("masuk"),
        {},
        {},
        {},
        QStringLiteral("Data Deposit"),
    };
    // The fields named here come after the positional part of the setup.
    s.totalLabel = QStringLiteral("Total Masuk = Rp ");
    s.totalSql = QStringLiteral("select sum(masuk) from thistorydep where 1=1");
    s.searchAsYouType = true;
    s.listTemplate = QStringLiteral("DataDeposit");
    s.periodLabel = QStringLiteral("Periode");
    s.noSelection = QStringLiteral("Data Deposit belum dipilih!");
    s.exportTitleRow = 1;
    return s;
}

} // namespace

TFDataDep::TFDataDep(QWidget *parent)
    : DocumentBrowser(depositBrowser(), parent),
      BitBtn2(named(new QPushButton(QStringLiteral("&Refresh")), "BitBtn2")),
      Label6Keluar(named(new QLabel(QStringLiteral("Total Keluar = Rp 0")), "Label6Keluar"))
{
    addButton(BitBtn2);
    offer(BtnExport);
    addFooter(Label6Keluar);
    cbCari->setCurrentIndex(1);
    connect(BitBtn2, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
    // Recomputed after every reload of the list; the direct call below covers the rows already
    // loaded by the base.
    connect(masterModel(), &QAbstractItemModel::modelReset, this, &TFDataDep::showOutTotal);
    showOutTotal();
}

// Adds the "keluar" value of each loaded row: rows of 10,000, 0 and 5,000 show 15,000.
void TFDataDep::showOutTotal()
{
    // The list holds every row of the period and search, so their sum is the total.
    Money out;
    for (int row = 0; row < masterModel()->rowCount(); ++row)
        out += Money::fromVariant(masterModel()->value(row, QStringLiteral("keluar")));
    Label6Keluar->setText(QStringLiteral("Total Keluar = Rp ") + out.toDisplay());
}
