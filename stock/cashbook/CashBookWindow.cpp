/*
 * Runs one cash book's window: the entry form on top, the period list below with its count and
 * total, and the list report. Any change of period, category or search calls OpenList, which
 * rebuilds the CashList query and reopens the grid model. Edit copies the selected row into the
 * form and keeps its id in m_loadedId; the save and Hapus then act on that id, and resetEntry goes
 * back to a new row. A subclass calls build with its own fields and fills, reads and clears them
 * through the virtual methods.
 */
#include "CashBookWindow.h"

#include "Clock.h"
#include "ColumnLimit.h"
#include "DbError.h"
#include "DialogService.h"
#include "DocumentBrowser.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "GridRowsBeside.h"
#include "MainState.h"
#include "MasterTable.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "RefreshingComboBox.h"
#include "Report.h"
#include "RunWrite.h"
#include "StockPosting.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QShortcut>

namespace {

// Appends the book's stored categories after `first`; when the read fails, the message is shown
// and only `first` comes back, so the filter still holds "Semua".
QStringList categoriesOr(CashBook book, QStringList first)
{
    try {
        first << cashCategories(mainState().CN1, book);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    return first;
}

// A named date editor with day/month/year display and a calendar popup, used for the entry date
// and both ends of the period.
QDateEdit *dateEdit(const char *name, const QDate &date)
{
    QDateEdit *edit = named(new QDateEdit(date), name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// The widgets are declared before m_setup, so they are built first: both combo lambdas copy
// setup.book before `setup` is moved into m_setup, and m_list and m_model come after m_setup and
// read it. Tgl2 is the 1st of this month plus one month, less one day: the last day of this month,
// whether it has 28 or 31 days.
CashBookWindow::CashBookWindow(Setup setup, QWidget *parent)
    : QWidget(parent),
      cbKategori(
          named(new RefreshingComboBox([book = setup.book] { return categoriesOr(book, {}); }),
                "cbKategori")),
      Enilai(named(new QLineEdit(QStringLiteral("0")), "Enilai")),
      Tanggal(dateEdit("Tanggal", Clock::today())),
      btnSimpan(button("btnSimpan", QStringLiteral("Simpan"))),
      btnHapus(button("btnHapus", QStringLiteral("Hapus"))),
      BitBtn3(button("BitBtn3", QStringLiteral("Cetak"))),
      BitBtn4(button("BitBtn4", QStringLiteral("Desain"))),
      Tgl1(dateEdit("Tgl1", QDate(Clock::today().year(), Clock::today().month(), 1))),
      Tgl2(dateEdit(
          "Tgl2",
          QDate(Clock::today().year(), Clock::today().month(), 1).addMonths(1).addDays(-1))),
      cbCari(named(new RefreshingComboBox([book = setup.book] {
                       return categoriesOr(book, {QStringLiteral("Semua")});
                   }),
                   "cbCari")),
      eCari(named(new QLineEdit, "eCari")), BitBtn2(button("BitBtn2", QStringLiteral("Edit"))),
      DBGrid1(named(new QTableView, "DBGrid1")), lblJumlah(named(new QLabel, "lblJumlah")),
      lblTotal(named(new QLabel, "lblTotal")), m_setup(std::move(setup)), m_list(m_setup.book),
      m_model(new SqlGridModel(m_setup.columns, this))
{
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    cbKategori->setEditable(true);
    limitToColumn(cbKategori->lineEdit(), cashBookTable(m_setup.book), u"kategori");
    // The filter holds "Semua", the CashList value for any category, from the start.
    cbCari->addItem(QStringLiteral("Semua"));
    Enilai->setAlignment(Qt::AlignRight);

    // Regroups the typed amount after each user edit; the lone "0" of an empty form is left as it
    // is.
    connect(Enilai, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != u"0")
            mainState().FormatThousandsEdit(Enilai);
    });
    connect(Tgl1, &QDateEdit::dateChanged, this, &CashBookWindow::OpenList);
    connect(Tgl2, &QDateEdit::dateChanged, this, &CashBookWindow::OpenList);
    // An empty text opens no list; only a real choice reopens it.
    connect(cbCari, &QComboBox::currentTextChanged, this, [this](const QString &category) {
        if (!category.isEmpty())
            OpenList();
    });
    connect(eCari, &QLineEdit::textChanged, this, &CashBookWindow::OpenList);
    connect(BitBtn2, &QPushButton::clicked, this, &CashBookWindow::BitBtn2Click);
    connect(btnSimpan, &QPushButton::clicked, this, &CashBookWindow::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &CashBookWindow::btnHapusClick);
    connect(BitBtn3, &QPushButton::clicked, this, &CashBookWindow::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &CashBookWindow::BitBtn4Click);
}

// ownFields may not be empty: m_mainCaption takes the caption of its first entry.
void CashBookWindow::build(const QList<OwnField> &ownFields, QWidget *page)
{
    // Only the book in use hears Esc, also when another book sits in a tab beside it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &CashBookWindow::btnHapusClick);

    auto *entry = new QGroupBox(QStringLiteral("Olah Data"));
    auto *form = new QFormLayout;
    QList<QWidget *> order;
    m_mainCaption = ownFields.first().caption;
    for (const OwnField &own : ownFields) {
        form->addRow(own.caption, own.row ? own.row : own.field);
        order << own.field;
    }
    form->addRow(QStringLiteral("Kategori"), cbKategori);
    form->addRow(QStringLiteral("Nilai"), Enilai);
    form->addRow(QStringLiteral("Tanggal"), Tanggal);
    order << cbKategori << Enilai << Tanggal;
    auto *entryButtons = new QVBoxLayout;
    for (QPushButton *b : {btnSimpan, btnHapus, BitBtn3, BitBtn4}) {
        b->setAutoDefault(false);
        entryButtons->addWidget(b);
    }
    entryButtons->addStretch();
    auto *entryRow = new QHBoxLayout(entry);
    entryRow->addLayout(form, 1);
    entryRow->addLayout(entryButtons);

    auto *list = new QGroupBox(QStringLiteral("Tampil Data"));
    auto *listRow = new QHBoxLayout(list);
    listRow->addWidget(new QLabel(QStringLiteral("Periode")));
    listRow->addWidget(Tgl1);
    listRow->addWidget(new QLabel(QStringLiteral("s/d")));
    listRow->addWidget(Tgl2);
    listRow->addWidget(new QLabel(QStringLiteral("Kategori")));
    listRow->addWidget(cbCari);
    listRow->addWidget(new QLabel(m_setup.searchCaption));
    listRow->addWidget(eCari, 1);
    BitBtn2->setAutoDefault(false);
    listRow->addWidget(BitBtn2);

    // The grid is read-only with one whole row selectable; its current index is what selectedId,
    // Edit and delete go by.
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);
    useCompactRows(DBGrid1);

    auto *footer = new QHBoxLayout;
    footer->addWidget(lblJumlah);
    footer->addStretch();
    footer->addWidget(lblTotal);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(entry);
    layout->addWidget(list);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(footer);

    // Enter on the date saves, as the last field of the entry.
    (new EnterOrder(page, order))->onEnter(Tanggal, [this] { btnSimpanClick(); });
    OpenList();
}

// Grid and totals run as two statements under the same filters; a failure shows its message and
// leaves the count and total labels as they were.
void CashBookWindow::OpenList()
{
    m_list.setPeriod(mainState().CN1.dialect(), Tgl1->date(), Tgl2->date());
    m_list.setCategory(cbCari->currentText().isEmpty() ? QStringLiteral("Semua")
                                                       : cbCari->currentText());
    m_list.setSearch(eCari->text());
    try {
        Database &db = mainState().CN1;
        m_model->open(db, m_list.sql(), m_list.binds());
        QSqlQuery totals = db.exec(m_list.totalsSql(), m_list.totalsBinds());
        // The totals statement gives one row: the count in column 0 and the sum in column 1.
        totals.next();
        lblJumlah->setText(QStringLiteral("Jumlah Data = ") + totals.value(0).toString());
        lblTotal->setText(m_setup.totalLabel + Money::fromVariant(totals.value(1)).toDisplay(0));
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The last listed row becomes current, so Edit and delete have a target right after each
    // reopen; an empty list leaves no current row.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
}

// The id of the grid's current row, or 0 when there is none or it lies past the reopened model's
// rows; 0 is the "no row" value every caller checks.
qint64 CashBookWindow::selectedId() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rowCount())
        return 0;
    return m_model->value(current.row(), QStringLiteral("id")).toLongLong();
}

