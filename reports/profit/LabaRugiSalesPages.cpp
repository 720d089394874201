/*
 * Builds and drives the profit pages per item, per note and per sales line. Each constructor
 * creates named inputs, lays them out in captioned rows and connects its buttons to the click
 * methods. Tampil copies the inputs into the page's view, then loads the view's batched query into
 * the grid through openBatched. Where a footer exists, a callback gets the database and reads the
 * totals, which are shown only after the open succeeds. Print, design and export first read the
 * whole view into the model, since the grid may hold only some batches, and then hand the model's
 * rows on.
 */
#include "LabaRugiLayout.h"
#include "LabaRugiPages.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"
#include "ReportWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Two-digit day, month and year joined by hyphens, used in the item page's Excel file name.
QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yy"));
}

} // namespace

// The model has this page as its QObject parent and takes the item view's columns; the view holds
// no period until Tampil.
ProfitItemPage::ProfitItemPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(ProfitByItemView::columns(), this))
{
    // The page opens on the current month's first and last day.
    const ReportPeriod month = ReportPeriod::thisMonth();
    Tgl1 = periodEdit("Tgl1", month.from);
    Tgl2 = periodEdit("Tgl2", month.to);
    CbKategori = filterCombo("CbKategori", categoryValues());
    ComboBox1 = filterCombo("ComboBox1", salesCodeValues());
    // Sub-category values follow the chosen category; with semua() chosen the list is empty, as no
    // single category narrows it.
    ComboBox2 = refreshingFilterCombo("ComboBox2", [this] {
        return CbKategori->currentText() == semua() ? QStringList()
                                                    : subCategoryValues(CbKategori->currentText());
    });
    ComboBox3 = filterCombo("ComboBox3", {QStringLiteral("Lunas"), QStringLiteral("Tempo")});
    cbuser = filterCombo("cbuser", userValues());
    BitBtn1 = button("BitBtn1", QStringLiteral("Tampil"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain Laporan"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Export To Excel"));
    DBGrid1 = reportGrid("DBGrid1", m_model);
    lblJumlah = footerLabel("lblJumlah", countCaption(0));
    lblTotal = footerLabel("lblTotal", QStringLiteral("Total Laba = Rp 0"));
    lbeli = footerLabel("lbeli", QStringLiteral("Total Beli = Rp 0"));
    ljual = footerLabel("ljual", QStringLiteral("Total Jual = Rp 0"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(captionedRow({{QStringLiteral("Periode Tanggal"), Tgl1},
                                    {QStringLiteral("s/d"), Tgl2},
                                    {QStringLiteral("Kategori"), CbKategori},
                                    {QStringLiteral("Sub Kategori"), ComboBox2}}));
    layout->addLayout(captionedRow({{QStringLiteral("Kode Sales"), ComboBox1},
                                    {QStringLiteral("Tipe Bayar"), ComboBox3},
                                    {QStringLiteral("User ID"), cbuser}}));
    // Empty captions give the buttons no label.
    layout->addLayout(captionedRow({{{}, BitBtn1}, {{}, BitBtn2}, {{}, BitBtn3}, {{}, BitBtn6}}));
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(captionedRow({{{}, lblJumlah}, {{}, ljual}, {{}, lbeli}, {{}, lblTotal}}));

    connect(BitBtn1, &QPushButton::clicked, this, &ProfitItemPage::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ProfitItemPage::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ProfitItemPage::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &ProfitItemPage::BitBtn6Click);
}

void ProfitItemPage::BitBtn1Click()
{
    // Filters are copied into the view on each click, so later edits to the inputs change nothing
    // until Tampil is pressed again.
    m_view.setChoices({CbKategori->currentText(), ComboBox1->currentText(),
                       ComboBox2->currentText(), ComboBox3->currentText(), cbuser->currentText()});
    // Besides the period line, setPeriod stores the period and the connection's protocol, which
    // the view uses to decide whether the sales summary serves.
    m_view.setPeriod(periodOf(Tgl1, Tgl2), mainState().CN1.dialect());
    // Collects what the callback reads: the view's money totals and its row count, which count()
    // reads separately.
    struct Footer {
        ProfitTotals totals;
        qint64 rows = 0;
    };
    const FooterFigures shown({countLine(lblJumlah),
                               {lblTotal, QStringLiteral("Total Laba = Rp ")},
                               {ljual, QStringLiteral("Total Jual = Rp ")},
                               {lbeli, QStringLiteral("Total Beli = Rp ")}});
    // empty() runs before the open and show() only after openBatched succeeds, so a failed open
    // returns without showing new figures.
    shown.empty();
    // Shared between this frame and the callback, which holds its own copy of the view; the
    // figures it writes are read here once openBatched returns true.
    const auto footer = std::make_shared<Footer>();
    if (!openBatched(m_model, DBGrid1, m_view.batches(mainState().CN1.dialect()),
                     [view = m_view, footer](Database &db) {
                         footer->totals = view.totals(db);
                         footer->rows = view.count(db);
                     }))
        return;
    const ProfitTotals &totals = footer->totals;
    // Figures are given in the order FooterFigures received its labels: count, profit, sales,
    // cost.
    shown.show({QString::number(footer->rows), totals.laba.toDisplay(), totals.jual.toDisplay(),
                totals.beli.toDisplay()});
}

// Rows come from the model, so readWholeView must run first; the filter texts and payment type go
// with them as variables.
ReportData ProfitItemPage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDataSet1"), reportRows(*m_model));
    addFilterTexts(data, {cbuser->currentText(), CbKategori->currentText(),
                          ComboBox2->currentText(), ComboBox1->currentText()});
    data.setVariable(QStringLiteral("tipebayar"), ComboBox3->currentText());
    return data;
}

bool ProfitItemPage::readWholeView()
{
    return readWhole(m_model, DBGrid1, m_view.query());
}

void ProfitItemPage::BitBtn2Click()
{
    if (!readWholeView())
        return;
    printReport(this, QStringLiteral("LabaRugi"), printData(), periodOf(Tgl1, Tgl2), std::nullopt);
}

void ProfitItemPage::BitBtn3Click()
{
    if (!readWholeView())
        return;
    designReport(QStringLiteral("LabaRugi"), printData(), periodOf(Tgl1, Tgl2));
}

void ProfitItemPage::BitBtn6Click()
{
    if (!readWholeView())
        return;
    // With both edits on the same day, the name holds the same short date twice, once on each side
    // of _sd_.
    const QString name = QStringLiteral("Laba_rugi_") + shortDate(Tgl1->date())
                         + QStringLiteral("_sd_") + shortDate(Tgl2->date());
    // Export runs only when sheetOfBeside yields a sheet; the total label's text is passed along
    // with the grid.
    if (const std::optional<GridSheet> sheet = sheetOfBeside(
            this, QStringLiteral("Laba Rugi Penjualan"), *m_model, {0, 0, {lblTotal->text()}}))
        exportGridToXlsx(this, *sheet, XlsxSaveDialog::shared(), name);
}

ProfitNotePage::ProfitNotePage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(ProfitByNoteView::columns(), this))
{
    // The note page opens on today alone.
    const ReportPeriod today = ReportPeriod::today();
    Tgl3 = periodEdit("Tgl3", today.from);
    Tgl4 = periodEdit("Tgl4", today.to);
    Button2 = button("Button2", QStringLiteral("Tampil"));
    // The note-number search field; its text is checked by the view in ecarinoKeyPress.
    ecarino = named(new QLineEdit, "ecarino");
    Button3 = button("Button3", QStringLiteral("Cetak"));
    Button4 = button("Button4", QStringLiteral("Desain"));
    Button5 = button("Button5", QStringLiteral("Refresh"));
    DBGrid3 = reportGrid("DBGrid3", m_model);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(captionedRow({{QStringLiteral("Periode Tanggal"), Tgl3},
                                    {QStringLiteral("s/d"), Tgl4},
                                    {{}, Button2},
                                    {QStringLiteral("Cari No. Jual"), ecarino},
                                    {{}, Button3},
                                    {{}, Button4},
                                    {{}, Button5}}));
    layout->addWidget(DBGrid3, 1);

    connect(Button2, &QPushButton::clicked, this, &ProfitNotePage::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ProfitNotePage::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &ProfitNotePage::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &ProfitNotePage::Button5Click);
}

