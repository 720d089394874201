/*
 * Builds the Prosentase tab and runs its steps in order. Tampil calls marketShares and showShares,
 * which fill the share grid, keep the rows in m_shareRows, and list each company in CBCompeny.
 * Picking a company calls analyseCompany, and showCompany then fills the count edits, the brand
 * grid m_brandCells and the company figures from that grid's last row. showCompany then lists the
 * brands in cbSKU and calls cbSKUSelect, which fills the SKU figures from the brand's row. The
 * exports write m_shareRows and m_brandCells, so they hold whatever the last Tampil or company
 * choice produced.
 */
#include "ulaprokok.h"

#include "CellsGrid.h"
#include "CellsInView.h"
#include "DialogService.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The edits are read-only and right-aligned; only showCompany and cbSKUSelect write to them.
QLineEdit *figure(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A titled group of labelled edits, one to a row.
QGroupBox *figureGroup(const QString &title, const QList<std::pair<QString, QLineEdit *>> &figures)
{
    // Row i holds its label in column 0 and its edit in column 1.
    auto *group = new QGroupBox(title);
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < figures.size(); ++i) {
        grid->addWidget(new QLabel(figures[i].first), i, 0);
        grid->addWidget(figures[i].second, i, 1);
    }
    return group;
}

} // namespace

