/*
 * Base widget for browsing saved documents. An upper grid lists documents dated within Tgl1 to
 * Tgl2 that match the chosen search, and a lower grid shows the lines of the selected document.
 * The list query is built from the Setup's lines, with the period, search and sort order held in
 * swappable lines. A change of dates, search text, sort or the polled changed flag reopens the
 * list through OpenMaster, which refreshes the totals, selects the last row and reloads the lines.
 * Subclasses supply edit, delete and print and call offer to show the matching buttons, which
 * start hidden.
 */
#include "DocumentBrowser.h"

#include "BrowserPeriod.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "MasterPattern.h"
#include "NamedWidgets.h"
#include "XlsxExport.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QShortcut>

// The widget pointers are declared before m_setup, so Label7 reads setup.startTotal before setup
// is moved into m_setup. m_query and m_lines then copy their lines from m_setup.
DocumentBrowser::DocumentBrowser(Setup setup, QWidget *parent)
    : QWidget(parent), Tgl1(named(new QDateEdit(Clock::today()), "Tgl1")),
      Tgl2(named(new QDateEdit(Clock::today()), "Tgl2")), cbCari(named(new QComboBox, "cbCari")),
      ECari(named(new QLineEdit, "ECari")), DBGrid1(named(new QTableView, "DBGrid1")),
      DBGrid2(named(new QTableView, "DBGrid2")), Label6(named(new QLabel, "Label6")),
      Label7(named(new QLabel(setup.startTotal), "Label7")),
      BtnEdit(button("BtnEdit", QStringLiteral("Edit"))),
      BtnHapus(button("BitBtn4", QStringLiteral("Hapus"))),
      BtnCetak(button("BtnCetak", QStringLiteral("Cetak"))),
      BtnExport(button("BtnExport", QStringLiteral("Export To Excel"))), m_setup(std::move(setup)),
      m_query(m_setup.masterLines), m_lines(m_setup.detailLines),
      m_master(new SqlGridModel(m_setup.masterColumns, this)),
      m_detail(new SqlGridModel(m_setup.detailColumns, this))
{
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    // Captions are added in Setup order, so the combo index selects the matching entry in
    // searches.
    for (const Search &search : std::as_const(m_setup.searches))
        cbCari->addItem(search.caption);
    // The period condition is set once here; its dates are bound afresh on each OpenMaster.
    m_query.setLine(m_setup.dateLine, periodCondition(m_setup.dateColumn));
    buildLayout();

    connect(Tgl1, &QDateEdit::dateChanged, this, &DocumentBrowser::OpenMaster);
    connect(Tgl2, &QDateEdit::dateChanged, this, &DocumentBrowser::OpenMaster);
    connect(ECari, &QLineEdit::returnPressed, this, &DocumentBrowser::ECariEnter);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DocumentBrowser::openDetail);
    connect(BtnEdit, &QPushButton::clicked, this, &DocumentBrowser::BtnEditClick);
    connect(BtnHapus, &QPushButton::clicked, this, &DocumentBrowser::BtnHapusClick);
    connect(BtnCetak, &QPushButton::clicked, this, &DocumentBrowser::BtnCetakClick);
    connect(BtnExport, &QPushButton::clicked, this, &DocumentBrowser::BtnExportClick);
    // A negative orderLine means the list query has no order line to rewrite, so header clicks are
    // left unconnected.
    if (m_setup.orderLine >= 0)
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &DocumentBrowser::TitleClick);
    // The delete button is the browser's cancel button; only the browser in use hears Esc.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires only while focus is inside this browser, so several open browsers do not
    // all react.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // Esc deletes only when a subclass has offered the delete button.
        if (!BtnHapus->isHidden())
            BtnHapusClick();
    });
    if (m_setup.changedFlag) {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            // The flag is cleared before the reopen, so each setting gives exactly one reload. The
            // pointed-to flag is read every second, so it has to live as long as this browser.
            if (*m_setup.changedFlag) {
                *m_setup.changedFlag = false;
                OpenMaster();
            }
        });
        m_poll.start(1000);
    }
    OpenMaster();
}

