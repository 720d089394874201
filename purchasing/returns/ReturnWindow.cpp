/*
 * One window serves both return kinds. Setup supplies its captions, widget names and questions,
 * and the kind's own steps come through load, save, readNote, questionsBeforeSave, refreshTotals
 * and clearFooter. The constructor makes no widgets, so build must run before anything else. Enter
 * on the number loads that document's lines into a LinesModel grid, where Enter then walks the
 * Direturn cells and every cell change recomputes the totals. Saving runs the checks and
 * questions, saves against m_loaded, offers the note and clears the window. m_loaded is the only
 * number a return is ever saved against.
 */
#include "ReturnWindow.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PrintError.h"
#include "Report.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit *readOnly(const QString &name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    return edit;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

LineColumn<ReturnLine> returnedColumn()
{
    using L = ReturnLine;
    // The cell shows direturn with ReturnQuantityDecimals. Typed text is parsed by cellNumber and
    // capped at the line's jumlah, e.g. 7 typed with 5 left stores 5.
    return LineColumn<L>::number(
        u"Direturn"_qs, ReturnQuantityDecimals, [](const L &l) { return l.direturn; },
        [](L &l, const QString &text) {
            l.direturn = std::min(cellNumber(text, u"Direturn"_qs, 1), l.jumlah);
        });
}

ReturnWindow::ReturnWindow(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
}

ReturnWindow::~ReturnWindow()
{
    dropCellEditor(DBGrid1);
}

void ReturnWindow::build(QList<LineColumn<ReturnLine>> columns)
{
    // The model is parented to the window. The grid starts editing on any key, a double click or
    // the edit key.
    m_model = new LinesModel<ReturnLine>(std::move(columns), this);
    DBGrid1 = named(new QTableView, "DBGrid1");
    DBGrid1->setModel(m_model);
    DBGrid1->verticalHeader()->hide();
    keepRowsInView(DBGrid1, 8);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header());
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(footer());
    // Any model change, including a Direturn edit, recomputes the footer and total.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { refreshTotals(); });

    // Shortcuts are window-wide, so F9 saves and F10 closes even while the grid or another child
    // has focus.
    const auto key = [this](int k, void (ReturnWindow::*action)()) {
        auto *shortcut = new QShortcut(QKeySequence(k), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(Qt::Key_F9, &ReturnWindow::BtnSimpanClick);
    key(Qt::Key_F10, &ReturnWindow::BtnKeluarClick);
    connect(BtnSimpan, &QPushButton::clicked, this, &ReturnWindow::BtnSimpanClick);
    connect(BitBtn1, &QPushButton::clicked, this, &ReturnWindow::BitBtn1Click);
    connect(BtnKeluar, &QPushButton::clicked, this, &ReturnWindow::BtnKeluarClick);
    connect(cbTipeBayar, &QComboBox::activated, this, &ReturnWindow::cbTipeBayarSelect);
    // Enter in these two widgets is handled by eventFilter.
    ENomor->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    TglReturn->setEnabled(mainState().OptEditTransactionDate);
    ENomor->setFocus();
    setWindowState(Qt::WindowMaximized);
}

QWidget *ReturnWindow::header()
{
    auto *panel = new QWidget;
    auto *g = new QGridLayout(panel);
    ENomor = named(new QLineEdit, m_setup.numberName);
    EPartnerCode = readOnly(m_setup.partnerCodeName);
    EPartnerName = readOnly(m_setup.partnerNameName);
    cbTipeBayar = named(new QComboBox, "cbTipeBayar");
    cbTipeBayar->addItems({u"Lunas"_qs, u"Tempo"_qs});
    TglTempo = named(new QDateEdit(Clock::now().date()), "TglTempo");
    TglTempo->setEnabled(false);
    TglDokumen = named(new QDateEdit(Clock::now().date()), m_setup.documentDateName);
    TglDokumen->setEnabled(false);
    TglReturn = named(new QDateTimeEdit(Clock::now()), "TglReturn");
    LblTotal = named(new QLabel(u"Total Rp 0"_qs), "LblTotal");
    QFont big = LblTotal->font();
    big.setPointSize(24);
    big.setBold(true);
    LblTotal->setFont(big);
    const QList<std::pair<QString, QWidget *>> left{{m_setup.numberCaption, ENomor},
                                                    {m_setup.partnerCodeCaption, EPartnerCode},
                                                    {m_setup.partnerNameCaption, EPartnerName}};
    const QList<std::pair<QString, QWidget *>> middle{{u"Tipe Bayar"_qs, cbTipeBayar},
                                                      {u"Tgl Tempo"_qs, TglTempo},
                                                      {m_setup.documentDateCaption, TglDokumen},
                                                      {u"Tanggal Return"_qs, TglReturn}};
    // Wide enough for what they hold however wide the total grows.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (QLineEdit *edit : {ENomor, EPartnerCode})
        edit->setMinimumWidth(16 * digit);
    EPartnerName->setMinimumWidth(30 * digit);
    for (int r = 0; r < left.size(); ++r) {
        g->addWidget(new QLabel(left[r].first), r, 0);
        g->addWidget(left[r].second, r, 1);
    }
    for (int r = 0; r < middle.size(); ++r) {
        g->addWidget(new QLabel(middle[r].first), r, 2);
        g->addWidget(middle[r].second, r, 3);
    }
    g->addWidget(LblTotal, 0, 4, 4, 1, Qt::AlignRight | Qt::AlignVCenter);
    return panel;
}

QWidget *ReturnWindow::footer()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    m_footer = new QGridLayout;
    row->addLayout(m_footer, 1);
    eBayar = footerEdit("eBayar", u"Bayar"_qs);
    ESisa = footerEdit("ESisa", u"Sisa"_qs);
    ETR = footerEdit("ETR", u"Total Return"_qs);
    auto *buttons = new QVBoxLayout;
    BtnSimpan = plainButton("BtnSimpan", u"&Simpan (F9)"_qs, this);
    BitBtn1 = plainButton("BitBtn1", u"&Desain Faktur"_qs, this);
    BtnKeluar = plainButton("BtnKeluar", u"&Keluar (F10)"_qs, this);
    for (QPushButton *b : {BtnSimpan, BitBtn1, BtnKeluar})
        buttons->addWidget(b);
    row->addLayout(buttons);
    return panel;
}

