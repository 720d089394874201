/*
 * Implements two report pages, a detail page and a summary (global) page. Each page wraps a view
 * and a SqlGridModel shown in a grid. Its combos and date edits hold the user's choices; showing
 * writes those choices into the view, loads the view's SQL into the model through openView, and
 * then fills the row count and totals from separate total queries. Print, design and Excel export
 * reuse the rows already loaded into the model, together with the page's period and filter texts.
 * The free functions fill the combos from the item, user, sales and member tables.
 */
#include "TransactionPages.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// group by yields each category once.
QStringList categoryValues()
{
    return columnValues(QStringLiteral("select kategori from tm_barang group by kategori"));
}

QStringList subCategoryValues(const QString &category)
{
    // When semua() is chosen, every subcategory is offered. Otherwise only those of the chosen
    // category are offered, with the category bound as :k.
    if (category == semua())
        return columnValues(QStringLiteral("select subkat from tm_barang group by subkat"));
    return columnValues(QStringLiteral("select subkat from tm_barang where kategori=:k group by subkat"),
                        {{QStringLiteral(":k"), category}});
}

QStringList userValues()
{
    return columnValues(QStringLiteral("select userid from tuser order by userid"));
}

QStringList salesCodeValues()
{
    return columnValues(QStringLiteral("select kodesales from tsales order by kodesales"));
}

QStringList memberValues()
{
    return columnValues(QStringLiteral("select idmember from tmember order by idmember"));
}

namespace {

QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

} // namespace