void DocumentBrowser::buildLayout()
{
    auto *period = new QGroupBox(QStringLiteral("Tampil Data"));
    auto *periodRow = new QHBoxLayout(period);
    periodRow->addWidget(new QLabel(QStringLiteral("Tanggal")));
    periodRow->addWidget(Tgl1);
    periodRow->addWidget(new QLabel(QStringLiteral("s/d")));
    periodRow->addWidget(Tgl2);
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

    auto *top = new QHBoxLayout;
    top->addWidget(period);
    top->addWidget(search, 1);
    // All four buttons start hidden, and offer shows the ones a subclass supports.
    for (QPushButton *b : {BtnEdit, BtnHapus, BtnCetak, BtnExport}) {
        b->setAutoDefault(false);
        b->hide();
        top->addWidget(b);
    }

    // Both grids are read-only views with single-row selection, and each takes its column widths
    // from its model.
    for (auto [view, model] : {std::pair{DBGrid1, m_master}, std::pair{DBGrid2, m_detail}}) {
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        model->applyWidths(view);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label6);
    bottom->addStretch();
    bottom->addWidget(Label7);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(m_setup.masterTitle));
    // The document list gets stretch 3 and the lines grid gets stretch 2.
    layout->addWidget(DBGrid1, 3);
    layout->addWidget(new QLabel(m_setup.detailTitle));
    layout->addWidget(DBGrid2, 2);
    layout->addLayout(bottom);
}

void DocumentBrowser::offer(QPushButton *button)
{
    button->show();
}

void DocumentBrowser::OpenMaster()
{
    Database &db = mainState().CN1;
    Binds binds = m_query.binds();
    // The dates are read on each call, so every reopen uses the period currently shown.
    binds.append(periodBinds(db.dialect(), Tgl1->date(), Tgl2->date()));
    try {
        m_master->open(db, m_query.sql(), binds);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    showTotals();
    // The last document is selected, so its lines show.
    if (m_master->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_master->index(m_master->rowCount() - 1, 0));
    // This call is needed as well as the row-change signal: when the list is empty or the current
    // row stays the same, that signal does not reload the lines.
    openDetail();
}

void DocumentBrowser::showTotals()
{
    Money total;
    // For example, rows valued 10000, 2500 and 0 give "Jumlah Data = 3" and a total of 12500.
    for (int row = 0; row < m_master->rowCount(); ++row)
        total += Money::fromVariant(m_master->value(row, m_setup.valueField));
    Label6->setText(QStringLiteral("Jumlah Data = ") + QString::number(m_master->rowCount()));
    Label7->setText(QStringLiteral("Total = Rp ") + total.toDisplay(0));
}

void DocumentBrowser::openDetail()
{
    const QString number = selectedNumber();
    m_lines.setLine(1, QStringLiteral("and a.%1=%2").arg(m_setup.detailKey, QueryLines::placeholder(1)),
                    number.isEmpty() ? QVariant(-1) : QVariant(number.toLongLong()));
    try {
        m_detail->open(mainState().CN1, m_lines.sql(), m_lines.binds());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void DocumentBrowser::ECariEnter()
{
    const int choice = cbCari->currentIndex();
    // An index outside searches, such as -1 when the combo is empty, leaves the search line as it
    // was; the list is reopened either way.
    if (choice >= 0 && choice < m_setup.searches.size())
        m_query.setContains(m_setup.searchLine, m_setup.searches.at(choice).column, ECari->text());
    OpenMaster();
}

QString DocumentBrowser::selectedNumber() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // The row check guards against a current index left over from a list that now has fewer rows.
    if (!current.isValid() || current.row() >= m_master->rowCount())
        return {};
    return m_master->text(current.row(), m_setup.numberField);
}

void DocumentBrowser::BtnEditClick()
{
    // When mayChange is false the method returns without a message; any message is left to the
    // subclass.
    if (!mayChange())
        return;
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(QStringLiteral("Nomor Transaksi belum dipilih!"));
        return;
    }
    editDocument(number.toLongLong());
}

void DocumentBrowser::BtnHapusClick()
{
    if (!mayChange())
        return;
    const QString number = selectedNumber();
    // With nothing selected the method returns quietly, which also covers Esc pressed on an empty
    // list.
    if (number.isEmpty())
        return;
    deleteDocument(number.toLongLong());
    // The list is reopened afterwards, so the rows, totals and selection follow the deletion.
    OpenMaster();
}

void DocumentBrowser::BtnCetakClick()
{
    // Printing does not ask mayChange; it needs only a selected document.
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(QStringLiteral("Nomor Transaksi belum dipilih!"));
        return;
    }
    printDocument(number.toLongLong());
}

void DocumentBrowser::BtnExportClick()
{
    GridSheet sheet;
    sheet.title = m_setup.exportTitle;
    // The sheet takes every list column title, then for each row every column's cell text in the
    // same order. The lines grid is not exported.
    for (const GridColumn &column : m_master->columns())
        sheet.columns << column.title;
    for (int row = 0; row < m_master->rowCount(); ++row) {
        QVariantList cells;
        for (const GridColumn &column : m_master->columns())
            cells << gridCellText(m_master->value(row, column.field));
        sheet.rows << cells;
    }
    exportGridToXlsx(sheet);
}

void DocumentBrowser::TitleClick(int column)
{
    // sortByTitle reports whether the order line changed, and the list is reopened only then.
    if (sortByTitle(*m_master, m_query, m_setup.orderLine, column))
        OpenMaster();
}