// Shared by Tampil, search and refresh: it resets the period from the edits and reopens, keeping
// any note number already set in the view.
void ProfitNotePage::reopen()
{
    m_view.setPeriod(periodOf(Tgl3, Tgl4), mainState().CN1.dialect());
    openBatched(m_model, DBGrid3, m_view.batches(mainState().CN1.dialect()));
}

void ProfitNotePage::Button2Click()
{
    reopen();
}

void ProfitNotePage::ecarinoKeyPress()
{
    // Text that is rejected leaves the previous note filter in place and the grid as it was.
    if (!m_view.setNoteNumber(ecarino->text())) {
        dialogs().warning(QStringLiteral("No. Jual hanya boleh berisi angka!"));
        return;
    }
    reopen();
}

void ProfitNotePage::Button5Click()
{
    // Both the field and the view's filter are cleared, so the reopen shows every note of the
    // period.
    ecarino->clear();
    m_view.clearNoteNumber();
    reopen();
}

ReportData ProfitNotePage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDataSet3"), reportRows(*m_model));
    return data;
}

bool ProfitNotePage::readWholeView()
{
    // Reads the view's full SQL with its binds, including the note number when one is set.
    return readWhole(m_model, DBGrid3, {m_view.sql(), m_view.binds()});
}

void ProfitNotePage::Button3Click()
{
    if (!readWholeView())
        return;
    printReport(this, QStringLiteral("LabaRugiNota"), printData(), periodOf(Tgl3, Tgl4),
                std::nullopt);
}