// cbSales and lbltotal1 are created only when the view has sales, and the code below tests them
// before each use.
DetailPage::DetailPage(DetailViewSpec spec, PageSetup setup, QWidget *parent)
    : QWidget(parent), m_view(std::move(spec)), m_setup(std::move(setup)),
      m_model(new SqlGridModel(m_view.columns(), this))
{
    // Both period edits start on today's period.
    const ReportPeriod today = ReportPeriod::today();
    Tgl1 = periodEdit("Tgl1", today.from);
    Tgl2 = periodEdit("Tgl2", today.to);
    // The member and user combos take a function rather than a fixed list, while the sales and
    // category combos are filled once here.
    cbMember = refreshingFilterCombo("cbMember", memberValues);
    cbUser = refreshingFilterCombo("cbUser", userValues);
    if (m_view.hasSales())
        cbSales = filterCombo("cbSales", salesCodeValues());
    cbcarikategori = filterCombo("cbcarikategori", categoryValues());
    // The subcategory values are computed from the category combo's current text each time they
    // are requested, so they follow a category change.
    cbcarikategori1 = refreshingFilterCombo(
        "cbcarikategori1", [this] { return subCategoryValues(cbcarikategori->currentText()); });
    cbCari = named(new QComboBox, "cbCari");
    cbCari->addItems(DetailView::searchFields());
    ECari = named(new QLineEdit, "ECari");
    BitBtn1 = button("BitBtn1", QStringLiteral("Tampil"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain"));
    BitBtn4 = button("BitBtn4", QStringLiteral("&Refresh"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Export To Excel"));
    DBGrid1 = reportGrid("DBGrid1", m_model);
    lbljml = footerLabel("lbljml", countCaption(0));
    lbltotal = footerLabel("lbltotal", QStringLiteral("Total Nilai = Rp"));
    if (m_view.hasSales())
        lbltotal1 = footerLabel("lbltotal1", QStringLiteral("Jumlah Barang = 0"));

    auto *filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Periode")), 0, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(Tgl1);
    period->addWidget(caption(QStringLiteral("s/d")));
    period->addWidget(Tgl2);
    filters->addLayout(period, 0, 1);
    filters->addWidget(caption(QStringLiteral("ID Member")), 0, 2);
    filters->addWidget(cbMember, 0, 3);
    filters->addWidget(caption(QStringLiteral("User ID")), 0, 4);
    filters->addWidget(cbUser, 0, 5);
    if (cbSales) {
        filters->addWidget(caption(QStringLiteral("Kode Sales")), 0, 6);
        filters->addWidget(cbSales, 0, 7);
    }
    filters->addWidget(caption(QStringLiteral("Kategori/Sub Kategori")), 1, 0);
    auto *categories = new QHBoxLayout;
    categories->addWidget(cbcarikategori);
    categories->addWidget(caption(QStringLiteral("/")));
    categories->addWidget(cbcarikategori1);
    filters->addLayout(categories, 1, 1);
    filters->addWidget(caption(QStringLiteral("Cari Berdasarkan")), 1, 2);
    filters->addWidget(cbCari, 1, 3);
    filters->addWidget(caption(QStringLiteral("Kata Cari")), 1, 4);
    filters->addWidget(ECari, 1, 5);
    // Column 8 takes the spare width, keeping the filters packed to the left.
    filters->setColumnStretch(8, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *footer = new QHBoxLayout;
    footer->addWidget(lbljml);
    footer->addStretch();
    if (lbltotal1)
        footer->addWidget(lbltotal1);
    footer->addWidget(lbltotal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    // Only the grid gets stretch, so it takes any extra height.
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(footer);

    connect(BitBtn1, &QPushButton::clicked, this, &DetailPage::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &DetailPage::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &DetailPage::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &DetailPage::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &DetailPage::BitBtn6Click);
    connect(ECari, &QLineEdit::returnPressed, this, &DetailPage::ECariKeyDown);
    connect(cbcarikategori, &QComboBox::activated, this, &DetailPage::cbcarikategoriSelect);
    connect(cbcarikategori1, &QComboBox::activated, this, &DetailPage::cbcarikategori1Select);
}

// Writes the member, user, sales and period choices into the view. Category and subcategory are
// written only by their own combo handlers, and the search only by Enter in ECari.
void DetailPage::writeChoices()
{
    m_view.setMember(cbMember->currentText());
    m_view.setUser(cbUser->currentText());
    if (cbSales)
        m_view.setSales(cbSales->currentText());
    m_view.setPeriod(periodOf(Tgl1, Tgl2), mainState().CN1.dialect());
}

void DetailPage::reopen()
{
    // When openView fails, the method stops here and the count and total labels keep their
    // previous text.
    if (!openView(m_model, DBGrid1, m_view.sql(), m_view.binds()))
        return;
    lbljml->setText(countCaption(m_model->rowCount()));
    try {
        // The totals follow the view's sum columns: the first feeds Total Nilai and the second
        // feeds Jumlah Barang. value() gives a default Money when the list is shorter.
        const QList<Money> totals = m_view.totals(mainState().CN1);
        lbltotal->setText(totalCaption(QStringLiteral("Total Nilai = Rp "), totals.value(0)));
        if (lbltotal1)
            lbltotal1->setText(QStringLiteral("Jumlah Barang = ") + totals.value(1).toSqlText());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void DetailPage::BitBtn1Click()
{
    writeChoices();
    reopen();
}

void DetailPage::ECariKeyDown()
{
    // The other choices are written first, so a search also applies changed dates, member or user.
    writeChoices();
    m_view.setSearch(cbCari->currentText(), ECari->text());
    reopen();
}

void DetailPage::cbcarikategoriSelect()
{
    // Choosing a category updates the view and reloads at once, without writing the period or the
    // other combos.
    m_view.setCategory(cbcarikategori->currentText());
    reopen();
}

void DetailPage::cbcarikategori1Select()
{
    m_view.setSubCategory(cbcarikategori1->currentText());
    reopen();
}

void DetailPage::BitBtn4Click()
{
    // Clears the search in the view and reloads, then empties the search text. The other filters
    // stay as they were set.
    m_view.clearSearch();
    reopen();
    ECari->clear();
}

ReportData DetailPage::printData() const
{
    ReportData data;
    // The print source is the model's loaded rows, so a print shows what was last loaded, not a
    // fresh query.
    data.addSource(QStringLiteral("frDBDataSet1"), reportRows(*m_model));
    // The print shows the filters of this page.
    addFilterTexts(data, {cbUser->currentText(), cbcarikategori->currentText(),
                          cbcarikategori1->currentText(),
                          cbSales ? std::optional(cbSales->currentText()) : std::nullopt});
    // The member is passed as its own report variable rather than through addFilterTexts.
    data.setVariable(QStringLiteral("idmember"), cbMember->currentText());
    return data;
}

void DetailPage::BitBtn2Click()
{
    // Prints with the setup's filterRow, while the filter texts inside printData come from this
    // page's combos.
    printReport(m_setup.templateName, printData(), periodOf(Tgl1, Tgl2), m_setup.filterRow());
}

void DetailPage::BitBtn3Click()
{
    designReport(m_setup.templateName, printData(), periodOf(Tgl1, Tgl2));
}

void DetailPage::BitBtn6Click()
{
    // The exported sheet holds the loaded rows, titled with the setup's export title and the
    // chosen period.
    exportGridToXlsx(reportSheet(*m_model, periodTitle(m_setup.exportTitle, periodOf(Tgl1, Tgl2))));
}

GlobalPage::GlobalPage(GlobalViewSpec spec, PageSetup setup, QWidget *parent)
    : QWidget(parent), m_view(std::move(spec)), m_setup(std::move(setup)),
      m_model(new SqlGridModel(m_view.columns(), this))
{
    const ReportPeriod today = ReportPeriod::today();
    // As on the detail page, both period edits start on today's period.
    Tgl3 = periodEdit("Tgl3", today.from);
    Tgl4 = periodEdit("Tgl4", today.to);
    CbKategori = filterCombo("CbKategori", categoryValues());
    // The subcategory combo follows the chosen category in the same way as on the detail page.
    ComboBox1 = refreshingFilterCombo(
        "ComboBox1", [this] { return subCategoryValues(CbKategori->currentText()); });
    // cbsales1 exists only when the view has sales, and it is null-checked wherever it is used.
    if (m_view.hasSales())
        cbsales1 = filterCombo("cbsales1", salesCodeValues());
    cbuserid = filterCombo("cbuserid", userValues());
    ENama = named(new QLineEdit, "ENama");
    BitBtn5 = button("BitBtn5", QStringLiteral("Tampil"));
    BitBtn7 = button("BitBtn7", QStringLiteral("Cetak"));
    BitBtn8 = button("BitBtn8", QStringLiteral("Desain Laporan"));
    BitBtn9 = button("BitBtn9", QStringLiteral("Export To Excel"));
    DBGrid2 = reportGrid("DBGrid2", m_model);
    lblJumlah = footerLabel("lblJumlah", countCaption(0));
    ljual = footerLabel("ljual", QStringLiteral("Total Jual = Rp 0"));

    auto *filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Periode Tanggal")), 0, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(Tgl3);
    period->addWidget(caption(QStringLiteral("s/d")));
    period->addWidget(Tgl4);
    filters->addLayout(period, 0, 1);
    filters->addWidget(caption(QStringLiteral("Kategori")), 0, 2);
    filters->addWidget(CbKategori, 0, 3);
    filters->addWidget(caption(QStringLiteral("Sub Kategori")), 0, 4);
    filters->addWidget(ComboBox1, 0, 5);
    filters->addWidget(caption(QStringLiteral("Nama Barang")), 1, 0);
    filters->addWidget(ENama, 1, 1);
    if (cbsales1) {
        filters->addWidget(caption(QStringLiteral("Kode Sales")), 1, 2);
        filters->addWidget(cbsales1, 1, 3);
    }
    filters->addWidget(caption(QStringLiteral("User ID")), 1, 4);
    filters->addWidget(cbuserid, 1, 5);
    filters->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn7, BitBtn8, BitBtn9})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *footer = new QHBoxLayout;
    footer->addWidget(lblJumlah);
    footer->addStretch();
    footer->addWidget(ljual);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(footer);

    connect(BitBtn5, &QPushButton::clicked, this, &GlobalPage::BitBtn5Click);
    connect(BitBtn7, &QPushButton::clicked, this, &GlobalPage::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &GlobalPage::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &GlobalPage::BitBtn9Click);
}

// The order is user, category, subcategory, then sales, which is left empty when the page has no
// sales combo.
ReportFilterRow GlobalPage::filterRow() const
{
    return {cbuserid->currentText(), CbKategori->currentText(), ComboBox1->currentText(),
            cbsales1 ? std::optional(cbsales1->currentText()) : std::nullopt};
}

void GlobalPage::BitBtn5Click()
{
    // Unlike the detail page, every choice, including category, subcategory and item name, is
    // written into the view each time the page is shown.
    m_view.setCategory(CbKategori->currentText());
    m_view.setSubCategory(ComboBox1->currentText());
    if (cbsales1)
        m_view.setSales(cbsales1->currentText());
    m_view.setUser(cbuserid->currentText());
    m_view.setName(ENama->text());
    m_view.setPeriod(periodOf(Tgl3, Tgl4), mainState().CN1.dialect());
    // The load path matches reopen on the detail page: nothing after this runs if openView fails.
    if (!openView(m_model, DBGrid2, m_view.sql(), m_view.binds()))
        return;
    lblJumlah->setText(countCaption(m_model->rowCount()));
    try {
        // The footer gets the single Money that GlobalView::total returns. A database error is
        // reported, and the grid keeps its rows.
        ljual->setText(totalCaption(QStringLiteral("Total Nilai = Rp "), m_view.total(mainState().CN1)));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

ReportData GlobalPage::printData() const
{
    ReportData data;
    // The print rows are the model's loaded rows, labelled with this page's current filter texts.
    data.addSource(QStringLiteral("frDBDataSet2"), reportRows(*m_model));
    addFilterTexts(data, filterRow());
    return data;
}

void GlobalPage::BitBtn7Click()
{
    // Unlike the detail page, this page prints with its own filterRow taken from the current
    // combos.
    printReport(m_setup.templateName, printData(), periodOf(Tgl3, Tgl4), filterRow());
}

void GlobalPage::BitBtn8Click()
{
    designReport(m_setup.templateName, printData(), periodOf(Tgl3, Tgl4));
}

void GlobalPage::BitBtn9Click()
{
    // The chosen user id and " Periode" are appended to the export title before periodTitle is
    // applied with the selected dates.
    const QString title = m_setup.exportTitle + cbuserid->currentText() + QStringLiteral(" Periode");
    exportGridToXlsx(reportSheet(*m_model, periodTitle(title, periodOf(Tgl3, Tgl4))));
}
