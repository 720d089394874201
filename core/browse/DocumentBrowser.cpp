/*
 * Lists the documents of a period in a master grid, their lines in a detail grid below and the
 * list's totals in a footer, with search, edit, delete, reprint, export and printing of the list.
 * The list statement is a QueryLines of select, filter lines and order: the period condition sits
 * on its date line, searches and filters fill the others, and each open runs it with the filter
 * binds followed by :a and :b. A paged list reads pages by key and its sums beside the window,
 * while an unpaged one reads all rows at once.
 */
#include "DocumentBrowser.h"

#include "BesideWork.h"
#include "GridRowsBeside.h"
#include "BrowserPeriod.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "FooterFigures.h"
#include "GridRows.h"
#include "KeysetPage.h"
#include "MainState.h"
#include "MasterPattern.h"
#include "NamedWidgets.h"
#include "Report.h"
#include "XlsxExport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

// Select first, then one empty line per filter slot, then the order, so filter line n sits at
// index n: with two filter lines the order is at index 3.
QStringList DocumentBrowser::listLines(const ListQuery &list)
{
    QStringList lines{list.select};
    for (int line = 1; line <= list.filterLines; ++line)
        lines << NoFilter;
    lines << list.order;
    return lines;
}

// Copies a row store into report rows, naming the columns after the store's fields; Money cells
// become their SQL text, so the report is given plain values.
RowSource gridRows(const RowStore &read, WorkProgress &progress)
{
    RowSource rows;
    const QSqlRecord &fields = read.fields();
    for (int f = 0; f < fields.count(); ++f)
        rows.columns << fields.fieldName(f);
    eachRow(read, progress, [&](qsizetype r) {
        QVariantList values;
        for (int f = 0; f < fields.count(); ++f) {
            const QVariant value = read.value(r, f);
            values << (value.metaType() == QMetaType::fromType<Money>()
                           ? QVariant(value.value<Money>().toSqlText())
                           : value);
        }
        rows.rows << values;
    });
    return rows;
}