bool CashBookWindow::mayWrite() const
{
    if (mainState().CanEditCashBook)
        return true;
    dialogs().warning(QStringLiteral("Anda tidak berhak mengubah ") + m_setup.caption
                      + QStringLiteral("!"));
    return false;
}

// The selection is checked before the right, so with nothing selected no warning shows. When the
// row has gone since the list was read, the list is reopened instead of filling the form. Once
// loaded, editing() is true, the save reads "Update" and Hapus reads "Batal".
void CashBookWindow::BitBtn2Click()
{
    const qint64 id = selectedId();
    if (id == 0 || !mayWrite())
        return;
    std::optional<CashEntry> entry;
    try {
        entry = loadCashEntry(mainState().CN1, m_setup.book, id);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (!entry) {
        OpenList();
        return;
    }
    m_loadedId = id;
    showEntry(*entry);
    cbKategori->setCurrentText(entry->kategori);
    Enilai->setText(entry->nilai.toDisplay(0));
    Tanggal->setDate(entry->tanggal);
    btnSimpan->setText(QStringLiteral("Update"));
    btnHapus->setText(QStringLiteral("Batal"));
    focusField(firstField());
}

// Checks run before any write: required texts, then the amount, then the right and the
// confirmation. The amount is read from Enilai's digits only, so thousands separators never reach
// readNumber. m_loadedId 0 saves a new row; any other id changes that row.
void CashBookWindow::btnSimpanClick()
{
    const QString digits = mainState().DigitsOnly(Enilai->text());
    if (const auto refusal = incompleteData({{m_mainCaption, mainText().trimmed()},
                                             {QStringLiteral("Kategori"),
                                              cbKategori->currentText().trimmed()},
                                             {QStringLiteral("Nilai"), digits}})) {
        dialogs().warning(*refusal);
        return;
    }
    const NumberReading amount = readNumber(digits, {NumberForm::Plain});
    if (!amount.value) {
        dialogs().warning(numberRefusal(amount.problem, QStringLiteral("Nilai")));
        return;
    }
    if (!mayWrite() || !dialogs().confirm(saveQuestion()))
        return;
    CashEntry entry;
    entry.id = m_loadedId;
    readEntry(entry);
    entry.kategori = cbKategori->currentText();
    entry.nilai = *amount.value;
    entry.tanggal = Tanggal->date();
    // When the write does not succeed, the form keeps everything typed for another try; only a
    // successful save resets it and reopens the list.
    if (!runWrite(
            [&] { saveCashEntry(StockContext::forSave(mainState(), this), m_setup.book, entry); }))
        return;
    resetEntry();
    OpenList();
    focusField(firstField());
}

void CashBookWindow::btnHapusClick()
{
    // While a row is loaded this button reads "Batal" and only drops the edit; nothing is deleted.
    if (editing()) {
        resetEntry();
        return;
    }
    if (m_model->rowCount() == 0) {
        dialogs().warning(QStringLiteral("Data Kosong!"));
        return;
    }
    const qint64 id = selectedId();
    if (id == 0 || !mayWrite() || !dialogs().confirm(deleteQuestion(DBGrid1->currentIndex().row())))
        return;
    if (!runWrite([&] { deleteCashEntry(StockContext::of(mainState()), m_setup.book, id); }))
        return;
    OpenList();
}

// Back to a new row: id 0, own fields cleared through clearEntry, category items and text emptied,
// amount "0", today's date, and the "Simpan"/"Hapus" labels.
void CashBookWindow::resetEntry()
{
    m_loadedId = 0;
    clearEntry();
    cbKategori->clear();
    cbKategori->setCurrentText(QString());
    Enilai->setText(QStringLiteral("0"));
    Tanggal->setDate(Clock::today());
    btnSimpan->setText(QStringLiteral("Simpan"));
    btnHapus->setText(QStringLiteral("Hapus"));
}

// The shop name and both dates are copied into the lambda when the report is asked for, so the
// lambda needs no widget while it builds the data from the model's rows.
std::optional<ReportData> CashBookWindow::listData()
{
    return makeFromRowsBeside(this, *m_model,
                              [company = mainState().CompanyName, from = Tgl1->date(),
                               to = Tgl2->date()](const RowStore &rows, WorkProgress &progress) {
                                  ReportData data;
                                  data.addSource(QStringLiteral("frDBDataSet1"),
                                                 gridRows(rows, progress));
                                  data.setVariable(QStringLiteral("perusahaan"), company);
                                  data.setPeriod(from, to);
                                  return data;
                              });
}

// Preview and design take the same list data; when listData gives none, nothing opens.
void CashBookWindow::BitBtn3Click()
{
    if (const std::optional<ReportData> data = listData())
        Report::showPreview(m_setup.templateName, *data, this);
}

void CashBookWindow::BitBtn4Click()
{
    if (const std::optional<ReportData> data = listData())
        Report::design(m_setup.templateName, *data, this);
}