QLineEdit *ReturnWindow::footerEdit(const char *name, const QString &caption, bool editable)
{
    auto *edit = named(new QLineEdit(u"0"_qs), name);
    edit->setReadOnly(!editable);
    edit->setAlignment(Qt::AlignRight);
    // Fields fill a three-row grid column by column, each taking a label column and an edit
    // column. Place 0 goes to row 0, columns 0 and 1; place 3 to row 0, columns 2 and 3. The order
    // of calls decides the place, so eBayar, ESisa and ETR take rows 0 to 2 of the first pair.
    const int place = m_footerFields++;
    m_footer->addWidget(new QLabel(caption), place % 3, (place / 3) * 2);
    m_footer->addWidget(edit, place % 3, (place / 3) * 2 + 1);
    return edit;
}

void ReturnWindow::setBalance(Money balance, Money returned)
{
    // m_balance is kept for cbTipeBayarSelect. A negative balance selects Tempo (index 1), and
    // zero or positive selects Lunas (index 0).
    m_balance = balance;
    ESisa->setText(balance.isZero() ? u"0"_qs : balance.toDisplay());
    ETR->setText(returned.toDisplay());
    LblTotal->setText(u"Total Rp "_qs + returned.toDisplay());
    cbTipeBayar->setCurrentIndex(balance.isNegative() ? 1 : 0);
}

void ReturnWindow::showDocument(const DocumentForReturn &document)
{
    EPartnerCode->setText(document.partnerCode);
    EPartnerName->setText(document.partnerName);
    // Only the exact text "Tempo" counts as credit. Otherwise, or with an invalid due date,
    // TglTempo keeps its previous date.
    const bool credit = document.tipebayar == u"Tempo";
    cbTipeBayar->setCurrentIndex(credit ? 1 : 0);
    TglDokumen->setDate(document.date);
    if (credit && document.jatuhtempo.isValid())
        TglTempo->setDate(document.jatuhtempo);
    eBayar->setText(document.nilaibayar.toDisplay());
}

void ReturnWindow::LoadDocument()
{
    const QString text = ENomor->text().trimmed();
    if (text.isEmpty())
        return;
    // Only a plain number can name a document.
    static const QRegularExpression digits(u"^[0-9]{1,18}$"_qs);
    std::optional<QList<ReturnLine>> loaded;
    bool failed = false;
    try {
        // Text other than 1 to 18 digits is treated as not found without a query; 18 digits always
        // fit in a qint64.
        if (digits.match(text).hasMatch())
            loaded = load(text.toLongLong());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        failed = true;
    }
    if (!loaded) {
        // The earlier document's lines would be saved against the number now shown.
        resetForNext();
        EPartnerCode->clear();
        EPartnerName->clear();
        if (!failed)
            dialogs().information(m_setup.notFound);
        return;
    }
    // m_loaded is set only after a successful load, from the same trimmed text that was looked up.
    m_loaded = text.toLongLong();
    m_model->reset(*loaded);
    refreshTotals();
    if (m_model->rowCount() > 0) {
        DBGrid1->setFocus();
        editQuantity(0);
    }
}