DocumentBrowser::DocumentBrowser(Setup setup, QWidget *parent)
    : QWidget(parent), Tgl1(named(new QDateEdit(Clock::today()), "Tgl1")),
      Tgl2(named(new QDateEdit(Clock::today()), "Tgl2")), cbCari(named(new QComboBox, "cbCari")),
      ECari(named(new QLineEdit, "ECari")), DBGrid1(named(new QTableView, "DBGrid1")),
      DBGrid2(named(new QTableView, "DBGrid2")), Label6(named(new QLabel, "Label6")),
      Label7(named(new QLabel(setup.totalLabel + u'0'), "Label7")),
      BtnEdit(button("BtnEdit", QStringLiteral("Edit"))),
      BtnHapus(button("BitBtn4", QStringLiteral("Hapus"))),
      BtnCetak(button("BtnCetak", QStringLiteral("Cetak Ulang Nota"))),
      BtnExport(button("BtnExport", QStringLiteral("Export To Excel"))),
      BtnCetakDaftar(button("BtnCetakDaftar", QStringLiteral("Cetak"))),
      BtnDesain(button("BtnDesain", QStringLiteral("Desain"))), m_setup(std::move(setup)),
      m_query(listLines(m_setup.list)),
      m_lines({m_setup.detailSelect, NoFilter, QStringLiteral("order by a.id")}),
      m_master(new SqlGridModel(m_setup.masterColumns, this)),
      m_detail(new SqlGridModel(m_setup.detailColumns, this))
{
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    for (const Search &search : std::as_const(m_setup.searches))
        cbCari->addItem(search.caption);
    // The period condition goes on the setup's date line, so every list, count and sums statement
    // carries :a and :b.
    m_query.setLine(m_setup.dateLine, periodCondition(m_setup.dateColumn));
    // buildLayout places cbFilter and CheckBox1 only if they exist by then, so the filters must be
    // built first.
    buildFilters();
    buildLayout();

    connect(Tgl1, &QDateEdit::dateChanged, this, &DocumentBrowser::OpenMaster);
    connect(Tgl2, &QDateEdit::dateChanged, this, &DocumentBrowser::OpenMaster);
    connect(ECari, &QLineEdit::returnPressed, this, &DocumentBrowser::ECariEnter);
    // When the setup asks for it, each edit searches too, not only Enter.
    if (m_setup.searchAsYouType)
        connect(ECari, &QLineEdit::textEdited, this, &DocumentBrowser::ECariEnter);
    // Moving the current row reads the new document's lines and state.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DocumentBrowser::showSelected);
    connect(BtnEdit, &QPushButton::clicked, this, &DocumentBrowser::BtnEditClick);
    connect(BtnHapus, &QPushButton::clicked, this, &DocumentBrowser::BtnHapusClick);
    connect(BtnCetak, &QPushButton::clicked, this, &DocumentBrowser::BtnCetakClick);
    connect(BtnExport, &QPushButton::clicked, this, &DocumentBrowser::BtnExportClick);
    connect(BtnCetakDaftar, &QPushButton::clicked, this, &DocumentBrowser::BtnCetakDaftarClick);
    connect(BtnDesain, &QPushButton::clicked, this, &DocumentBrowser::BtnDesainClick);
    if (!m_setup.listTemplate.isEmpty()) {
        offer(BtnCetakDaftar);
        offer(BtnDesain);
    }
    // Title clicks sort only when the setup names an order line.
    if (m_setup.orderLine >= 0)
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &DocumentBrowser::TitleClick);
    // Where the delete button is the browser's cancel button, only the browser in use hears Esc.
    if (m_setup.escapeDeletes) {
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, this, [this] {
            // A hidden delete button means deleting is not offered here, so Esc does nothing.
            if (!BtnHapus->isHidden())
                BtnHapusClick();
        });
    }
    // Down from the search text goes into the list.
    auto *down = new QShortcut(QKeySequence(Qt::Key_Down), ECari);
    // The Down key acts only while the search box has focus.
    down->setContext(Qt::WidgetShortcut);
    connect(down, &QShortcut::activated, DBGrid1, [this] { DBGrid1->setFocus(); });
    // With a shared changed flag, the list is checked once a second and reopened when another
    // window sets the flag.
    if (m_setup.changedFlag) {
        connect(&m_poll, &QTimer::timeout, this, &DocumentBrowser::PollChanged);
        m_poll.start(1000);
    }
    // The first open reads the footer only when the browser has no footer of its own.
    openAndSelect({}, !m_setup.ownFooter);
}