QWidget *TFLapRokok::shareTab()
{
    auto *tab = new QWidget;
    const ReportPeriod month = ReportPeriod::thisMonth();
    Tgl3 = periodEdit("Tgl3", month.from);
    Tgl4 = periodEdit("Tgl4", month.to);
    CbKategori1 = named(new QComboBox, "CbKategori1");
    // Editable with NoInsert: a typed category is used as it stands by Tampil and the company
    // analysis, but it is not added to the list.
    CbKategori1->setEditable(true);
    CbKategori1->setInsertPolicy(QComboBox::NoInsert);
    BitBtn11 = named(new QPushButton(QStringLiteral("Tampil")), "BitBtn11");
    DBGrid3 = named(new QTableView, "DBGrid3");
    DBGrid3->setModel(m_shares);
    // The share grid is read-only; its rows change only through showShares.
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->verticalHeader()->hide();
    useCompactRows(DBGrid3);
    elideCutCells(DBGrid3);
    BitBtn14 = named(new QPushButton(QStringLiteral("Export To Excel")), "BitBtn14");
    CBCompeny = named(new QComboBox, "CBCompeny");
    cbSKU = named(new QComboBox, "cbSKU");
    eJmlRs = figure("eJmlRs");
    EdAktif = figure("EdAktif");
    EdNon = figure("EdNon");
    EC = figure("EC");
    Er = figure("Er");
    EWS = figure("EWS");
    Eprice = figure("Eprice");
    EpenSKU = figure("EpenSKU");
    EpenSKU1 = figure("EpenSKU1");
    ESvSku = figure("ESvSku");
    esvcom = figure("esvcom");
    eavgsku = figure("eavgsku");
    eavgcom = figure("eavgcom");
    Eshsku = figure("Eshsku");
    Eshcom = figure("Eshcom");
    StringGrid3 = cellsGrid("StringGrid3");
    btnexport4 = named(new QPushButton(QStringLiteral("Export To Excel")), "btnexport4");

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Periode ")));
    filters->addWidget(Tgl3);
    filters->addWidget(new QLabel(QStringLiteral("s/d")));
    filters->addWidget(Tgl4);
    filters->addWidget(new QLabel(QStringLiteral("Kategori")));
    filters->addWidget(CbKategori1);
    filters->addWidget(BitBtn11);
    filters->addStretch();
    filters->addWidget(new QLabel(QStringLiteral(
        "Langkah :  1. Pilih Periode Tanggal  2. Pilih Kategori -> klik Tampil  3. Pilih Compeny  "
        "4. Pilih SKU")));

    auto *share = new QGroupBox(QStringLiteral("SHARE OF MARKET COMPANY"));
    auto *shareLayout = new QVBoxLayout(share);
    shareLayout->addWidget(DBGrid3, 1);
    shareLayout->addWidget(BitBtn14);

    auto *members = new QGridLayout;
    members->addWidget(new QLabel(QStringLiteral("COMPANY")), 0, 0);
    members->addWidget(CBCompeny, 0, 1);
    members->addWidget(new QLabel(QStringLiteral("SKU")), 0, 2);
    members->addWidget(cbSKU, 0, 3);
    // The member groups stacked beside the figures: the tab fits below the ribbon.
    auto *counts = new QVBoxLayout;
    // The first row has an empty label because its edit holds the total number of downlines.
    counts->addWidget(figureGroup(QStringLiteral("JUMLAH DOWNLINE"),
                                  {{QString(), eJmlRs},
                                   {QStringLiteral("- Downline Aktif"), EdAktif},
                                   {QStringLiteral("- Downline Non Aktif"), EdNon}}));
    counts->addWidget(
        figureGroup(QStringLiteral("TYPE DOWNLINE"), {{QStringLiteral("- Consumer"), EC},
                                                      {QStringLiteral("- Retail"), Er},
                                                      {QStringLiteral("- Wholesaler"), EWS}}));
    auto *figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("SKU")), 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Company")), 0, 2);
    // A caption without edits heads the rows below it; the company's penetration stands under
    // "Company" on a row of its own.
    const QList<std::tuple<QString, QLineEdit *, QLineEdit *>> rows{
        {QStringLiteral("PRICE SKU (Rp)"), Eprice, nullptr},
        {QStringLiteral("Penetrasi SKU (%)"), EpenSKU, nullptr},
        {QStringLiteral("Penetrasi Company (%)"), nullptr, EpenSKU1},
        {QStringLiteral("SALES VOLUME"), nullptr, nullptr},
        {QStringLiteral("- Sales Volume (Pack)"), ESvSku, esvcom},
        {QStringLiteral("- Avg Sales Volume Downline"), eavgsku, eavgcom},
        {QStringLiteral("SHARE OF MARKET BRAND (%)"), Eshsku, Eshcom}};
    // Rows start at i + 1 because row 0 holds the SKU and Company headings. A null edit leaves
    // that cell empty, so a caption-only row heads the rows below it.
    for (int i = 0; i < rows.size(); ++i) {
        const auto &[caption, sku, company] = rows[i];
        figures->addWidget(new QLabel(caption), i + 1, 0);
        if (sku)
            figures->addWidget(sku, i + 1, 1);
        if (company)
            figures->addWidget(company, i + 1, 2);
    }
    counts->addStretch();
    // The stretch goes on the row after the last one (row 8 for seven rows), which keeps the rows
    // packed at the top.
    figures->setRowStretch(rows.size() + 1, 1);
    auto *groups = new QHBoxLayout;
    groups->addLayout(counts);
    groups->addLayout(figures, 1);
    auto *analysis = new QVBoxLayout;
    analysis->addLayout(members);
    analysis->addLayout(groups, 1);

    auto *top = new QHBoxLayout;
    // The share group and the analysis get equal widths.
    top->addWidget(share, 1);
    top->addLayout(analysis, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(filters);
    layout->addLayout(top, 1);
    layout->addWidget(StringGrid3, 1);
    layout->addWidget(btnexport4, 0, Qt::AlignLeft);

    connect(BitBtn11, &QPushButton::clicked, this, &TFLapRokok::BitBtn11Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TFLapRokok::BitBtn14Click);
    // activated fires only when the user picks an item, not when showShares refills the list, so
    // the company analysis runs only on a user's choice.
    connect(CBCompeny, &QComboBox::activated, this, &TFLapRokok::CBCompenySelect);
    connect(cbSKU, &QComboBox::activated, this, &TFLapRokok::cbSKUSelect);
    connect(btnexport4, &QPushButton::clicked, this, &TFLapRokok::btnexport4Click);
    return tab;
}

void TFLapRokok::BitBtn11Click()
{
    // Without a category no shares are read and a message is shown instead.
    if (CbKategori1->currentText().isEmpty()) {
        dialogs().information(QStringLiteral("Kategori harus dipilih!"));
        return;
    }
    showShares(marketShares(mainState().CN1, periodOf(Tgl3, Tgl4), CbKategori1->currentText()));
}

