/*
 * Builds and runs a sales-transaction window: a member panel, mode and entry boxes, a cart table
 * with a toggled serial list beside a collapsible side panel, and rows of totals and commands.
 * Codes that are typed or picked go through AddItemByCode into scanCode on m_cart. Every change to
 * the cart, the member or an amount edit ends in RecalcTotals, which recomputes the current line,
 * computes totals from all lines plus totalsInput, and repaints through showCart. Keys reach one
 * event filter, installed on the line edits that exist when wireKeys runs and on the table and
 * serial list, and enterIn decides where Enter sends focus. m_member, with a typed point multiple
 * kept across reloads of the same member, feeds pricing and points, and m_showing stops the
 * table's change signal from treating repaint writes as user edits.
 */
#include "upenjualan.h"

#include "Clock.h"
#include "ColumnLimit.h"
#include "DialogService.h"
#include "EntryKeys.h"
#include "GridRows.h"
#include "ItemPicker.h"
#include "MainState.h"
#include "MemberRecord.h"
#include "MessagePanel.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "SaleLineText.h"
#include "SalePricing.h"
#include "SaleScan.h"
#include "ulistbarang.h"
#include "ulistmember.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Turns an edit into a right-aligned, read-only display that starts at "0". It returns the same
// pointer, so it can wrap an expression in the constructor's initializer list.
QLineEdit *shown(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(u"0"_qs);
    return edit;
}

// Selecting the text after focusing means the next keystroke replaces the old value instead of
// appending to it.
void focusAndSelect(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}

// An amount as the edit shows it, "#,##0"; 0 when it holds no digit.
Money digitsOf(const QString &text)
{
    // A failed parse gives the default Money instead of an error, so totals keep computing while
    // an amount edit is half typed.
    return Money::parse(mainState().DigitsOnly(text)).value_or(Money());
}

} // namespace