void DocumentBrowser::buildLayout()
{
    auto *period = new QGroupBox(QStringLiteral("Tampil Data"));
    auto *periodRow = new QHBoxLayout(period);
    periodRow->addWidget(new QLabel(m_setup.periodLabel));
    periodRow->addWidget(Tgl1);
    periodRow->addWidget(new QLabel(QStringLiteral("s/d")));
    periodRow->addWidget(Tgl2);
    if (cbFilter) {
        periodRow->addWidget(new QLabel(m_setup.choiceFilter->label));
        periodRow->addWidget(cbFilter);
    }
    if (CheckBox1)
        periodRow->addWidget(CheckBox1);
    // Filters added later through addFilter go on the period row, after these widgets.
    m_filters = periodRow;
    auto *search = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(new QLabel(QStringLiteral("Berdasarkan")));
    searchRow->addWidget(cbCari);
    searchRow->addWidget(new QLabel(QStringLiteral("Kata Cari")));
    searchRow->addWidget(ECari, 1);
    for (QDateEdit *date : {Tgl1, Tgl2}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
    }

    // Compact, so that both grids show eight rows on a 1366x768 screen.
    for (QGroupBox *box : {period, search})
        box->layout()->setContentsMargins(6, 2, 6, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(period);
    top->addWidget(search, 1);
    // The buttons share the list's title row: beside the period and the search they ran
    // past the right edge of the screen.
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(m_setup.masterTitle));
    titleRow->addStretch();
    m_buttons = new QHBoxLayout;
    titleRow->addLayout(m_buttons);
    for (QPushButton *b : {BtnEdit, BtnHapus, BtnCetak, BtnExport, BtnCetakDaftar, BtnDesain}) {
        // Every button starts hidden; offer shows the ones a browser uses.
        b->hide();
        addButton(b);
    }

    // Both grids are read-only and select one whole row at a time.
    for (auto [view, model] : {std::pair{DBGrid1, m_master}, std::pair{DBGrid2, m_detail}}) {
        useCompactRows(view);
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        model->applyWidths(view);
    }
    m_footer = new QHBoxLayout;
    m_footer->addWidget(Label6);
    m_footer->addStretch();
    m_footer->addWidget(Label7);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(titleRow);
    layout->addWidget(DBGrid1, 1);
    m_detailRow = new QHBoxLayout;
    // Without a detail select the detail grid is hidden and its row is left out of the layout.
    if (!m_setup.detailSelect.isEmpty()) {
        auto *detail = new QVBoxLayout;
        detail->addWidget(new QLabel(m_setup.detailTitle));
        detail->addWidget(DBGrid2);
        m_detailRow->addLayout(detail, 1);
        layout->addLayout(m_detailRow, 1);
    } else {
        DBGrid2->hide();
    }
    layout->addLayout(m_footer);
}

void DocumentBrowser::addButton(QPushButton *button)
{
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
}

void DocumentBrowser::addFilter(const QString &label, QWidget *widget)
{
    m_filters->addWidget(new QLabel(label));
    m_filters->addWidget(widget);
}

void DocumentBrowser::addFooter(QWidget *widget)
{
    // Index 1 puts the widget after the count label and before the stretch, left of the total.
    m_footer->insertWidget(1, widget);
}

void DocumentBrowser::addBesideDetail(QLayout *layout)
{
    m_detailRow->addLayout(layout);
}

void DocumentBrowser::offer(QPushButton *button)
{
    button->show();
}

Binds DocumentBrowser::periodBindings() const
{
    // The bounds take the form of CN1's dialect, so date-times bind as that database expects.
    return periodBinds(mainState().CN1.dialect(), Tgl1->date(), Tgl2->date());
}

Binds DocumentBrowser::listBinds() const
{
    // The filter binds come first, then :a and :b.
    Binds binds = m_query.binds();
    binds.append(periodBindings());
    return binds;
}

void DocumentBrowser::OpenMaster()
{
    openAndSelect({});
}

bool DocumentBrowser::Refresh(const QString &number)
{
    return openAndSelect(number);
}

PagedQuery DocumentBrowser::pagedList() const
{
    // Wrapped, so a page and a title's order name the select's fields whatever they are
    // made of.
    PagedQuery list{u"select * from ("_qs + m_query.sql(m_setup.list.filterLines + 1)
                        + u") v where 1=1"_qs,
                    listBinds(), m_pageOrder.isEmpty() ? m_setup.pageOrderField : m_pageOrder,
                    m_pageDescending, m_setup.numberField};
    // When a lean FROM suits the current filters, the page count runs over it with the same
    // filters; an empty result leaves the count unset.
    const QString lean = sumsFrom({});
    if (!lean.isEmpty())
        list.countFrom = filteredStatement(lean);
    return list;
}