void ReturnWindow::editQuantity(int row)
{
    // The quantity column is found by its caption Direturn, wherever the kind's column list places
    // it.
    openForTyping(DBGrid1, m_model->index(row, m_model->columnOf(u"Direturn"_qs)));
}

void ReturnWindow::cbTipeBayarSelect()
{
    // A choice that contradicts the balance is turned back: Lunas with a negative balance becomes
    // Tempo, and Tempo with a positive one becomes Lunas. A zero balance allows either.
    if (cbTipeBayar->currentIndex() == 0 && m_balance.isNegative()) {
        dialogs().information(u"Nilai Bayar kurang dari Total Nilai (Belum Lunas)!"_qs);
        cbTipeBayar->setCurrentIndex(1);
    } else if (cbTipeBayar->currentIndex() == 1 && m_balance > Money(0)) {
        dialogs().information(u"Nilai Bayar Sudah Lunas!"_qs);
        cbTipeBayar->setCurrentIndex(0);
    }
}

void ReturnWindow::BtnSimpanClick()
{
    // Each check stops the save with a message, in this order: a partner shown, a document loaded
    // with lines, returnRefusal passing, every kind question confirmed, then the save question.
    if (EPartnerCode->text().trimmed().isEmpty()) {
        dialogs().information(u"ID Member belum dipilih!"_qs);
        return;
    }
    if (!m_loaded || m_model->rowCount() == 0) {
        dialogs().information(u"Daftar Barang yang dibeli masih kosong!"_qs);
        return;
    }
    if (const auto refusal = returnRefusal(m_model->lines())) {
        dialogs().information(*refusal);
        return;
    }
    for (const QString &question : questionsBeforeSave())
        if (!dialogs().confirm(question))
            return;
    if (!dialogs().confirm(m_setup.saveQuestion))
        return;
    qint64 noreturn = 0;
    try {
        // Saves against m_loaded, the number whose lines fill the grid, not whatever ENomor holds
        // now.
        noreturn = save(*m_loaded);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The return is stored: whatever the note does, the window starts the next one.
    offerNote(noreturn);
    resetForNext();
}

void ReturnWindow::offerNote(qint64 noreturn)
{
    // Reading or printing failures are only reported; the saved return is not touched.
    if (!dialogs().confirm(m_setup.printQuestion))
        return;
    try {
        printReturnNote(readNote(noreturn), this);
    } catch (const PurchaseError &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

void ReturnWindow::resetForNext()
{
    // Clearing m_loaded means the next save needs a fresh load. ENomor keeps its text, selected so
    // the next number overwrites it.
    m_model->reset();
    m_loaded.reset();
    clearFooter();
    for (QLineEdit *edit : {eBayar, ESisa, ETR})
        edit->setText(u"0"_qs);
    LblTotal->setText(u"Total Rp 0"_qs);
    m_balance = Money();
    ENomor->setFocus();
    ENomor->selectAll();
}

void ReturnWindow::BitBtn1Click()
{
    // An empty sample note of the kind matching the template name supplies the sources and columns
    // the designer needs, without a saved return.
    ReturnNote sample;
    sample.sale = m_setup.templateName == u"FakturReturnJual";
    Report::design(m_setup.templateName, returnNoteData(sample, stationNoteHeader()), this);
}

void ReturnWindow::BtnKeluarClick()
{
    close();
}

void ReturnWindow::closeEvent(QCloseEvent *event)
{
    // The exit question is asked only while the grid holds lines.
    if (m_model->rowCount() > 0 && !dialogs().confirm(u"Yakin Keluar ?"_qs)) {
        event->ignore();
        return;
    }
    event->accept();
}

bool ReturnWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter presses are taken here; every other event goes to the base filter.
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent *>(event)->key()))
        return QWidget::eventFilter(watched, event);
    if (watched == ENomor) {
        LoadDocument();
        return true;
    }
    if (watched == DBGrid1) {
        // Enter walks down the quantities; after the last row the number takes over.
        afterCellEditor(DBGrid1, [this] {
            const int next = DBGrid1->currentIndex().row() + 1;
            if (next < m_model->rowCount()) {
                editQuantity(next);
            } else {
                ENomor->setFocus();
                ENomor->selectAll();
            }
        });
        // The Enter is consumed, so the grid does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
