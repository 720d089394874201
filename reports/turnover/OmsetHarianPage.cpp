/*
 * Runs the "Omset Harian" page: a day, a user choice and eight part switches, over a grid of
 * dailyCashQuery rows and a status bar showing their total. filter() turns the widgets into a
 * DailyCashFilter, and the same filter feeds both the grid query and the total query, so the two
 * agree. Print, design and Excel export use the rows already in the model, with the day read from
 * the date edit at click time. Export also passes the page's own save dialog member, which lives
 * as long as the page.
 */
#include "OmsetPages.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every part switch starts checked, so the first Tampil includes all parts.
QCheckBox *partBox(const char *name, const char *caption)
{
    QCheckBox *box = checkBox(name, QString::fromLatin1(caption));
    box->setChecked(true);
    return box;
}

} // namespace

OmsetHarianPage::OmsetHarianPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(dailyCashColumns(), this))
{
    // The day starts at today's date.
    tglOH = periodEdit("tglOH", Clock::today());
    ctb = partBox("ctb", "Total Beli");
    cpbeli = partBox("cpbeli", "Pelunasan Pembelian");
    crb = partBox("crb", "Return Beli");
    cp = partBox("cp", "Pengeluaran");
    ctj = partBox("ctj", "Total Jual");
    cpjual = partBox("cpjual", "Pelunasan Penjualan");
    crj = partBox("crj", "Return Jual");
    cdp = partBox("cdp", "Deposit");
    cbuserid = refreshingFilterCombo("cbuserid", userValues);
    BTampilSales1 = button("BTampilSales1", QStringLiteral("Tampil"));
    BCetakSales1 = button("BCetakSales1", QStringLiteral("Cetak"));
    BDesainSales1 = button("BDesainSales1", QStringLiteral("Desain"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Export To Excel"));
    DBGrid2 = reportGrid("DBGrid2", m_model);
    sbomseth = named(new QStatusBar, "sbomseth");
    // Until the first show, the status bar holds the caption with an empty total.
    sbomseth->showMessage(totalCaption(QStringLiteral("Total Nilai = Rp "), {}));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controlRow({new QLabel(QStringLiteral("Tanggal")), tglOH,
                                  new QLabel(QStringLiteral("User ID")), cbuserid, BTampilSales1,
                                  BCetakSales1, BDesainSales1, BitBtn6}));
    layout->addLayout(controlRow({ctb, cpbeli, crb, cp}));
    layout->addLayout(controlRow({ctj, cpjual, crj, cdp}));
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(sbomseth);

    connect(BTampilSales1, &QPushButton::clicked, this, &OmsetHarianPage::BTampilSales1Click);
    connect(BCetakSales1, &QPushButton::clicked, this, &OmsetHarianPage::BCetakSales1Click);
    connect(BDesainSales1, &QPushButton::clicked, this, &OmsetHarianPage::BDesainSales1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &OmsetHarianPage::BitBtn6Click);
}

// The combo's current text becomes the filter's user unchanged. Each checked box adds its part, so
// with all eight off only the opening balances remain.
DailyCashFilter OmsetHarianPage::filter() const
{
    DailyCashFilter f{tglOH->date(), cbuserid->currentText(), {}};
    const std::pair<QCheckBox *, CashPart> boxes[] = {{ctb, CashPart::TotalBeli},
                                                      {cpbeli, CashPart::PelunasanPembelian},
                                                      {crb, CashPart::ReturnBeli},
                                                      {ctj, CashPart::TotalJual},
                                                      {cpjual, CashPart::PelunasanPenjualan},
                                                      {crj, CashPart::ReturnJual},
                                                      {cp, CashPart::Pengeluaran},
                                                      {cdp, CashPart::Deposit}};
    for (const auto &[box, part] : boxes) {
        if (box->isChecked())
            f.parts.insert(part);
    }
    return f;
}

void OmsetHarianPage::BTampilSales1Click()
{
    Database &db = mainState().CN1;
    const DailyCashFilter f = filter();
    const CashQuery query = dailyCashQuery(db.dialect(), f);
    const QString caption = QStringLiteral("Total Nilai = Rp ");
    // The bare caption is shown first, so a failed open or a failed total never leaves an earlier
    // figure on screen.
    sbomseth->showMessage(caption);
    // If the grid query fails, the total query is not run.
    if (!openView(m_model, DBGrid2, query.sql, query.binds))
        return;
    try {
        // The total comes from a second query; if it fails, a message is shown and the caption
        // stays without a figure.
        sbomseth->showMessage(totalCaption(caption, dailyCashTotal(db, f)));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

ReportData OmsetHarianPage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBOmsetH"), reportRows(*m_model));
    return data;
}

void OmsetHarianPage::BCetakSales1Click()
{
    const QDate day = tglOH->date();
    // The report gets the one day as both ends of its period.
    printReport(this, QStringLiteral("OmsetHarian"), printData(), {day, day}, std::nullopt);
}

void OmsetHarianPage::BDesainSales1Click()
{
    const QDate day = tglOH->date();
    designReport(QStringLiteral("OmsetHarian"), printData(), {day, day});
}

void OmsetHarianPage::BitBtn6Click()
{
    const QDate day = tglOH->date();
    // The sheet title writes the day as dd/MM/yyyy, and the suggested file name writes it as
    // dd-MM-yy after "Omset_". Nothing is exported when no sheet is returned.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this,
                          QStringLiteral("Omset Global Harian Tgl : ")
                              + day.toString(QStringLiteral("dd/MM/yyyy")),
                          *m_model))
        exportGridToXlsx(this, *sheet, m_saveDialog,
                         QStringLiteral("Omset_") + day.toString(QStringLiteral("dd-MM-yy")));
}
