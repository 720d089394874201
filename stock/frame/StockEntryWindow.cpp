/*
 * Provides the shared entry window of stock documents. The constructor builds the common widgets
 * and shortcuts, and a subclass then calls build with its grid model and totals row. Codes reach
 * AddItem through Enter in eKodebrg or through the picker; AddItem resolves the code, hands the
 * item to the subclass's addFound, then refreshes the totals and the delete button. BtnSimpanClick
 * checks, confirms and runs saveDocument inside runWrite, and afterSave then offers the note and
 * resets the window for the next document. Key filters on the code box and the grid move the focus
 * between them.
 */
#include "StockEntryWindow.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "ItemPicker.h"
#include "ItemRecord.h"
#include "LinesModel.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PrintError.h"
#include "Report.h"
#include "RunWrite.h"
#include "StockPosting.h"
#include "ulistbarang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>

namespace {

// Wraps one widget in a titled box for the top row.
QGroupBox *group(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

StockEntryWindow::StockEntryWindow(const Setup &setup, QWidget *parent)
    : QWidget(parent), eKodebrg(named(new QLineEdit, "eKodebrg")),
      BtnCari(named(new QToolButton, "BtnCari")),
      Tgl(named(new QDateTimeEdit(Clock::now()), setup.dateName)),
      GNobeli(named(new QGroupBox(QStringLiteral("Nomor Transaksi")), "GNobeli")),
      ENomor(named(new QLineEdit, setup.numberName)), DBGrid1(named(new QTableView, "DBGrid1")),
      BtnSimpan(button("BtnSimpan", QStringLiteral("&Simpan (F9)"))),
      BtnHapus(button("BtnHapus", setup.deleteCaption)),
      BtnKeluar(button("BtnKeluar", setup.closeCaption)),
      BitBtn1(button("BitBtn1", QStringLiteral("&Desain Faktur"))), m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setWindowFlag(Qt::Window);
    Tgl->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    Tgl->setCalendarPopup(true);
    ENomor->setReadOnly(true);
    BtnCari->setText(QStringLiteral("..."));
    // Deleting stays off until a line exists; enableDelete turns it on.
    BtnHapus->setEnabled(false);

    connect(eKodebrg, &QLineEdit::returnPressed, this, &StockEntryWindow::eKodebrgEnter);
    connect(BtnCari, &QToolButton::clicked, this, &StockEntryWindow::OpenPicker);
    connect(BtnSimpan, &QPushButton::clicked, this, &StockEntryWindow::BtnSimpanClick);
    connect(BtnHapus, &QPushButton::clicked, this, &StockEntryWindow::DeleteLine);
    connect(BtnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn1, &QPushButton::clicked, this, &StockEntryWindow::BitBtn1Click);
    // Setting a number, as openForEdit does, loads that document. resetDocument clears the field
    // with signals blocked, so this handler does not run then.
    connect(ENomor, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            loadDocument(text.toLongLong());
    });

    // The picker, delete and save keys each run the same slot as their buttons.
    const std::pair<int, void (StockEntryWindow::*)()> keys[] = {
        {setup.pickerKey, &StockEntryWindow::OpenPicker},
        {setup.deleteKey, &StockEntryWindow::DeleteLine},
        {Qt::Key_F9, &StockEntryWindow::BtnSimpanClick},
    };
    for (const auto &[key, handler] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, handler);
    // Selecting the old text lets the next scan replace it instead of appending to it.
    connect(new QShortcut(QKeySequence(setup.codeKey), this), &QShortcut::activated, eKodebrg,
            [this] {
                eKodebrg->setFocus();
                eKodebrg->selectAll();
            });
    connect(new QShortcut(QKeySequence(setup.closeKey), this), &QShortcut::activated, this,
            &QWidget::close);
}

StockEntryWindow::~StockEntryWindow()
{
    dropCellEditor(DBGrid1);
}

