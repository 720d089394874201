/*
 * Runs the payroll window: a position chosen in the combo fills the grid with that position's
 * employees at salary 0, each salary is typed in the salary column while the total below follows
 * every key, and Simpan saves the lines as one run. The grid shows a LinesModel of PayrollLine
 * whose salary column is edited through SalaryDelegate; the model's dataChanged and the delegate's
 * typing signal both recompute the total, and its entered signal moves on to the next salary.
 * Deleting a line, saving and closing first take a salary still open in the editor. A run opened
 * from the browser keeps its number in m_loaded, which the save passes on, and minimising or
 * restoring the window also shows or hides the main window.
 */
#include "upenggajian.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "RunWrite.h"
#include "SalaryDelegate.h"
#include "StockPosting.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QShortcut>

namespace {

// Must stay in step with payrollColumns: the delegate, the column width and editSalary all use
// this index.
constexpr int SalaryColumn = 4; // after "No.", code, name and position
// Salaries are typed and shown without decimals, matching the 0 decimals of the total in
// RecalcTotal.
constexpr int SalaryDecimals = 0;

// Only the salary column gets a setter; the other three just show the employee fields.
QList<LineColumn<PayrollLine>> payrollColumns()
{
    using L = PayrollLine;
    return {
        {QStringLiteral("Kode Pegawai"), [](const L &l) { return l.kodepegawai; }},
        {QStringLiteral("Nama Pegawai"), [](const L &l) { return l.namapegawai; }},
        {QStringLiteral("Jabatan"), [](const L &l) { return l.jabatan; }},
        LineColumn<L>::number(
            QStringLiteral("Gaji"), SalaryDecimals, [](const L &l) { return l.gaji; },
            [](L &l, const QString &t) {
                // A negative amount is dropped and the line keeps its salary, e.g. typing -500
                // over 3000 leaves 3000.
                const Money typed = typedMoney(t, l.gaji);
                if (!typed.isNegative())
                    l.gaji = typed;
            }),
    };
}

// The main window, where the running program has one.
QWidget *mainWindow()
{
    // Null when the main state is not a widget; both callers check for null before showing or
    // hiding it.
    return dynamic_cast<QWidget *>(&mainState());
}

} // namespace

