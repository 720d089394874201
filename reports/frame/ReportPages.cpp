/*
 * Builds a per-line detail page and a per-item summed page on top of the report views, along with
 * the value lists their filter combos offer. Each constructor makes its widgets from the plan and
 * setup, lays them out in a filter grid, a button row, the grid and a footer, and wires the
 * buttons. Showing a page writes the choices and the period into its view and empties the footer.
 * It then opens the grid in batches where the view offers them and whole otherwise, reading the
 * totals alongside. The statement last shown is kept so that print, design and export can read it
 * whole.
 */
#include "ReportPages.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "RefreshingComboBox.h"
#include "RowsReadBeside.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QStringList categoryValues()
{
    return columnValues(QStringLiteral("select kategori from tm_barang group by kategori"));
}

QStringList subCategoryValues(const QString &category)
{
    // "Semua" lists the sub-categories of every category; any other text is bound to :k.
    if (category == semua())
        return columnValues(QStringLiteral("select subkat from tm_barang group by subkat"));
    return columnValues(
        QStringLiteral("select subkat from tm_barang where kategori=:k group by subkat"),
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

QStringList supplierValues()
{
    return columnValues(QStringLiteral("select kodesupplier from tsupplier order by kodesupplier"));
}

namespace {

QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

// name is the widget's object name, and caption is the label shown before the combo.
struct FilterLook {
    const char *name;
    const char *caption;
};

FilterLook lookOf(Filter filter)
{
    switch (filter) {
    case Filter::Member:
        return {"cbMember", "ID Member"};
    case Filter::Supplier:
        return {"cbSupp", "Kode Supplier"};
    case Filter::User:
        return {"cbUser", "User ID"};
    case Filter::Sales:
        return {"cbSales", "Kode Sales"};
    case Filter::Category:
        return {"cbcarikategori", "Kategori/Sub Kategori"};
    case Filter::SubCategory:
        return {"cbcarikategori1", "/"};
    }
    // This is reached only for a value outside the listed enumerators, and both pointers are then
    // null.
    return {};
}

QHBoxLayout *periodRow(QDateEdit *from, QDateEdit *to)
{
    auto *row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(caption(QStringLiteral("s/d")));
    row->addWidget(to);
    return row;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // Optional buttons arrive as nullptr when they are not created, and are skipped here.
    for (QPushButton *b : buttons) {
        if (b)
            row->addWidget(b);
    }
    // The stretch keeps the buttons packed to the left.
    row->addStretch();
    return row;
}

} // namespace

DetailPage::DetailPage(DetailViewPlan plan, PageSetup setup, QWidget *parent)
    : QWidget(parent), m_view(std::move(plan)), m_setup(std::move(setup)),
      m_model(new SqlGridModel(m_view.columns(), this))
{
    Tgl1 = periodEdit("Tgl1", m_setup.period.from);
    Tgl2 = periodEdit("Tgl2", m_setup.period.to);
    // Only filters in the view's plan get a combo; the others stay out of m_combos, so combo()
    // gives nullptr for them.
    for (Filter filter : {Filter::Member, Filter::Supplier, Filter::User, Filter::Sales,
                          Filter::Category, Filter::SubCategory}) {
        if (m_view.has(filter))
            addCombo(filter);
    }
    const QStringList searchFields = m_view.searchFields();
    // With a single search field there is no chooser; that field's caption labels the edit
    // instead, as set further down.
    if (searchFields.size() > 1) {
        cbCari = named(new QComboBox, "cbCari");
        cbCari->addItems(searchFields);
    }
    ECari = named(new QLineEdit, "ECari");
    // The pick button exists only when the setup supplies a picker function.
    if (m_setup.pickSearch)
        EcariButton = button("EcariButton", QStringLiteral("..."));
    BitBtn1 = button("BitBtn1", QStringLiteral("Tampil"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain"));
    BitBtn4 = button("BitBtn4", QStringLiteral("&Refresh"));
    if (!m_setup.exportTitle.isEmpty())
        BitBtn6 = button("BitBtn6", QStringLiteral("Export To Excel"));
    DBGrid1 = reportGrid("DBGrid1", m_model);
    lbljml = footerLabel("lbljml", countCaption(0));
    lbltotal = footerLabel("lbltotal", QStringLiteral("Total Nilai = Rp"));
    if (!m_setup.quantityLabel.isEmpty())
        quantity = named(new QLabel(m_setup.quantityPrefix + u'0'), m_setup.quantityLabel);

    auto *filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Periode")), 0, 0);
    filters->addLayout(periodRow(Tgl1, Tgl2), 0, 1);
    // Row 0 holds the period in columns 0 and 1, then a caption and combo pair for each filter
    // present, from column 2 on.
    int column = 2;
    for (Filter filter : {Filter::Member, Filter::Supplier, Filter::User, Filter::Sales}) {
        if (QComboBox *box = combo(filter)) {
            filters->addWidget(caption(QString::fromLatin1(lookOf(filter).caption)), 0, column++);
            filters->addWidget(box, 0, column++);
        }
    }
    // Row 1 starts again at column 0 with the category pair, then the search.
    column = 0;
    if (QComboBox *category = combo(Filter::Category)) {
        filters->addWidget(caption(QString::fromLatin1(lookOf(Filter::Category).caption)), 1,
                           column++);
        auto *categories = new QHBoxLayout;
        categories->addWidget(category);
        if (QComboBox *sub = combo(Filter::SubCategory)) {
            categories->addWidget(caption(QStringLiteral("/")));
            categories->addWidget(sub);
        }
        filters->addLayout(categories, 1, column++);
    }
    // searchFields.value(0) gives an empty caption when the plan has no search fields.
    filters->addWidget(caption(cbCari ? QStringLiteral("Cari Berdasarkan") : searchFields.value(0)),
                       1, column++);
    if (cbCari) {
        filters->addWidget(cbCari, 1, column++);
        filters->addWidget(caption(QStringLiteral("Kata Cari")), 1, column++);
    }
    filters->addWidget(ECari, 1, column++);
    // The pick button takes the next free column, and no count is kept after it.
    if (EcariButton)
        filters->addWidget(EcariButton, 1, column);
    // Column 9 takes the spare width.
    filters->setColumnStretch(9, 1);
    auto *footer = new QHBoxLayout;
    footer->addWidget(lbljml);
    footer->addStretch();
    if (quantity)
        footer->addWidget(quantity);
    footer->addWidget(lbltotal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn6}));
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(footer);

    connect(BitBtn1, &QPushButton::clicked, this, &DetailPage::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &DetailPage::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &DetailPage::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &DetailPage::BitBtn4Click);
    if (BitBtn6)
        connect(BitBtn6, &QPushButton::clicked, this, &DetailPage::BitBtn6Click);
    if (EcariButton)
        connect(EcariButton, &QPushButton::clicked, this, &DetailPage::EcariButtonClick);
    // Enter walks the filters as the tabs do; in the search it searches.
    EnterOrder::followingTabOrder(this)->onEnter(ECari, [this] { ECariKeyDown(); });
    // The page opens only after the buttons and the Enter order are wired, so the first show
    // behaves like a click on Tampil.
    if (m_setup.openAtCreation)
        BitBtn1Click();
}

void DetailPage::addCombo(Filter filter)
{
    const char *name = lookOf(filter).name;
    QComboBox *box = nullptr;
    switch (filter) {
    case Filter::Member:
        // Member, supplier and user lists are read again each time the combo refreshes.
        box = refreshingFilterCombo(name, memberValues);
        break;
    case Filter::Supplier:
        box = refreshingFilterCombo(name, supplierValues);
        break;
    case Filter::User:
        box = refreshingFilterCombo(name, userValues);
        break;
    case Filter::Sales:
        // Sales codes are read once, when the page is built.
        box = filterCombo(name, salesCodeValues());
        break;
    case Filter::Category:
        // categoriesOnDropDown chooses between a list read on each drop-down and one read at
        // creation.
        box = m_setup.categoriesOnDropDown ? refreshingFilterCombo(name, categoryValues)
                                           : filterCombo(name, categoryValues());
        break;
    case Filter::SubCategory:
        // The sub-categories follow the category combo's current text at refresh time; with no
        // category combo, every sub-category is listed.
        box = refreshingFilterCombo(name, [this] {
            const QComboBox *category = combo(Filter::Category);
            return subCategoryValues(category ? category->currentText() : semua());
        });
        break;
    }
    m_combos[filter] = box;
    // These combos apply their line as soon as an entry is activated; the other combos take effect
    // only on Tampil, through writeChoices.
    const bool reopens = filter == Filter::Category || filter == Filter::SubCategory
                         || (filter == Filter::User && m_setup.userReopens);
    if (reopens)
        connect(box, &QComboBox::activated, this, [this, filter] { comboSelect(filter); });
}

QComboBox *DetailPage::combo(Filter filter) const
{
    const auto at = m_combos.find(filter);
    // Gives nullptr for any filter that addCombo never added.
    return at == m_combos.end() ? nullptr : at->second;
}

void DetailPage::writeChoices()
{
    // Category and sub-category lines are not written here; they change only through comboSelect,
    // when an entry is activated.
    for (Filter filter : {Filter::Member, Filter::Supplier, Filter::User, Filter::Sales}) {
        if (QComboBox *box = combo(filter))
            m_view.setFilter(filter, box->currentText());
    }
    // The period is written with the connection's dialect, because its bounds differ between MySQL
    // and SQLite.
    m_view.setPeriod(periodOf(Tgl1, Tgl2), mainState().CN1.dialect());
}

void DetailPage::reopen()
{
    // The footer is emptied before the read, so an open that fails leaves no figures from an
    // earlier view.
    QList<FooterFigures::Line> lines{countLine(lbljml), {lbltotal, QStringLiteral("Total Nilai = Rp ")}};
    if (quantity)
        lines.append({quantity, m_setup.quantityPrefix});
    const FooterFigures footer(lines);
    footer.empty();
    // The lambda holds a copy of the view and shares totals, so what it reads is here when this
    // method reads it after the open returns.
    const auto totals = std::make_shared<DetailView::Totals>();
    const auto readTotals = [view = m_view, totals](Database &db) { *totals = view.totals(db); };
    const ReportQuery whole{m_view.sql(), m_view.binds()};
    // Batches are offered only when the plan has document numbers and a period has been set;
    // otherwise the whole statement is read.
    const std::optional<BatchedQuery> batches = m_view.batches(mainState().CN1.dialect());
    // On a failed open, nothing the page recorded about the last view is replaced.
    if (batches ? !openBatched(m_model, DBGrid1, *batches, readTotals)
                : !openView(m_model, DBGrid1, whole.sql, whole.binds, readTotals))
        return;
    m_whole = whole;
    // Holds nullptr when the view cannot give the rows after a row.
    m_printRest = m_view.rowsAfter().value_or(nullptr);
    m_counted = totals->rows;
    // The footer shows the count, the first sum as an amount and the second as a plain number; a
    // missing sum reads as Money(), that is zero.
    footer.show({QString::number(totals->rows), totals->sums.value(0).toDisplay(),
                 plainNumberText(totals->sums.value(1))});
}

void DetailPage::BitBtn1Click()
{
    writeChoices();
    reopen();
}

void DetailPage::ECariKeyDown()
{
    // When set, Enter in the search also takes the combo choices and the period, as Tampil does.
    if (m_setup.searchWritesFilters)
        writeChoices();
    // With no chooser, the single search field's caption selects the column.
    m_view.setSearch(cbCari ? cbCari->currentText() : m_view.searchFields().value(0),
                     ECari->text());
    reopen();
}

void DetailPage::EcariButtonClick()
{
    const QString picked = m_setup.pickSearch(this);
    // An empty pick means nothing was chosen, and the search is left as it was.
    if (picked.isEmpty())
        return;
    ECari->setText(picked);
    ECariKeyDown();
}

void DetailPage::comboSelect(Filter filter)
{
    // combo(filter) is never null here, because this is connected only in addCombo, to a combo
    // that exists.
    m_view.setFilter(filter, combo(filter)->currentText());
    reopen();
}

void DetailPage::BitBtn4Click()
{
    // The search line's neutral text depends on searchWritesFilters: either a single space or "and
    // 1=1".
    m_view.clearSearch(m_setup.searchWritesFilters ? QStringLiteral(" ") : noFilter());
    reopen();
    // The edit is cleared only after the view has reopened without the search.
    ECari->clear();
}

ReportData DetailPage::printData(std::shared_ptr<GrowingRows> growing) const
{
    ReportData data;
    // With growing, the template's rows are the grid's rows extended as the rest is read; without
    // it, only the grid's rows.
    data.addSource(QStringLiteral("frDBDataSet1"), reportRows(*m_model, std::move(growing)));
    // The other pages' sources are added to the same data, so one template can read them all.
    if (m_setup.otherSources)
        m_setup.otherSources(data);
    // The print shows the filters of this page.
    const auto text = [this](Filter filter) {
        const QComboBox *box = combo(filter);
        return box ? box->currentText() : QString();
    };
    // Filter texts go in the order user, category, sub-category, sales; a filter without a combo
    // gives empty text.
    addFilterTexts(data, {text(Filter::User), text(Filter::Category), text(Filter::SubCategory),
                          text(Filter::Sales)});
    data.setVariable(QStringLiteral("idmember"), text(Filter::Member));
    data.setVariable(QStringLiteral("kodesupplier"), text(Filter::Supplier));
    return data;
}

void DetailPage::BitBtn2Click()
{
    // filterRow is called only when the setup supplies it, and the print then writes that row.
    const std::optional<ReportFilterRow> filterRow =
        m_setup.filterRow ? std::optional(m_setup.filterRow()) : std::nullopt;
    // Once every batch is in the grid, the print reads the grid's rows alone.
    if (!m_model->hasMoreBatches()) {
        printReport(this, m_setup.templateName, printData(), periodOf(Tgl1, Tgl2), filterRow);
        return;
    }
    // The first pages are laid out from the grid's rows while the rest are read; the preview
    // stopped or closed stops the read.
    const RowsReadBeside rows(mainState().CN1, *m_model, m_printRest, m_counted);
    printReport(this, m_setup.templateName, printData(rows.rows()), periodOf(Tgl1, Tgl2),
                filterRow);
}

void DetailPage::BitBtn3Click()
{
    // The grid must hold every row before design or export, and a failed read stops here.
    if (!readWhole(m_model, DBGrid1, m_whole))
        return;
    designReport(m_setup.templateName, printData(), periodOf(Tgl1, Tgl2));
}

void DetailPage::BitBtn6Click()
{
    if (!readWhole(m_model, DBGrid1, m_whole))
        return;
    // The export title gets the period appended unless the setup says otherwise.
    const QString title = m_setup.exportTitleHasPeriod
                              ? periodTitle(m_setup.exportTitle, periodOf(Tgl1, Tgl2))
                              : m_setup.exportTitle;
    // Nothing is exported when no sheet comes back.
    if (const std::optional<GridSheet> sheet = sheetOfBeside(this, title, *m_model))
        exportGridToXlsx(this, *sheet);
}

GlobalPage::GlobalPage(GlobalViewPlan plan, GlobalSetup setup, QWidget *parent)
    : QWidget(parent), m_view(std::move(plan)), m_setup(std::move(setup)),
      m_model(new SqlGridModel(m_view.columns(), this))
{
    Tgl3 = periodEdit("Tgl3", m_setup.page.period.from);
    Tgl4 = periodEdit("Tgl4", m_setup.page.period.to);
    // Categories are read once; the sub-category list follows CbKategori's current text at each
    // refresh.
    CbKategori = filterCombo("CbKategori", categoryValues());
    // The sub-category combo takes the object name from the setup, ComboBox1 by default.
    subCategory = named(
        refreshingFilterCombo("", [this] { return subCategoryValues(CbKategori->currentText()); }),
        m_setup.subCategoryName);
    // The sales combo exists only when the view has a sales filter line, so filterRow and
    // BitBtn5Click test for it.
    if (m_view.has(Filter::Sales))
        cbsales1 = filterCombo("cbsales1", salesCodeValues());
    cbuserid = filterCombo("cbuserid", userValues());
    // The name edit exists only when the view has a name line.
    if (m_view.hasName())
        ENama = named(new QLineEdit, "ENama");
    BitBtn5 = button("BitBtn5", QStringLiteral("Tampil"));
    BitBtn7 = button("BitBtn7", QStringLiteral("Cetak"));
    BitBtn8 = button("BitBtn8", QStringLiteral("Desain Laporan"));
    BitBtn9 = button("BitBtn9", QStringLiteral("Export To Excel"));
    DBGrid2 = reportGrid("DBGrid2", m_model);
    lblJumlah = footerLabel("lblJumlah", countCaption(0));
    total = named(new QLabel(m_setup.totalInitial), m_setup.totalName);

    auto *filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Periode Tanggal")), 0, 0);
    filters->addLayout(periodRow(Tgl3, Tgl4), 0, 1);
    filters->addWidget(caption(QStringLiteral("Kategori")), 0, 2);
    filters->addWidget(CbKategori, 0, 3);
    filters->addWidget(caption(QStringLiteral("Sub Kategori")), 0, 4);
    filters->addWidget(subCategory, 0, 5);
    if (ENama) {
        filters->addWidget(caption(QStringLiteral("Nama Barang")), 1, 0);
        filters->addWidget(ENama, 1, 1);
    }
    if (cbsales1) {
        filters->addWidget(caption(QStringLiteral("Kode Sales")), 1, 2);
        filters->addWidget(cbsales1, 1, 3);
    }
    filters->addWidget(caption(QStringLiteral("User ID")), 1, 4);
    filters->addWidget(cbuserid, 1, 5);
    // Column 6 takes the spare width, keeping the filters to the left.
    filters->setColumnStretch(6, 1);
    auto *footer = new QHBoxLayout;
    footer->addWidget(lblJumlah);
    footer->addStretch();
    footer->addWidget(total);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttonRow({BitBtn5, BitBtn7, BitBtn8, BitBtn9}));
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(footer);

    connect(BitBtn5, &QPushButton::clicked, this, &GlobalPage::BitBtn5Click);
    connect(BitBtn7, &QPushButton::clicked, this, &GlobalPage::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &GlobalPage::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &GlobalPage::BitBtn9Click);
    // Enter walks the filters; in the item name it shows the page.
    EnterOrder *enter = EnterOrder::followingTabOrder(this);
    // Enter in the name edit shows the page; elsewhere Enter only walks the filters.
    if (ENama)
        enter->onEnter(ENama, [this] { BitBtn5Click(); });
}

ReportFilterRow GlobalPage::filterRow() const
{
    // c1 comes only from the sales combo; without it, writeFilterRow leaves tlap's c1 as it was.
    return {cbuserid->currentText(), CbKategori->currentText(), subCategory->currentText(),
            cbsales1 ? std::optional(cbsales1->currentText()) : std::nullopt};
}

void GlobalPage::BitBtn5Click()
{
    // Every combo is written on each show, unlike on the detail page.
    m_view.setFilter(Filter::Category, CbKategori->currentText());
    m_view.setFilter(Filter::SubCategory, subCategory->currentText());
    if (cbsales1)
        m_view.setFilter(Filter::Sales, cbsales1->currentText());
    m_view.setFilter(Filter::User, cbuserid->currentText());
    if (ENama)
        m_view.setName(ENama->text());
    // setPeriod stores the dialect's protocol, which batches() and the summary reads need; that is
    // why it comes before query() and batches().
    m_view.setPeriod(periodOf(Tgl3, Tgl4), mainState().CN1.dialect());
    // The footer's total and the count of items, filled by readFooter during the open.
    struct Footer {
        Money sum;
        int items = 0;
    };
    const FooterFigures shown({countLine(lblJumlah), {total, QStringLiteral("Total Nilai = Rp ")}});
    shown.empty();
    const auto footer = std::make_shared<Footer>();
    // The lambda copies the view, so the footer figures match the statement that is being opened.
    const auto readFooter = [view = m_view, footer](Database &db) {
        footer->sum = view.total(db);
        footer->items = view.items(db);
    };
    const ReportQuery whole = m_view.query();
    // batches() returns nothing when the plan has no line table to walk or no period has been set.
    const std::optional<BatchedQuery> batches = m_view.batches();
    if (batches ? !openBatched(m_model, DBGrid2, *batches, readFooter)
                : !openView(m_model, DBGrid2, whole.sql, whole.binds, readFooter))
        return;
    // The statement is kept only after a successful open, for print, design and export to read
    // whole.
    m_whole = whole;
    shown.show({QString::number(footer->items), footer->sum.toDisplay()});
}

ReportData GlobalPage::printData() const
{
    ReportData data;
    // The print buttons call readWhole first, so these are all of the view's rows.
    data.addSource(QStringLiteral("frDBDataSet2"), reportRows(*m_model));
    addFilterTexts(data, filterRow());
    return data;
}

void GlobalPage::BitBtn7Click()
{
    if (!readWhole(m_model, DBGrid2, m_whole))
        return;
    // The filter row is written to tlap only when the setup asks for it.
    printReport(this, m_setup.page.templateName, printData(), periodOf(Tgl3, Tgl4),
                m_setup.writesFilterRow ? std::optional(filterRow()) : std::nullopt);
}

void GlobalPage::BitBtn8Click()
{
    if (!readWhole(m_model, DBGrid2, m_whole))
        return;
    designReport(m_setup.page.templateName, printData(), periodOf(Tgl3, Tgl4));
}

void GlobalPage::BitBtn9Click()
{
    if (!readWhole(m_model, DBGrid2, m_whole))
        return;
    // With user "adm", the title is the export title followed by "adm Periode", and periodTitle
    // then appends the period.
    const QString title =
        m_setup.page.exportTitle + cbuserid->currentText() + QStringLiteral(" Periode");
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, periodTitle(title, periodOf(Tgl3, Tgl4)), *m_model))
        exportGridToXlsx(this, *sheet);
}