// Widgets are only created in the initializer list and laid out in the body below. BitBtn2 is not
// among them; it exists only once buildMember has run.
TFPenjualan::TFPenjualan(QWidget *parent)
    : QWidget(parent, Qt::Window), eIDMember(named(new QLineEdit, "eIDMember")),
      btnMember(plainButton("btnMember", u"..."_qs, nullptr)),
      ENamamember(named(new QLineEdit, "ENamamember")), ealias(named(new QLineEdit, "ealias")),
      ealamat(named(new QLineEdit, "ealamat")), ETag(shown(named(new QLineEdit, "ETag"))),
      Edit2(named(new QLineEdit(u"0"_qs), "Edit2")), Edit1(shown(named(new QLineEdit, "Edit1"))),
      enawal(shown(named(new QLineEdit, "enawal"))), Edit3(shown(named(new QLineEdit, "Edit3"))),
      TglJual(named(new QDateTimeEdit, "TglJual")),
      cbTipeBayar(named(new QComboBox, "cbTipeBayar")), TglTempo(named(new QDateEdit, "TglTempo")),
      cbspj(named(new QComboBox, "cbspj")), ejml(named(new QLineEdit(u"1"_qs), "ejml")),
      eKodebrg(named(new QLineEdit, "eKodebrg")),
      btnBarang(plainButton("btnBarang", u"..."_qs, nullptr)),
      LblTotal(named(new QLabel(u"Rp 0"_qs), "LblTotal")), lblnama(named(new QLabel, "lblnama")),
      Memo1(named(new QPlainTextEdit, "Memo1")),
      SG1(named(new QTableWidget(0, SaleColumnCount), "SG1")), lsn(named(new QListWidget, "lsn")),
      Button2(plainButton("Button2", u">"_qs, nullptr)),
      ETBarang(shown(named(new QLineEdit, "ETBarang"))),
      ETberat(shown(named(new QLineEdit, "ETberat"))),
      EOngkir(named(new QLineEdit(u"0"_qs), "EOngkir")),
      EPoin(shown(named(new QLineEdit, "EPoin"))), EnPoin(shown(named(new QLineEdit, "EnPoin"))),
      ETotalPoin(shown(named(new QLineEdit, "ETotalPoin"))),
      ETNPoin(shown(named(new QLineEdit, "ETNPoin"))),
      ETJual(shown(named(new QLineEdit, "ETJual"))), eppng(shown(named(new QLineEdit, "eppng"))),
      Ediskon(named(new QLineEdit(u"0"_qs), "Ediskon")),
      ETNilai(shown(named(new QLineEdit, "ETNilai"))),
      BtnSimpan(plainButton("BtnSimpan", u"Simpan (F9)"_qs, nullptr)),
      SpinEdit1(named(new QSpinBox, "SpinEdit1")),
      BitBtn8(plainButton("BitBtn8", u"Cetak &Ulang"_qs, nullptr)), Panel4(new MessagePanel),
      Splitter1(named(new QSplitter(Qt::Horizontal), "Splitter1")),
      CheckBox2(named(new QCheckBox(u"wa"_qs), "CheckBox2")),
      BitBtn4(plainButton("BitBtn4", u"&Pending"_qs, nullptr)),
      BitBtn5(plainButton("BitBtn5", u"&Load Pending"_qs, nullptr))
{
    MainState &s = mainState();
    setObjectName(u"FPenjualan"_qs);
    setWindowTitle(u"Transaksi Penjualan"_qs + s.TitleSuffix);

    cbTipeBayar->addItems({u"Lunas"_qs, u"Tempo"_qs});
    cbspj->addItems({u"TOKO"_qs, u"GUDANG"_qs});
    // Clamps the saved index to the two entries, so a stale stored value still selects one: 5
    // selects GUDANG and -1 selects TOKO.
    cbspj->setCurrentIndex(std::clamp(s.SaleStockSourceIndex, 0, 1));
    // activated fires only on a user choice, not on the setCurrentIndex above. Each pick is
    // written back so the next window opens on the same stock source.
    connect(cbspj, &QComboBox::activated, this,
            [](int index) { mainState().SaleStockSourceIndex = index; });
    TglJual->setDateTime(Clock::now());
    // The sale date can be changed only when the option allows it; otherwise it stays at the
    // opening time.
    TglJual->setEnabled(s.OptEditTransactionDate);
    // The due date defaults to today plus the configured number of days. With 30, a window opened
    // on the 1st proposes the 31st.
    TglTempo->setDate(Clock::today().addDays(s.OptDefaultDueDays));
    TglTempo->setCalendarPopup(true);
    ETag->setStyleSheet(u"color: red"_qs);
    limitToColumn(ealias, u"tjual_m", u"alias");
    for (QLineEdit *e : {Edit2, EOngkir, Ediskon})
        e->setAlignment(Qt::AlignRight);
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    // Stays hidden until refuse shows it and appends the first message.
    Memo1->hide();
    QFont big = LblTotal->font();
    big.setPointSize(36);
    big.setBold(true);
    LblTotal->setFont(big);
    LblTotal->setStyleSheet(u"color: red"_qs);
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblnama->setStyleSheet(u"color: red; font-weight: bold"_qs);

    SG1->setHorizontalHeaderLabels(saleColumnTitles());
    SG1->verticalHeader()->hide();
    SG1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key, a double click or the edit key opens an editor. Whether a given cell accepts edits
    // is decided per cell in showCart.
    SG1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                         | QAbstractItemView::EditKeyPressed);
    // Price and total wide enough for millions; a cell never wraps.
    const int widths[SaleColumnCount] = {32, 98, 232, 5,  56, 64, 76, 62, 62, 47,
                                         31, 84, 55,  64, 41, 46, 40, 70, 27};
    for (int c = 0; c < SaleColumnCount; ++c)
        SG1->setColumnWidth(c, widths[c]);
    SG1->setWordWrap(false);
    // Runs after the column widths so the entry fields get their minimum widths before the layouts
    // are built.
    fitWidths();

    auto *top = new QHBoxLayout;
    // Stretch factors 3:1:2 share the top row among the member box, the mode/entry column and the
    // big total.
    top->addWidget(buildMember(), 3);
    // The mode above the code entry, so that the big total keeps its room in 1366 pixels.
    auto *modeAndEntry = new QVBoxLayout;
    modeAndEntry->addWidget(buildMode());
    modeAndEntry->addWidget(buildEntry());
    top->addLayout(modeAndEntry, 1);
    top->addWidget(LblTotal, 2);
    lsn->setMaximumWidth(180);
    // The serial list starts hidden; Button2 toggles it and flips its arrow.
    lsn->hide();
    Button2->setFixedWidth(14);
    auto *cartPanel = new QWidget;
    auto *middle = new QHBoxLayout(cartPanel);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(Button2);
    middle->addWidget(lsn);
    middle->addWidget(SG1, 1);
    // The messaging panel starts collapsed so the cart keeps the width; the cashier may
    // drag it open.
    Splitter1->addWidget(cartPanel);
    Splitter1->addWidget(Panel4);
    Splitter1->setCollapsible(0, false);
    Splitter1->setStretchFactor(0, 1);
    // Sizes {1, 0} give the whole width to the cart and collapse the second pane.
    Splitter1->setSizes({1, 0});
    // Hidden, but its toggled signal still drives CheckBox2Change, which opens or closes the side
    // pane.
    CheckBox2->hide();
    connect(CheckBox2, &QCheckBox::toggled, this, &TFPenjualan::CheckBox2Change);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Memo1);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(buildTotals());
    layout->addWidget(buildCommands());
    layout->addWidget(buildSaveButtons());
    // Must come after every builder has added its widgets, because wireKeys installs the filter on
    // the line edits it finds as children at that moment.
    wireKeys();
    resize(1340, 700);

    // Counted once here: a scan never counts the item table.
    m_promoItemCount = s.OptPointSystem == 0 ? countPromoItems(s.CN1) : 0;
    // The window opens on the walk-in member, loaded like a typed id, so pricing and points have a
    // member before the first scan.
    eIDMember->setText(WalkInMember);
    LoadMember();
    focusAndSelect(eKodebrg);
}