bool DocumentBrowser::openAndSelect(const QString &number, bool readFooter)
{
    // m_opening stays true for the whole open, reads beside the window included, and is restored
    // on every return.
    const QScopedValueRollback opening(m_opening, true);
    Database &db = mainState().CN1;
    try {
        if (isPaged()) {
            const PagedQuery list = pagedList();
            // With no number to find and a list that selects its last row, paging opens at the
            // end.
            if (number.isEmpty() && !m_setup.selectFirst)
                m_master->openPagedAtEnd(db, list);
            else
                m_master->openPaged(db, list, number);
        } else {
            // An unpaged list reads every row at once, in its order line's order.
            m_master->open(db, m_query.sql(), listBinds());
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        // A failed open shows the error and leaves the selection and the footer untouched.
        return false;
    }
    const bool listed = selectListed(number);
    // Last: the rows and the selected document show while the sums are read.
    try {
        showTotals(readFooter);
    } catch (const DbError &e) {
        // A failed read of the sums is shown, but the open still reports whether the number was
        // found.
        dialogs().error(e.message());
    }
    return listed;
}

bool DocumentBrowser::selectListed(const QString &number)
{
    int row = -1;
    // A paged model looks the number up by its key; an unpaged one is scanned for the first row
    // whose number field matches.
    if (!number.isEmpty() && m_master->isPaged()) {
        row = m_master->rowOfKey(number);
    } else if (!number.isEmpty()) {
        for (int r = 0; r < m_master->rowCount() && row < 0; ++r)
            if (m_master->text(r, m_setup.numberField) == number)
                row = r;
    }
    if (row >= 0) {
        selectRow(row);
        return true;
    }
    // When the number is not found, the first row is selected if the setup selects first,
    // otherwise the last; an empty list clears the selection. Only a found number returns true.
    if (m_master->rowCount() > 0)
        selectRow(m_setup.selectFirst ? 0 : m_master->rowCount() - 1);
    else
        selectRow(-1);
    return false;
}

void DocumentBrowser::PollChanged()
{
    // The timer also fires while the footer is read beside the window: the flag waits for
    // the next tick rather than the list being reopened under that opening.
    if (m_opening)
        return;
    // The flag is cleared before the refresh, and the selected document is sought again after the
    // reopen.
    if (m_setup.changedFlag && *m_setup.changedFlag) {
        *m_setup.changedFlag = false;
        Refresh(selectedNumber());
    }
}

void DocumentBrowser::selectRow(int row)
{
    // An invalid index clears the current row.
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_master->index(row, 0));
    else
        DBGrid1->setCurrentIndex({});
    // A reopened list may keep the same current row: its lines and state are read again.
    showSelected();
}

void DocumentBrowser::showSelected()
{
    openDetail();
    // With a versions line, edit and delete are enabled only while the selected document is its
    // current version.
    if (m_setup.versionsLine >= 0) {
        const bool current = selectedIsCurrent();
        BtnEdit->setEnabled(current);
        BtnHapus->setEnabled(current);
    }
    documentSelected();
}

void DocumentBrowser::showTotals(bool readFooter)
{
    // The count is always updated; the totals are read only when readFooter is set.
    Label6->setText(QStringLiteral("Jumlah Data = ") + QString::number(m_master->rowCount()));
    if (readFooter)
        showListTotals();
}

FooterFigures DocumentBrowser::footer() const
{
    return FooterFigures({{Label7, m_setup.totalLabel}});
}

QString DocumentBrowser::footerSelect() const
{
    return m_setup.totalSql;
}

void DocumentBrowser::showListTotals()
{
    const FooterFigures figures = footer();
    figures.empty();
    const QString select = footerSelect();
    // With no total select, the single total adds the value field over the model's rows and is
    // shown without decimals.
    if (select.isEmpty()) {
        Money total;
        for (int row = 0; row < m_master->rowCount(); ++row)
            total += Money::fromVariant(m_master->value(row, m_setup.valueField));
        figures.show({total.toDisplay(0)});
    } else if (const std::optional<QSqlRecord> sums = sumsOverList(select)) {
        showSums(figures, *sums);
    }
}

void DocumentBrowser::showSums(const FooterFigures &figures, const QSqlRecord &sums)
{
    QStringList amounts;
    // Each column of the sums record becomes one footer figure, in order.
    for (int i = 0; i < sums.count(); ++i)
        amounts << Money::fromVariant(sums.value(i)).toDisplay(0);
    figures.show(amounts);
}