// Must be called once from the subclass constructor. lineCount, focusCell and the key filters
// depend on the grid's model and filters set here.
void StockEntryWindow::build(QAbstractItemModel *model, QHBoxLayout *totals)
{
    auto *codeBox = new QWidget;
    auto *codeRow = new QHBoxLayout(codeBox);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->addWidget(new QLabel(QStringLiteral("Kode Barang")));
    codeRow->addWidget(eKodebrg, 1);
    codeRow->addWidget(BtnCari);
    codeRow->addWidget(new QLabel(QKeySequence(m_setup.pickerKey).toString()));
    auto *numberRow = new QHBoxLayout(GNobeli);
    numberRow->addWidget(ENomor);
    // The number group stays hidden until openForEdit shows it; BtnSimpanClick reads its
    // visibility to tell a new document from an edited one.
    GNobeli->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(group(m_setup.codeGroup, codeBox), 3);
    top->addWidget(group(m_setup.dateGroup, Tgl), 1);
    top->addWidget(GNobeli, 1);

    DBGrid1->setModel(model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key press on a cell starts editing, so a quantity can be typed directly after the cursor
    // lands on it.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    eKodebrg->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    for (const QString &hint : m_setup.hints)
        buttons->addWidget(new QLabel(hint));
    buttons->addStretch();
    for (QPushButton *b : {BtnSimpan, BtnHapus, BtnKeluar, BitBtn1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    // The size is the one used once the window is no longer maximized.
    resize(1200, 640);
    setWindowState(Qt::WindowMaximized);
}

int StockEntryWindow::lineCount() const
{
    // Reads the model given to build, so the count is only available after build.
    return DBGrid1->model()->rowCount();
}

void StockEntryWindow::focusCell(int row, int column)
{
    // The column is a view column, where column 0 holds the row numbers.
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, column));
}

void StockEntryWindow::AddItem(const QString &quantity)
{
    const QString code = eKodebrg->text().trimmed();
    std::optional<ItemRecord> item;
    try {
        // A database failure is shown, and the code box keeps its text.
        item = resolveItemCode(mainState().CN1, code);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // An unknown code leaves the code box as typed and adds nothing.
    if (!item) {
        codeNotFound(code);
        return;
    }
    scanned(code);
    eKodebrg->setText(item->kodebrg);
    addFound(*item, quantity);
    // These also run when addFound refused the item; with no change to the lines, they show the
    // same state as before.
    enableDelete();
    refreshTotals();
    eKodebrg->clear();
    // Subclasses choose where the next keystroke goes: the new line's cell or the code box for the
    // next scan.
    if (focusQuantity())
        DBGrid1->setFocus();
    else
        eKodebrg->setFocus();
}

void StockEntryWindow::codeNotFound(const QString &code)
{
    dialogs().warning(QStringLiteral("Kode Barang : ") + code
                      + QStringLiteral(" tidak ditemukan!"));
}

void StockEntryWindow::eKodebrgEnter()
{
    if (eKodebrg->text().trimmed().isEmpty())
        OpenPicker();
    else
        AddItem(entryQuantity());
}

void StockEntryWindow::OpenPicker()
{
    // The picker is modal. Several checked codes each go through AddItem with their own quantity;
    // otherwise a single chosen code uses the default quantity.
    TFListBarang picker(this);
    picker.exec();
    if (!picker.CheckedCodes.isEmpty()) {
        for (const PickedLine &line : pickedLines(picker.CheckedCodes, {})) {
            eKodebrg->setText(line.code);
            AddItem(line.quantity);
        }
    } else if (!picker.ItemCode.isEmpty()) {
        eKodebrg->setText(picker.ItemCode);
        AddItem(entryQuantity());
    }
}

void StockEntryWindow::DeleteLine()
{
    if (lineCount() == 0 || m_setup.deleteKey == 0)
        return;
    // Without a current cell, the last line is taken; with 3 lines that is row 2.
    const int row =
        DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : lineCount() - 1;
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Barang : ") + lineName(row)
                           + QStringLiteral("?")))
        return;
    removeLine(row);
    refreshTotals();
    enableDelete();
}

void StockEntryWindow::BtnSimpanClick()
{
    // A cell still being typed in is taken before the save.
    if (QWidget *focus = QApplication::focusWidget(); focus && DBGrid1->isAncestorOf(focus))
        eKodebrg->setFocus();
    // Subclass checks run first, then the empty check, and the confirmation is asked last.
    if (!readyToSave())
        return;
    if (lineCount() == 0) {
        dialogs().warning(m_setup.emptyMessage);
        return;
    }
    if (!dialogs().confirm(m_setup.saveQuestion))
        return;
    qint64 number = 0;
    // 0 marks a new document; a number is passed only while the number group is shown, after
    // openForEdit.
    const qint64 edited = GNobeli->isHidden() ? 0 : ENomor->text().toLongLong();
    // On a refusal or database error, the lines stay in place for another try, and neither the
    // note nor the reset happens.
    if (!runWrite([&] { number = saveDocument(edited); }))
        return;
    afterSave(number);
}