TFPenjualan::~TFPenjualan()
{
    // The destructor body runs before the QWidget base deletes child widgets, so the table still
    // exists here.
    dropCellEditor(SG1);
}

// Fields as wide as what they hold: a member id, a 13-digit barcode, a debt in millions. The
// big total keeps the room of seven digits; a longer one never widens the window.
void TFPenjualan::fitWidths()
{
    // Measures the sample text in the widget's own font and adds 16 pixels of margin, so a larger
    // font widens the field to match.
    const auto fit = [](QWidget *w, const QString &widest) {
        w->setMinimumWidth(w->fontMetrics().horizontalAdvance(widest) + 16);
    };
    fit(eIDMember, u"0000000000"_qs);
    fit(eKodebrg, u"00000000000000"_qs);
    fit(ETag, u"999,999,999"_qs);
    fit(enawal, u"9,999,999"_qs);
    fit(LblTotal, u"Rp 9,999,999"_qs);
    // An ignored horizontal policy lets the layout give the label its stretch share whatever its
    // text length, so a long total cannot push the window wider.
    LblTotal->setSizePolicy(QSizePolicy::Ignored, LblTotal->sizePolicy().verticalPolicy());
}

QWidget *TFPenjualan::buildMember()
{
    auto *box = new QGroupBox(u"Data Member"_qs);
    auto *g = new QGridLayout(box);
    const auto label = [](const QString &text) { return new QLabel(text); };
    auto *id = new QHBoxLayout;
    id->addWidget(eIDMember);
    id->addWidget(btnMember);
    id->addWidget(label(u"F6"_qs));
    g->addWidget(label(u"ID Member"_qs), 0, 0);
    g->addLayout(id, 0, 1);
    g->addWidget(label(u"Nama/Alias"_qs), 1, 0);
    auto *names = new QHBoxLayout;
    names->addWidget(ENamamember, 2);
    names->addWidget(ealias, 1);
    g->addLayout(names, 1, 1);
    g->addWidget(label(u"Alamat"_qs), 2, 0);
    g->addWidget(ealamat, 2, 1);
    g->addWidget(label(u"Tagihan Rp"_qs), 0, 2);
    // Created here rather than in the initializer list, so this pointer is valid only after
    // buildMember has been called.
    BitBtn2 = plainButton("BitBtn2", u"Lihat"_qs, nullptr);
    connect(BitBtn2, &QPushButton::clicked, this, &TFPenjualan::BitBtn2Click);
    auto *owed = new QHBoxLayout;
    owed->addWidget(ETag);
    owed->addWidget(BitBtn2);
    g->addLayout(owed, 0, 3);
    g->addWidget(label(u"Kel. Poin"_qs), 1, 2);
    g->addWidget(Edit2, 1, 3);
    g->addWidget(label(u"Saldo"_qs), 2, 2);
    g->addWidget(Edit3, 2, 3);
    g->addWidget(label(u"Poin Awal"_qs), 0, 4);
    g->addWidget(Edit1, 0, 5);
    // Under "Poin Awal" and its label: the points' value in millions fits without widening.
    g->addWidget(enawal, 1, 4, 1, 2);
    return box;
}

QWidget *TFPenjualan::buildMode()
{
    auto *box = new QGroupBox(u"Mode Transaksi"_qs);
    auto *g = new QGridLayout(box);
    g->addWidget(new QLabel(u"Tgl Jual"_qs), 0, 0);
    g->addWidget(TglJual, 0, 1);
    auto *paymentType = new QLabel(u"&Tipe Bayar"_qs);
    // With the buddy set, the mnemonic in "&Tipe Bayar" moves focus to the payment-type combo box.
    paymentType->setBuddy(cbTipeBayar);
    g->addWidget(paymentType, 1, 0);
    g->addWidget(cbTipeBayar, 1, 1);
    g->addWidget(new QLabel(u"Tgl Tempo"_qs), 2, 0);
    g->addWidget(TglTempo, 2, 1);
    g->addWidget(new QLabel(u"Ambil Stok"_qs), 3, 0);
    g->addWidget(cbspj, 3, 1);
    g->addWidget(CheckBox2, 4, 1);
    return box;
}