TFPenggajian::TFPenggajian(QWidget *parent)
    : QWidget(parent), cbJabatan(named(new RefreshingComboBox([] {
                                           // The combo rebuilds its items through this loader:
                                           // "Semua" first, then the positions; on a database
                                           // error the message is shown and "Semua" alone remains,
                                           // so every employee can still be listed.
                                           QStringList items{QStringLiteral("Semua")};
                                           try {
                                               items << employeePositions(mainState().CN1);
                                           } catch (const DbError &e) {
                                               dialogs().error(e.message());
                                           }
                                           return items;
                                       }),
                                       "cbJabatan")),
      GNobeli(named(new QGroupBox(QStringLiteral("No. Transaksi")), "GNobeli")),
      eNoTrx(named(new QLineEdit, "eNoTrx")),
      Tanggal(named(new QDateEdit(Clock::today()), "Tanggal")),
      DBGrid1(named(new QTableView, "DBGrid1")),
      ETGaji(named(new QLineEdit(QStringLiteral("0")), "ETGaji")),
      BtnHapus(button("BtnHapus", QStringLiteral("&Hapus Baris (F8)"))),
      BtnSimpan(button("BtnSimpan", QStringLiteral("&Simpan (F9)"))),
      BtnKeluar(button("BtnKeluar", QStringLiteral("&Keluar (F10)"))),
      m_model(payrollColumns(), this), m_salaries(new SalaryDelegate(this))
{
    setObjectName(QStringLiteral("FPenggajian"));
    setWindowTitle(QStringLiteral("Penggajian Pegawai"));
    setWindowFlag(Qt::Window);
    // The number comes only from a loaded run and the total only from RecalcTotal, so neither is
    // typed.
    eNoTrx->setReadOnly(true);
    ETGaji->setReadOnly(true);
    ETGaji->setAlignment(Qt::AlignRight);
    Tanggal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Tanggal->setCalendarPopup(true);

    DBGrid1->setModel(&m_model);
    // Only the salary column gets the delegate, so only there is typing reported and Enter taken
    // over.
    DBGrid1->setItemDelegateForColumn(SalaryColumn, m_salaries);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key starts editing, so typing digits on a salary cell opens the editor with them.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 50);
    DBGrid1->setColumnWidth(1, 120);
    DBGrid1->setColumnWidth(2, 260);
    DBGrid1->setColumnWidth(3, 160);
    DBGrid1->setColumnWidth(SalaryColumn, 140);
    useCompactRows(DBGrid1);

    auto *position = new QGroupBox(QStringLiteral("Pilih Jabatan"));
    auto *positionRow = new QHBoxLayout(position);
    positionRow->addWidget(new QLabel(QStringLiteral("Jabatan")));
    positionRow->addWidget(cbJabatan, 1);
    auto *numberRow = new QHBoxLayout(GNobeli);
    numberRow->addWidget(eNoTrx);
    // The number box is shown only while a loaded run is open: openForEdit shows it and resetRun
    // hides it.
    GNobeli->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal Penggajian")));
    top->addWidget(Tanggal);
    top->addWidget(position, 1);
    top->addWidget(GNobeli);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Nilai")));
    bottom->addWidget(ETGaji);
    bottom->addStretch();
    for (QPushButton *b : {BtnHapus, BtnSimpan, BtnKeluar}) {
        // Keeps the buttons from becoming defaults that Return would press while salaries are
        // typed.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(1000, 600);
    setWindowState(Qt::WindowMaximized);

    connect(cbJabatan, &QComboBox::textActivated, this, &TFPenggajian::cbJabatanSelect);
    connect(BtnHapus, &QPushButton::clicked, this, &TFPenggajian::DeleteLine);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFPenggajian::BtnSimpanClick);
    connect(BtnKeluar, &QPushButton::clicked, this, &QWidget::close);
    // Both a changed line and each key in the open editor recompute the total, so it never lags
    // the screen.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &TFPenggajian::RecalcTotal);
    connect(m_salaries, &SalaryDelegate::typing, this, &TFPenggajian::RecalcTotal);
    // Enter in the salary editor has already taken the salary when the row arrives here.
    connect(m_salaries, &SalaryDelegate::entered, this, &TFPenggajian::nextSalary);
    const std::pair<int, void (TFPenggajian::*)()> keys[] = {
        {Qt::Key_F8, &TFPenggajian::DeleteLine},
        {Qt::Key_F9, &TFPenggajian::BtnSimpanClick},
    };
    // F8 and F9 run the same handlers as their buttons; F10 closes like Keluar, through
    // closeEvent.
    for (const auto &[key, handler] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, handler);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &QWidget::close);

    (new EnterOrder(this, {Tanggal, cbJabatan}))->onEnter(cbJabatan, [this] {
        // Enter on the combo with nothing chosen lists every employee, as "Semua" does.
        cbJabatanSelect(cbJabatan->currentText().isEmpty() ? QStringLiteral("Semua")
                                                           : cbJabatan->currentText());
    });
}