void StockEntryWindow::afterSave(qint64 number)
{
    // The window is reset whether or not the note is printed.
    if (dialogs().confirm(m_setup.printQuestion))
        printNote(number);
    resetDocument();
}

void StockEntryWindow::printNote(qint64 number)
{
    MainState &state = mainState();
    try {
        // A printer kind other than these three prints nothing.
        if (state.PrinterKind == QStringLiteral("Inkjet")) {
            Report::showPreview(m_setup.templateName, reportData(number), this);
        } else if (state.PrinterKind == QStringLiteral("Dot Matrix")) {
            QStringList lines = noteLines(number);
            // Five blank lines follow the note; a 20-line note is sent as 25 lines, each ending in
            // a newline.
            for (int i = 0; i < 5; ++i)
                lines << QStringLiteral(" ");
            state.PrintRaw(lines.join(u'\n') + u'\n');
        } else if (state.PrinterKind == QStringLiteral("Thermal")) {
            state.PrintLines(noteLines(number));
        }
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

void StockEntryWindow::BitBtn1Click()
{
    // Number 0 asks the document for sample data for the template designer.
    Report::design(m_setup.templateName, reportData(0), this);
}

ReportData StockEntryWindow::withShop(ReportData data) const
{
    const MainState &state = mainState();
    data.setVariable(QStringLiteral("perusahaan"), state.CompanyName);
    data.setVariable(QStringLiteral("info1"), state.ReceiptInfo1);
    data.setVariable(QStringLiteral("info2"), state.ReceiptInfo2);
    return data;
}

QLineEdit *StockEntryWindow::totalEdit(const char *name)
{
    QLineEdit *edit = named(new QLineEdit(QStringLiteral("0")), name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

void StockEntryWindow::resetDocument()
{
    Tgl->setDateTime(Clock::now());
    GNobeli->hide();
    {
        // The blocker keeps the ENomor textChanged handler from running while the field is
        // cleared.
        const QSignalBlocker quiet(ENomor);
        ENomor->clear();
    }
    clearDocument();
    refreshTotals();
    BtnHapus->setEnabled(false);
    eKodebrg->setFocus();
}

void StockEntryWindow::openForEdit(qint64 number)
{
    // setText fires the textChanged handler, so loadDocument runs before enableDelete checks the
    // loaded lines.
    ENomor->setText(QString::number(number));
    GNobeli->show();
    enableDelete();
}

void StockEntryWindow::enableDelete()
{
    // Both conditions must hold: deleting enabled in Setup, and at least one line.
    BtnHapus->setEnabled(m_setup.deleteKey != 0 && lineCount() > 0);
}

void StockEntryWindow::showEvent(QShowEvent *event)
{
    // The date's editability is read from the shared state each time the window is shown.
    Tgl->setEnabled(mainState().OptEditTransactionDate);
    QWidget::showEvent(event);
}

void StockEntryWindow::closeEvent(QCloseEvent *event)
{
    // An empty window closes without asking.
    if (lineCount() > 0 && !dialogs().confirm(QStringLiteral("Yakin Keluar ?"))) {
        event->ignore();
        return;
    }
    event->accept();
}

bool StockEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Down or keypad plus in the code box moves to the grid, but only when there are lines to move
    // to.
    if (watched == eKodebrg && lineCount() > 0
        && (key->key() == Qt::Key_Down
            || (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::KeypadModifier)))) {
        DBGrid1->setFocus();
        return true;
    }
    // Enter in the grid is consumed, and afterCellEditor is given the move back to the code box.
    if (watched == DBGrid1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        afterCellEditor(DBGrid1, [this] { eKodebrg->setFocus(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<Money> StockEntryWindow::foundQuantity(const QString &quantity)
{
    try {
        // Empty text gives 1, and 0 or a negative number is refused; "0" shows a warning and
        // yields nothing.
        return cellNumber(quantity, QStringLiteral("Jumlah"), 1, AtLeast::AboveZero);
    } catch (const CellRefused &refused) {
        dialogs().warning(refused.message);
        return std::nullopt;
    }
}