void TFLapRokok::showShares(const QList<CompanyShare> &shares)
{
    // The raw rows are kept for BitBtn14Click, which exports the numbers rather than their display
    // text.
    m_shareRows = shares;
    m_shares->clear();
    m_shares->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Compeny"),
                                         QStringLiteral("Jumlah Stik"),
                                         QStringLiteral("Prosentase")});
    CBCompeny->clear();
    // The semua() entry comes first, then one entry per company in the order marketShares
    // returned.
    CBCompeny->addItem(semua());
    for (int i = 0; i < shares.size(); ++i) {
        const CompanyShare &s = shares[i];
        auto *sticks = new QStandardItem(s.sticks.toDisplay());
        auto *percent = new QStandardItem(s.percent.toDisplay(2));
        sticks->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // No. counts from 1, so the third company is numbered 3.
        m_shares->appendRow({new QStandardItem(QString::number(i + 1)),
                             new QStandardItem(s.company), sticks, percent});
        CBCompeny->addItem(s.company);
    }
    DBGrid3->resizeColumnsToContents();
}

void TFLapRokok::BitBtn14Click()
{
    GridSheet sheet;
    sheet.title = QStringLiteral("SHARE OF MARKET COMPENY");
    sheet.columns = {QStringLiteral("Compeny"), QStringLiteral("Jumlah Stik"),
                     QStringLiteral("Prosentase")};
    // Values go out through toVariant, so the sheet gets numbers rather than display text. Before
    // any Tampil only the titles are exported.
    for (const CompanyShare &s : m_shareRows)
        sheet.rows.append({s.company, s.sticks.toVariant(), s.percent.toVariant()});
    exportGridToXlsx(this, sheet, SaveDialog1,
                     periodFileName(QStringLiteral("Prosentase_"), periodOf(Tgl3, Tgl4)));
}

void TFLapRokok::CBCompenySelect()
{
    // Without both a category and a company nothing is analysed, and the shown figures stay as
    // they were.
    if (CbKategori1->currentText().isEmpty() || CBCompeny->currentText().isEmpty())
        return;
    showCompany(analyseCompany(mainState().CN1, periodOf(Tgl3, Tgl4), CbKategori1->currentText(),
                               CBCompeny->currentText()));
}

void TFLapRokok::showCompany(const CompanyAnalysis &a)
{
    // Each count edit is paired with its figure and shown as a whole number.
    const QList<std::pair<QLineEdit *, int>> counts{{eJmlRs, a.members}, {EdAktif, a.active},
                                                    {EdNon, a.inactive}, {EC, a.consumers},
                                                    {Er, a.retailers},   {EWS, a.wholesalers}};
    for (const auto &[edit, count] : counts)
        edit->setText(QString::number(count));
    m_brandCells = brandGrid(a, CBCompeny->currentText());
    showCells(StringGrid3, m_brandCells);
    // The brand grid's last row holds the company's figures: columns 3 to 6 go to sales volume,
    // share, penetration and average.
    const QStringList &all = m_brandCells.last();
    esvcom->setText(all.at(3));
    Eshcom->setText(all.at(4));
    EpenSKU1->setText(all.at(5));
    eavgcom->setText(all.at(6));
    cbSKU->clear();
    for (const BrandFigures &b : a.brands)
        cbSKU->addItem(b.brand);
    // setCurrentIndex does not emit activated, so cbSKUSelect is called directly to fill the SKU
    // figures for the last brand.
    cbSKU->setCurrentIndex(cbSKU->count() - 1);
    cbSKUSelect();
}

void TFLapRokok::cbSKUSelect()
{
    // Scans rows 1 to size - 2, skipping the title row and the company row. The first row whose
    // first cell matches the chosen brand fills columns 3 to 7.
    for (int row = 1; row + 1 < m_brandCells.size(); ++row) {
        const QStringList &cells = m_brandCells[row];
        if (cells.first() != cbSKU->currentText())
            continue;
        ESvSku->setText(cells.at(3));
        Eshsku->setText(cells.at(4));
        EpenSKU->setText(cells.at(5));
        eavgsku->setText(cells.at(6));
        Eprice->setText(cells.at(7));
        return;
    }
    // When no brand row matches, the SKU edits are cleared so they do not show another brand's
    // figures.
    for (QLineEdit *edit : {ESvSku, Eshsku, EpenSKU, eavgsku, Eprice})
        edit->clear();
}

void TFLapRokok::btnexport4Click()
{
    // The company name goes into the file name: "BRAND_ANALYST_", the company, "_", then the
    // period from Tgl3 and Tgl4.
    exportCellsToXls(m_brandCells, periodFileName(QStringLiteral("BRAND_ANALYST_")
                                                      + CBCompeny->currentText() + u'_',
                                                  periodOf(Tgl3, Tgl4)));
}