QString DocumentBrowser::filteredStatement(const QString &head) const
{
    return head + u' ' + m_query.text(1, m_setup.list.filterLines);
}

Binds DocumentBrowser::filterBinds() const
{
    // Only the filter lines' binds plus the period, to match filteredStatement.
    Binds binds = m_query.binds(1, m_setup.list.filterLines);
    binds.append(periodBindings());
    return binds;
}

QString DocumentBrowser::sumsFrom(const QString &joined) const
{
    // The setup's lean FROM is used only when every qualified name in the current filters belongs
    // to a; a filter such as "and b.nama like ..." returns joined instead.
    if (m_setup.leanFrom.isEmpty())
        return joined;
    // Any "x." of another table, or a dotted number, keeps the joins.
    static const QRegularExpression qualifier(QStringLiteral("\\b(\\w+)\\.\\w"));
    const QString filters = m_query.text(1, m_setup.list.filterLines);
    for (const QRegularExpressionMatch &m : qualifier.globalMatch(filters)) {
        if (m.captured(1) != u"a")
            return joined;
    }
    return m_setup.leanFrom;
}

std::function<void(const QString &)> &DocumentBrowser::sumsWatch()
{
    // One watcher for every browser, called with each sums statement before it runs; it is empty
    // unless set.
    static std::function<void(const QString &)> watch;
    return watch;
}

std::optional<QSqlRecord> DocumentBrowser::sumsOverList(const QString &select)
{
    const QString sql = filteredStatement(select);
    const Binds binds = filterBinds();
    if (sumsWatch())
        sumsWatch()(sql);
    // The reader holds its own copies of the statement and binds and returns the record of the
    // first row.
    const auto sums = [sql, binds](Database &db) {
        QSqlQuery q = db.exec(sql, binds);
        q.next();
        return q.record();
    };
    if (!isPaged())
        return sums(mainState().CN1);
    // A paged list's period holds many documents: its sums are read beside the window,
    // its first rows already shown.
    return readValueBeside(this, mainState().CN1, sums);
}

void DocumentBrowser::openDetail()
{
    if (m_setup.detailSelect.isEmpty())
        return;
    const QString number = selectedNumber();
    m_lines.setLine(
        1, QStringLiteral("and a.%1=%2").arg(m_setup.detailKey, QueryLines::placeholder(1)),
        number.isEmpty() ? QVariant(-1) : QVariant(number.toLongLong()));
    try {
        m_detail->open(mainState().CN1, m_lines.sql(), m_lines.binds());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

QString DocumentBrowser::selectedNumber() const
{
    const QVariant number = selectedValue(m_setup.numberField);
    return number.isNull() ? QString() : number.toString();
}

QVariant DocumentBrowser::selectedValue(const QString &field) const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // A current index past the model's rows gives null, as no selection does.
    if (!current.isValid() || current.row() >= m_master->rowCount())
        return {};
    return m_master->value(current.row(), field);
}

void DocumentBrowser::BtnEditClick()
{
    // mayChange decides first; nothing is read when it refuses.
    if (!mayChange())
        return;
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(m_setup.noSelection);
        return;
    }
    // With versions, a document that is no longer current is not opened for editing.
    if (m_setup.versionsLine >= 0 && !stillCurrent(number.toLongLong()))
        return;
    editDocument(number.toLongLong());
}

void DocumentBrowser::BtnHapusClick()
{
    if (!mayDelete())
        return;
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(m_setup.noSelection);
        return;
    }
    // The delete runs only for a current version, but the list is refreshed either way and
    // reselects the number if it is still listed.
    if (m_setup.versionsLine < 0 || stillCurrent(number.toLongLong()))
        deleteDocument(number.toLongLong());
    Refresh(number);
}

void DocumentBrowser::BtnCetakClick()
{
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(m_setup.noSelection);
        return;
    }
    printDocument(number.toLongLong());
}