void TFPenggajian::cbJabatanSelect(const QString &position)
{
    QList<PayrollLine> lines;
    try {
        lines = employeesOf(mainState().CN1, position);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The new list replaces every line on screen, typed salaries included; m_loaded is left as it
    // is.
    m_model.reset(lines);
    RecalcTotal();
    // With at least one line, focus goes to the grid and the first salary opens for typing.
    if (lineCount() > 0) {
        DBGrid1->setFocus();
        editSalary(0);
    }
}

void TFPenggajian::openForEdit(qint64 number)
{
    PayrollRun run;
    try {
        run = loadPayroll(mainState().CN1, number);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // loadPayroll gives number 0 when no run has that number, so the window stays as it was.
    if (run.number == 0) {
        dialogs().warning(QStringLiteral("Data Penggajian Nomor Transaksi ")
                          + QString::number(number) + QStringLiteral(" tidak ditemukan!"));
        return;
    }
    // From here on a save rewrites this run under its number instead of taking a new one.
    m_loaded = run.number;
    eNoTrx->setText(QString::number(run.number));
    GNobeli->show();
    Tanggal->setDate(run.date);
    m_model.reset(run.lines);
    RecalcTotal();
}

Money TFPenggajian::TotalSalary() const
{
    // typingRow is -1 with no editor open; any row outside the lines counts only the stored
    // salaries.
    const int row = m_salaries->typingRow();
    if (row < 0 || row >= lineCount())
        return currentRun().total();
    // The open line counts with its typed amount, a negative one with its stored salary as the
    // setter would keep it; e.g. salaries 1000, 2000, 3000 with "2500" typed on row 1 give 6500
    // before Enter.
    const Money typed = typedMoney(m_salaries->typedText(), m_model.lines().at(row).gaji);
    return currentRun().totalTyping(row, typed.isNegative() ? m_model.lines().at(row).gaji : typed);
}

void TFPenggajian::RecalcTotal()
{
    ETGaji->setText(TotalSalary().toDisplay(0));
}

void TFPenggajian::takeTypedSalary()
{
    // Commits the typed text through the model's setter and closes the editor; does nothing when
    // none is open.
    m_salaries->take();
}

void TFPenggajian::nextSalary(int row)
{
    // Past the last line, focus moves to Simpan instead of wrapping to the first salary.
    if (row + 1 < lineCount())
        editSalary(row + 1);
    else
        BtnSimpan->setFocus();
}

void TFPenggajian::editSalary(int row)
{
    openForTyping(DBGrid1, m_model.index(row, SalaryColumn));
}

void TFPenggajian::DeleteLine()
{
    // Taken first, so a salary being typed is written before the current row is read or removed.
    takeTypedSalary();
    const QModelIndex current = DBGrid1->currentIndex();
    // Nothing happens without a current cell on one of the lines.
    if (!current.isValid() || current.row() >= lineCount())
        return;
    const PayrollLine &line = m_model.lines().at(current.row());
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Pegawai : ") + line.namapegawai
                           + QStringLiteral("?")))
        return;
    m_model.remove(current.row());
    RecalcTotal();
}

PayrollRun TFPenggajian::currentRun() const
{
    // m_loaded is 0 for a new run, so the save takes the next number; otherwise the loaded run is
    // rewritten.
    return {m_loaded, Tanggal->date(), m_model.lines()};
}

void TFPenggajian::BtnSimpanClick()
{
    // A salary still being typed belongs to the run.
    takeTypedSalary();
    // Checked after the take, so an empty list is refused before any question is asked.
    if (lineCount() == 0) {
        dialogs().warning(QStringLiteral("Daftar Penggajian kosong!"));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin Simpan Penggajian?")))
        return;
    // When runWrite reports failure the lines stay on screen for another try; only a successful
    // save clears the window.
    if (!runWrite([&] { savePayroll(StockContext::forSave(mainState(), this), currentRun()); }))
        return;
    resetRun();
}

void TFPenggajian::resetRun()
{
    // Back to a new, empty run dated today, with focus on the position for the next one.
    m_model.reset();
    m_loaded = 0;
    eNoTrx->clear();
    GNobeli->hide();
    Tanggal->setDate(Clock::today());
    RecalcTotal();
    cbJabatan->setFocus();
}

void TFPenggajian::closeEvent(QCloseEvent *event)
{
    takeTypedSalary();
    // Leaving with lines on screen asks first; declining keeps the window open and its lines.
    if (lineCount() > 0 && !dialogs().confirm(QStringLiteral("Yakin Keluar ?"))) {
        event->ignore();
        return;
    }
    // However this window was minimised and restored, the main window comes back.
    if (QWidget *main = mainWindow(); main && m_hidMain)
        main->show();
    // Cleared so a later restore of the main window is not undone by stale state.
    m_hidMain = false;
    event->accept();
}

void TFPenggajian::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        QWidget *main = mainWindow();
        // Minimising this window brings the main window back; restoring it from minimised hides
        // the main window again and sets m_hidMain, so closing shows it.
        if (main && isMinimized()) {
            main->show();
            m_hidMain = false;
        } else if (main && change->oldState().testFlag(Qt::WindowMinimized)) {
            // Restored from the task bar: this window stands alone, as it did before.
            main->hide();
            m_hidMain = true;
        }
    }
    QWidget::changeEvent(event);
}