QWidget *TFPenjualan::buildEntry()
{
    auto *box = new QGroupBox(u"Jumlah / Kode Barang"_qs);
    auto *g = new QGridLayout(box);
    ejml->setMaximumWidth(60);
    g->addWidget(ejml, 0, 0);
    g->addWidget(eKodebrg, 0, 1);
    g->addWidget(btnBarang, 0, 2);
    g->addWidget(new QLabel(u"F7"_qs), 0, 3);
    g->addWidget(lblnama, 1, 0, 1, 4);
    return box;
}

QWidget *TFPenjualan::buildTotals()
{
    auto *panel = new QWidget;
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    // Places a caption at col, a at col+1 and the optional b at col+2. Each group therefore takes
    // three columns, and a nullptr b leaves the third empty, as on the shipping row.
    const auto pair = [g](int row, int col, const QString &caption, QLineEdit *a, QLineEdit *b) {
        g->addWidget(new QLabel(caption), row, col);
        g->addWidget(a, row, col + 1);
        if (b)
            g->addWidget(b, row, col + 2);
    };
    pair(0, 0, u"Jml/Berat(gr)"_qs, ETBarang, ETberat);
    pair(1, 0, u"Ongkir"_qs, EOngkir, nullptr);
    pair(0, 3, u"Poin"_qs, EPoin, EnPoin);
    pair(1, 3, u"Total Poin"_qs, ETotalPoin, ETNPoin);
    pair(0, 6, u"Total Nilai"_qs, ETJual, nullptr);
    pair(1, 6, u"PPN Global"_qs, eppng, nullptr);
    pair(0, 8, u"Diskon"_qs, Ediskon, nullptr);
    pair(1, 8, u"Total ++"_qs, ETNilai, nullptr);
    auto *keys =
        new QLabel(u"F7 - List Barang    F6 - List Member    F1/F2/F3/F4/F5 - Update Harga    "
                   "End - Keluar    ESC - Fokus ke Kode Barang sebelum scan barcode"_qs);
    // The key legend spans ten columns, reaching under the last group's caption at column 8 and
    // its field at column 9.
    g->addWidget(keys, 2, 0, 1, 10);
    return panel;
}

void TFPenjualan::wireKeys()
{
    // The callbacks given to addEntryKeys: a price level for the current line (SetRowPriceLevel
    // refuses on an empty cart), the member and item pickers, the save, and the code edit.
    addEntryKeys(this, {.lineChoice = [this](int level) { SetRowPriceLevel(level); },
                        .partnerList = [this] { OpenMemberPicker(); },
                        .itemList = [this] { OpenItemPicker(); },
                        .save = [this] { BtnSimpanClick(); },
                        .itemCode = eKodebrg});
    connect(btnMember, &QPushButton::clicked, this, &TFPenjualan::OpenMemberPicker);
    connect(btnBarang, &QPushButton::clicked, this, &TFPenjualan::OpenItemPicker);
    // Flips the serial list's visibility, then reads it back to set the arrow: "<" while the list
    // is shown, ">" while it is hidden.
    connect(Button2, &QPushButton::clicked, this, [this] {
        lsn->setVisible(!lsn->isVisible());
        Button2->setText(lsn->isVisible() ? u"<"_qs : u">"_qs);
    });
    for (QLineEdit *edit : {EOngkir, Ediskon})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { amountEdited(edit); });
    connect(Edit2, &QLineEdit::textEdited, this, [this] {
        // The typed multiple is also kept in m_typedMultiple, so LoadMember puts it back when the
        // same member is reloaded.
        m_member.pointMultiple = digitsOf(Edit2->text());
        m_typedMultiple = m_member.pointMultiple;
        RecalcTotals();
    });
    connect(SG1, &QTableWidget::itemChanged, this, &TFPenjualan::cellEdited);
    // Keeps the cart's current line in step with the table cursor. A row outside the cart, such as
    // -1 once the table is emptied, clears the name label.
    connect(SG1, &QTableWidget::currentCellChanged, this, [this](int row) {
        m_cart.setCurrent(row);
        lblnama->setText(row >= 0 && row < m_cart.lines().size() ? m_cart.lines()[row].item.namabrg
                                                                 : QString());
    });
    // Every edit, so that End closes the window even where an edit would move the caret.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    // The table and serial list are watched as well, so Enter, End and Delete reach the filter
    // there too.
    for (QWidget *w : std::initializer_list<QWidget *>{SG1, lsn})
        w->installEventFilter(this);
}