void DocumentBrowser::BtnExportClick()
{
    // A paged list's rows are read anew, beside the window: a period may hold more than a
    // window can wait for. Its pages were read when each was shown; another save since would
    // make the file differ from the screen: the read that is written is the one shown, with
    // the footer's sums read in the same state of the database, so they add up to its rows.
    const QString sumsSelect = isPaged() ? footerSelect() : QString();
    const QString sumsSql = sumsSelect.isEmpty() ? QString() : filteredStatement(sumsSelect);
    if (!sumsSql.isEmpty() && sumsWatch())
        sumsWatch()(sumsSql);
    struct ListRead {
        RowStore rows;
        std::optional<QSqlRecord> sums;
    };
    const std::optional<ListRead> read = makeFromRowsBeside(
        this, *m_master,
        [sumsSql, binds = filterBinds()](const RowStore &rows, Database &own, WorkProgress &) {
            ListRead read{rows, std::nullopt};
            if (!sumsSql.isEmpty()) {
                QSqlQuery q = own.exec(sumsSql, binds);
                q.next();
                read.sums = q.record();
            }
            return read;
        });
    if (!read)
        return;
    const RowStore &rows = read->rows;
    // A paged list shows the fresh rows in place of its pages, keeps the selection and shows
    // totals from the same read.
    if (isPaged()) {
        const QString number = selectedNumber();
        m_master->show({rows.fields(), rows});
        selectListed(number);
        showTotals(false);
        if (read->sums)
            showSums(footer(), *read->sums);
        else
            showListTotals(); // added up from the rows now shown
    }
    GridSheet sheet;
    sheet.title = m_setup.exportTitle;
    sheet.titleRow = m_setup.exportTitleRow;
    QList<int> fields;
    for (const GridColumn &column : m_master->columns()) {
        sheet.columns << column.title;
        // A column missing from the read gets index -1, and its cells are written empty.
        fields << rows.fields().indexOf(column.field);
    }
    // Each row's cells made as the writer takes it, beside the window.
    sheet.madeRows = rows.size();
    // The maker holds its own copies of the rows and field indexes and builds each row's cells
    // only when the writer asks for it.
    sheet.makeRow = [rows, fields](qsizetype r) {
        QVariantList cells;
        for (const int field : fields)
            cells << gridCellText(field < 0 ? QVariant() : rows.value(r, field));
        return cells;
    };
    exportGridToXlsx(this, sheet);
}

std::optional<ReportData> DocumentBrowser::listData()
{
    // The report gets the master rows of the read, every row now in the detail model, the company
    // name and the period; print and design do nothing when no data comes back.
    return makeFromRowsBeside(this, *m_master,
                              [detail = m_detail->allRows(), company = mainState().CompanyName,
                               from = Tgl1->date(),
                               to = Tgl2->date()](const RowStore &master, WorkProgress &progress) {
                                  ReportData data;
                                  data.addSource(QStringLiteral("master"),
                                                 gridRows(master, progress));
                                  data.addSource(QStringLiteral("detail"),
                                                 gridRows(detail, progress));
                                  data.setVariable(QStringLiteral("perusahaan"), company);
                                  data.setPeriod(from, to);
                                  return data;
                              });
}

void DocumentBrowser::BtnCetakDaftarClick()
{
    if (const std::optional<ReportData> data = listData())
        Report::showPreview(m_setup.listTemplate, *data, this);
}

void DocumentBrowser::BtnDesainClick()
{
    if (const std::optional<ReportData> data = listData())
        Report::design(m_setup.listTemplate, *data, this);
}

void DocumentBrowser::TitleClick(int column)
{
    // sortByTitle changes the order line and may refuse, leaving the list as it was; a paged list
    // also keeps the clicked field and orders its pages descending when SortAscending is off.
    if (!sortByTitle(*m_master, m_query, m_setup.orderLine, column))
        return;
    if (isPaged()) {
        m_pageOrder = m_master->columnAt(column)->field;
        m_pageDescending = !mainState().SortAscending;
    }
    OpenMaster();
}