void ProfitNotePage::Button4Click()
{
    if (!readWholeView())
        return;
    designReport(QStringLiteral("LabaRugiNota"), printData(), periodOf(Tgl3, Tgl4));
}

ProfitLinePage::ProfitLinePage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(ProfitByLineView::columns(), this))
{
    // The line page also opens on today alone.
    const ReportPeriod today = ReportPeriod::today();
    Tgl5 = periodEdit("Tgl5", today.from);
    Tgl6 = periodEdit("Tgl6", today.to);
    cbkat = refreshingFilterCombo("cbkat", categoryValues);
    Button6 = button("Button6", QStringLiteral("Tampil"));
    BitBtn12 = button("BitBtn12", QStringLiteral("Export To Excel"));
    DBGrid4 = reportGrid("DBGrid4", m_model);
    Label16 = footerLabel("Label16", countCaption(0));
    Label17 = footerLabel("Label17", QStringLiteral("Total Beli/Jual = 0"));
    Label18 = footerLabel("Label18", QStringLiteral("Total Laba"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(captionedRow({{QStringLiteral("Periode Tanggal"), Tgl5},
                                    {QStringLiteral("s/d"), Tgl6},
                                    {QStringLiteral("Kategori"), cbkat},
                                    {{}, Button6},
                                    {{}, BitBtn12}}));
    layout->addWidget(DBGrid4, 1);
    layout->addLayout(captionedRow({{{}, Label16}, {{}, Label17}, {{}, Label18}}));

    connect(Button6, &QPushButton::clicked, this, &ProfitLinePage::Button6Click);
    connect(BitBtn12, &QPushButton::clicked, this, &ProfitLinePage::BitBtn12Click);
}

void ProfitLinePage::Button6Click()
{
    // Category and then period are copied into the view before its batches and totals are built.
    m_view.setCategory(cbkat->currentText());
    m_view.setPeriod(periodOf(Tgl5, Tgl6), mainState().CN1.dialect());
    const FooterFigures footer({countLine(Label16),
                                {Label17, QStringLiteral("Total Beli/Jual = ")},
                                {Label18, QStringLiteral("Total Laba = ")}});
    footer.empty();
    // Line totals carry their own row count in the baris column, so no separate count query runs,
    // unlike on the item page.
    const auto totals = std::make_shared<ProfitTotals>();
    if (!openBatched(m_model, DBGrid4, m_view.batches(mainState().CN1.dialect()),
                     [view = m_view, totals](Database &db) { *totals = view.totals(db); }))
        return;
    // Label17 shows cost and sales as one text: the cost figure, a slash, then the sales figure.
    footer.show({QString::number(totals->rows),
                 totals->beli.toDisplay() + u'/' + totals->jual.toDisplay(),
                 totals->laba.toDisplay()});
}

void ProfitLinePage::BitBtn12Click()
{
    // The whole view is read before export, using the plain SQL and binds rather than the batched
    // form.
    if (!readWhole(m_model, DBGrid4, {m_view.sql(), m_view.binds()}))
        return;
    // The name ends with the current time down to the second, so two exports made in different
    // seconds never share a name.
    const QString name = QStringLiteral("Laba_rugi_per_transaksi_")
                         + Clock::now().toString(QStringLiteral("ddMMyyyyHHmmss"));
    // The three footer texts, joined by commas, are passed along with the sheet.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, QStringLiteral("Laba Rugi Penjualan Per Transaksi"), *m_model,
                          {1,
                           2,
                           {QStringList{Label16->text(), Label17->text(), Label18->text()}.join(
                               QStringLiteral(", "))}}))
        exportGridToXlsx(this, *sheet, XlsxSaveDialog::shared(), name);
}