bool TFPenjualan::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; every other event takes the base route.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    const int key = press->key();
    // End works from any watched widget. close() still goes through closeEvent, so a non-empty
    // cart asks for confirmation first.
    if (key == Qt::Key_End) {
        close();
        return true;
    }
    // enterIn returns false for widgets it does not route, and those then handle Enter themselves.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return enterIn(watched);
    if (watched == ejml)
        return quantityKey(key);
    if (watched == eKodebrg)
        return codeKey(key, press->modifiers().testFlag(Qt::KeypadModifier));
    // Delete on the serial list removes the selected serial after a confirmation. On other widgets
    // the key falls through.
    if (watched == lsn && key == Qt::Key_Delete) {
        lsnDelete();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The one place that knows where Enter goes: member, quantity, code; shipping, discount.
bool TFPenjualan::enterIn(QObject *watched)
{
    if (watched == eIDMember) {
        // An unknown id keeps the caret there and the cart's prices as they are.
        if (LoadMember()) {
            focusAndSelect(eKodebrg);
            RepriceByMemberGroup();
        }
    } else if (watched == ENamamember || watched == ealamat) {
        // Enter in the name or address field opens the member picker, prefilled with that text.
        SearchMember(static_cast<QLineEdit *>(watched));
    } else if (watched == ealias) {
        focusAndSelect(eKodebrg);
    } else if (watched == Edit2) {
        Edit2Saved();
        focusAndSelect(ejml);
    } else if (watched == ejml) {
        // Five or more characters are refused, so "12345" shows the message and "9999" passes.
        // Returning true consumes the key and leaves focus in the quantity edit.
        if (ejml->text().size() >= 5) {
            dialogs().information(u"Jumlah terlalu banyak!"_qs);
            return true;
        }
        // An empty quantity or exactly "0" becomes 1 before focus moves on to the code.
        if (ejml->text().isEmpty() || ejml->text() == u"0"_qs)
            ejml->setText(u"1"_qs);
        focusAndSelect(eKodebrg);
    } else if (watched == eKodebrg) {
        // A code is scanned when present; an empty Enter opens the item list only when the option
        // is set.
        if (!eKodebrg->text().trimmed().isEmpty())
            AddItemByCode();
        else if (mainState().OptEnterOpensItemList)
            OpenItemPicker();
    } else if (watched == EOngkir) {
        focusAndSelect(Ediskon);
    } else if (watched == Ediskon) {
        focusAndSelect(eKodebrg);
    } else if (watched == SG1) {
        // The follow-up runs through afterCellEditor. It applies the current line's quantity tier,
        // recalculates, and returns to an empty code edit.
        afterCellEditor(SG1, [this] {
            if (SaleLine *line = m_cart.currentLine())
                applyQuantityTier(*line);
            RecalcTotals();
            eKodebrg->clear();
            eKodebrg->setFocus();
        });
    } else {
        // Unrouted widgets get false, so Qt delivers Enter to them normally.
        return false;
    }
    return true;
}

bool TFPenjualan::quantityKey(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const QString text = ejml->text().trimmed();
    // An empty edit counts as 1, and only whole numbers are accepted.
    const NumberReading reading =
        readNumber(text.isEmpty() ? u"1"_qs : text, {NumberForm::Plain, false, /*wholeOnly=*/true});
    // A non-number shows a warning and leaves the text as it was, but the key is still consumed.
    if (!reading.value) {
        dialogs().warning(numberRefusal(reading.problem, u"Jumlah"_qs));
        return true;
    }
    const Money step = key == Qt::Key_Up ? Money(1) : Money(-1);
    // Steps by one with a floor of 1. Up on "3" gives 4, Down on "1" stays 1, and Up on an empty
    // edit gives 2.
    ejml->setText(std::max(Money(1), *reading.value + step).toSqlText());
    return true;
}

bool TFPenjualan::codeKey(int key, bool keypad)
{
    if (key == Qt::Key_Left) {
        focusAndSelect(ejml);
        return true;
    }
    // Down, or plus from the numeric keypad only, jumps to the current line's quantity cell. The
    // plus key on the main keyboard still types, and with no current line both keys pass through.
    if ((key == Qt::Key_Down || (key == Qt::Key_Plus && keypad)) && m_cart.current() >= 0) {
        SG1->setCurrentCell(m_cart.current(), ColQuantity);
        SG1->setFocus();
        return true;
    }
    return false;
}

// Shows the message in a box and also appends it to Memo1. Memo1 appears on the first refusal and
// keeps every later one.
void TFPenjualan::refuse(const QString &message)
{
    dialogs().information(message);
    Memo1->show();
    Memo1->appendPlainText(message);
}

void TFPenjualan::AddItemByCode()
{
    MainState &s = mainState();
    ScanOptions options;
    options.priceGroup = m_member.priceGroup;
    options.forbidLossSale = s.OptForbidLossSale;
    options.forbidSaleWithoutStock = s.OptForbidSaleWithoutStock;
    options.mergeSameCode = s.OptMergeSameCode;
    options.categoryVat = s.CategoryVat;
    // Index 1 (GUDANG) scans from source 'G'; anything else from 'T'.
    options.source = cbspj->currentIndex() == 1 ? u'G' : u'T';
    const QString code = eKodebrg->text().trimmed();
    // The quantity text is passed raw; reading and checking it is left to scanCode.
    const ScanResult r = scanCode(m_cart, StockContext::of(s), options, code, ejml->text());
    // A notice is shown whatever the outcome, so a successful scan can still report something.
    if (r.notice)
        refuse(*r.notice);
    // On a miss with name search enabled, the item picker opens prefilled with the code. Each
    // checked pick then runs a full scan again, which can itself be refused or give a notice.
    if (r.outcome == ScanOutcome::NotFound && s.OptSearchByNameOnMiss) {
        TFListBarang picker(this);
        picker.Edit1->setText(code);
        picker.exec();
        const QList<PickedLine> picked = pickedLines(picker.CheckedCodes, picker.ItemCode);
        for (const PickedLine &line : picked) {
            eKodebrg->setText(line.code);
            ejml->setText(line.quantity);
            AddItemByCode();
        }
        return;
    }
    // A miss without name search, or a refusal, is logged. The code stays in the edit because the
    // clear below is skipped.
    if (r.outcome == ScanOutcome::NotFound || r.outcome == ScanOutcome::Refused) {
        refuse(r.message);
        return;
    }
    // Success path: totals are recalculated, the code is cleared and the quantity reset to 1 for
    // the next scan.
    RecalcTotals();
    eKodebrg->clear();
    ejml->setText(u"1"_qs);
    // Only a newly added line moves to its quantity cell, and only with the option on; any other
    // successful outcome returns to the code edit.
    if (r.outcome == ScanOutcome::Added && s.OptFocusQuantity) {
        SG1->setCurrentCell(m_cart.current(), ColQuantity);
        SG1->setFocus();
    } else {
        eKodebrg->setFocus();
    }
}

void TFPenjualan::OpenItemPicker()
{
    TFListBarang picker(this);
    picker.exec();
    // Each checked pick is scanned in turn with its own code and quantity, as if typed.
    for (const PickedLine &line : pickedLines(picker.CheckedCodes, picker.ItemCode)) {
        eKodebrg->setText(line.code);
        ejml->setText(line.quantity);
        AddItemByCode();
    }
}

void TFPenjualan::OpenMemberPicker()
{
    TFListMember picker(this);
    picker.exec();
    // An empty id means the picker was closed without choosing, so the current member stays.
    if (picker.MemberId.isEmpty())
        return;
    eIDMember->setText(picker.MemberId);
    // Same as pressing Enter in the id field: load the member, then offer to re-price the cart.
    if (LoadMember()) {
        focusAndSelect(eKodebrg);
        RepriceByMemberGroup();
    }
}

void TFPenjualan::SearchMember(QLineEdit *from)
{
    TFListMember picker(this);
    (from == ealamat ? picker.Edit3 : picker.Edit1)->setText(from->text().trimmed());
    picker.exec();
    if (picker.MemberId.isEmpty())
        return;
    eIDMember->setText(picker.MemberId);
    // A search keeps the cart's prices; the id, F6 and the button re-price.
    if (LoadMember())
        focusAndSelect(eKodebrg);
}

bool TFPenjualan::LoadMember()
{
    MainState &s = mainState();
    const QString id = eIDMember->text().trimmed();
    const std::optional<SaleMember> found = loadSaleMember(s.CN1, id);
    // An unknown id leaves m_member untouched, because the assignment below is never reached.
    if (!found) {
        dialogs().information(u"ID Member : "_qs + id + u" tidak ditemukan!"_qs);
        focusAndSelect(eIDMember);
        return false;
    }
    // A "Kel. Poin" typed for this cart outlives reloads of the same member (the save
    // reloads it); another member brings their own.
    if (found->id != m_member.id)
        m_typedMultiple.reset();
    m_member = *found;
    if (m_typedMultiple)
        m_member.pointMultiple = *m_typedMultiple;
    ENamamember->setText(m_member.name);
    ealamat->setText(m_member.address);
    // Start points already net of an edited sale, as worked out in startPoints.
    Edit1->setText(startPoints().toSqlText());
    Edit2->setText(m_member.pointMultiple.toDisplay());
    Edit3->setText(m_member.deposit.toDisplay());
    // The member's points times the configured point value give their worth as money.
    enawal->setText((m_member.points * s.OptPointValue).toDisplay());
    ETag->setText(bill().toDisplay());
    CheckBox1->setChecked(m_member.gift);
    // An empty cart has nothing to recompute, so only the member fields change.
    if (!m_cart.isEmpty())
        RecalcTotals();
    return true;
}

void TFPenjualan::RepriceByMemberGroup()
{
    // Short-circuits: an empty cart never asks the question.
    if (m_cart.isEmpty()
        || !dialogs().confirm(u"Apakan anda akan menyesuaikan semua harga jual sesuai Golongan "
                              "Harga akun membernya ?"_qs))
        return;
    m_cart.repriceToGroup(m_member.priceGroup);
    RecalcTotals();
}

void TFPenjualan::SetRowPriceLevel(int level)
{
    if (m_cart.isEmpty()) {
        dialogs().information(u"Daftar Barang masih kosong!"_qs);
        return;
    }
    // Totals are recalculated only when setCurrentLevel reports that the line changed.
    if (m_cart.setCurrentLevel(level))
        RecalcTotals();
}

Money TFPenjualan::startPoints() const
{
    // With its sign: an edit takes the replaced sale's points back from its member first,
    // and "Total Poin" shows what the save leaves.
    return m_member.points - (m_member.id == m_editMember ? m_editedSalePoints : Money());
}

Money TFPenjualan::bill() const
{
    // While editing an existing sale the bill shows zero.
    return m_editing ? Money() : m_member.receivable;
}

TotalsInput TFPenjualan::totalsInput() const
{
    const MainState &s = mainState();
    TotalsInput in;
    in.memberId = m_member.id;
    in.pointMultiple = m_member.pointMultiple;
    in.startPoints = startPoints();
    in.promoItemCount = m_promoItemCount;
    // Discount and shipping come from the formatted edits, so "12,500" counts as 12500.
    in.discount = digitsOf(Ediskon->text());
    in.shipping = digitsOf(EOngkir->text());
    in.paid = m_paidTotal;
    in.donation = m_donation;
    in.pointSystem = s.OptPointSystem;
    in.pointCondition = s.OptPointCondition;
    in.pointSource = s.OptPointSource;
    in.pointItems = s.OptPointItems;
    in.pointValue = s.OptPointValue;
    in.pointRates = s.PointRates;
    in.vatPercent = s.OptVatPercent;
    return in;
}

void TFPenjualan::RecalcTotals()
{
    MainState &s = mainState();
    // The current line is recomputed and stock-guarded before the totals, so the totals include
    // its corrected values.
    if (SaleLine *line = m_cart.currentLine()) {
        computeRow(*line);
        // The guard may cut the line; its message, when there is one, is shown but does not stop
        // the recalculation.
        if (const std::optional<QString> cut = applyStockGuard(*line, s.OptForbidSaleWithoutStock))
            dialogs().information(*cut);
    }
    const TotalsInput in = totalsInput();
    m_totals = computeTotals(m_cart.lines(), in);
    showCart();
    ETJual->setText(m_totals.saleValue.toDisplay());
    eppng->setText(m_totals.vatAmount.toDisplay());
    LblTotal->setText(u"Rp "_qs + m_totals.amountDue.toDisplay());
    ETNilai->setText(m_totals.amountDue.toDisplay());
    ETberat->setText(QString::number(m_totals.weight));
    ETBarang->setText(quantityText(m_totals.itemQuantity));
    EPoin->setText(m_totals.salePoints.toSqlText());
    EnPoin->setText(m_totals.salePointsValue(in.pointValue).toDisplay());
    ETotalPoin->setText(m_totals.totalPoints.toSqlText());
    ETNPoin->setText((m_totals.totalPoints * in.pointValue).toDisplay());
    // Only when a line is current is its quantity, name and total sent to the pole display
    // together with the grand total.
    if (const SaleLine *line = m_cart.currentLine())
        s.ShowOnPoleDisplay(poleText(quantityText(line->quantity), line->item.namabrg,
                                     line->total.toDisplay(), LblTotal->text()));
}

void TFPenjualan::showCart()
{
    const MainState &s = mainState();
    // While this is set, cellEdited ignores the itemChanged signals fired by the setText and
    // setFlags calls below.
    m_showing = true;
    // Shrinking the row count removes the extra rows and their items when the cart has fewer
    // lines.
    SG1->setRowCount(int(m_cart.lines().size()));
    for (int row = 0; row < m_cart.lines().size(); ++row) {
        const QStringList texts = saleLineTexts(m_cart.lines()[row], row + 1);
        for (int col = 0; col < SaleColumnCount; ++col) {
            // Quantity, note and source are always editable. Price depends on the price-edit
            // option, and both discount columns on the discount option.
            const bool editable =
                col == ColQuantity || col == ColNote || col == ColSource
                || (col == ColPrice && s.OptEditSellingPrice)
                || ((col == ColDiscount || col == ColDiscountPercent) && s.OptDiscountEnabled);
            // Cells are kept and only changed texts written: a scan repaints one row, not the
            // whole cart.
            QTableWidgetItem *item = SG1->item(row, col);
            if (!item) {
                item = new QTableWidgetItem;
                SG1->setItem(row, col, item);
            }
            // Writing only changed texts avoids firing itemChanged for cells that already match.
            if (item->text() != texts[col])
                item->setText(texts[col]);
            const Qt::ItemFlags flags =
                editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable;
            if (flags != item->flags())
                item->setFlags(flags);
        }
    }
    // The serial list is rebuilt, keeping the selected index clamped to the last entry. With row 4
    // selected and three serials left, row 2 is selected; an empty list gets -1.
    const int serial = lsn->currentRow();
    lsn->clear();
    lsn->addItems(m_cart.serials());
    lsn->setCurrentRow(std::min(serial, lsn->count() - 1));
    if (m_cart.current() >= 0) {
        // The cursor goes to the current line. It stays in the current column when that column's
        // index is at or past the quantity column, and moves to the quantity column otherwise.
        SG1->setCurrentCell(m_cart.current(), std::max(SG1->currentColumn(), int(ColQuantity)));
        lblnama->setText(m_cart.lines()[m_cart.current()].item.namabrg);
    }
    m_showing = false;
}

void TFPenjualan::cellEdited(QTableWidgetItem *item)
{
    // Writes made by showCart are not user edits.
    if (m_showing)
        return;
    const int row = item->row();
    // A row outside the cart is ignored.
    if (row < 0 || row >= m_cart.lines().size())
        return;
    m_cart.setCurrent(row);
    SaleLine &line = m_cart.lines()[row];
    const QString text = item->text().trimmed();
    // Reads a typed amount and rounds it to whole units. A bad value warns and leaves the field as
    // it was.
    const auto amount = [&](Money &target, const QString &caption) {
        const NumberReading r = readNumber(text, {NumberForm::Typed, false, false});
        if (r.value)
            target = r.value->rounded(0);
        else
            dialogs().warning(numberRefusal(r.problem, caption));
    };
    switch (item->column()) {
    case ColQuantity:
        // An unreadable quantity warns and keeps the old quantity.
        if (const std::optional<Money> q = readQuantity(text))
            line.quantity = *q;
        else
            dialogs().warning(numberRefusal(NumberProblem::NotANumber, u"Jumlah"_qs));
        break;
    case ColPrice:
        amount(line.price, u"Harga"_qs);
        break;
    case ColDiscount:
        amount(line.discountPerUnit, u"Disc (Rp)"_qs);
        break;
    case ColDiscountPercent: {
        const NumberReading r = readNumber(text, {NumberForm::Decimal, false, true});
        // Accepts a whole percent of at most 100: "150" warns as too large, while a non-number
        // warns with the reading's own problem.
        if (r.value && *r.value <= Money(100))
            line.discountPercent = int(r.value->toWhole());
        else
            dialogs().warning(
                numberRefusal(r.value ? NumberProblem::TooLarge : r.problem, u"Disc(%)"_qs));
        break;
    }
    case ColNote:
        // The note keeps the untrimmed cell text, unlike the other columns.
        line.note = item->text();
        break;
    case ColSource:
        // "g" or "G" selects source G; any other text, including empty, selects T.
        line.source = text.toUpper() == u"G"_qs ? u'G' : u'T';
        break;
    default:
        break;
    }
    // The quantity tier is applied after an edit in any column, not only quantity.
    applyQuantityTier(line);
    // Re-show after the edit has finished, so the editor is not replaced under itself.
    QMetaObject::invokeMethod(this, &TFPenjualan::RecalcTotals, Qt::QueuedConnection);
}

void TFPenjualan::amountEdited(QLineEdit *edit)
{
    // An empty or "0" amount is not reformatted, but totals are still recalculated.
    if (!edit->text().isEmpty() && edit->text() != u"0"_qs)
        mainState().FormatThousandsEdit(edit);
    RecalcTotals();
}

void TFPenjualan::lsnDelete()
{
    const int index = lsn->currentRow();
    if (index < 0 || index >= m_cart.serials().size())
        return; // nothing selected
    // Only the part of the serial text before the first '=' is shown in the confirmation.
    const QString serial = m_cart.serials()[index].section(u'=', 0, 0);
    if (!dialogs().confirm(u"Yakin hapus List Barcode : "_qs + serial + u"?"_qs))
        return;
    m_cart.removeSerial(index);
    showCart();
}

void TFPenjualan::CheckBox2Change()
{
    const QList<int> sizes = Splitter1->sizes();
    const int whole = sizes.value(0) + sizes.value(1);
    const int panel = CheckBox2->isChecked() ? 300 : 0;
    // Moves the side pane to 300 pixels or back to 0 while keeping the total width. With sizes
    // 1000 and 0, checking gives 700 and 300, and unchecking gives 1000 and 0.
    Splitter1->setSizes({whole - panel, panel});
}

void TFPenjualan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // std::exchange returns the old flag, so the window is maximized only on its first show and a
    // later restore is not overridden.
    if (!std::exchange(m_shownOnce, true))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFPenjualan::closeEvent(QCloseEvent *event)
{
    // An empty cart closes without asking; declining the confirmation ignores the event and keeps
    // the window open.
    if (!m_cart.isEmpty() && !dialogs().confirm(u"Yakin Keluar ?"_qs)) {
        event->ignore();
        return;
    }
    event->accept();
}
