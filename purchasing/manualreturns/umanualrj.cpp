/*
 * Entry window for a manual sales return, built on StockEntryWindow. It adds a member panel, a
 * price-group choice and a line model whose columns edit quantity, price, level, remark and
 * contents. F1–F5 reprice the current line and F6 picks a member. Saving goes to saveManualReturn,
 * and a loaded number makes the save an edit. After the note prints, an optional second copy of
 * the text follows one second later on Timer2. While the window is shown, it hides the main window
 * and shows it again when the window is minimised or closed.
 */
#include "umanualrj.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "ManualReturnNote.h"
#include "MemberRecord.h"
#include "NamedWidgets.h"
#include "PrintError.h"
#include "SaleLine.h"
#include "SaleMember.h"
#include "StockPosting.h"
#include "ulistmember.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

StockEntryWindow::Setup manualReturnEntry()
{
    StockEntryWindow::Setup s{QStringLiteral("FManualRJ"),
                              QStringLiteral("Transaksi Manual Return Jual"),
                              QStringLiteral("Input Barang"),
                              QStringLiteral("Tgl Return"),
                              QStringLiteral("TglJual"),
                              QStringLiteral("EnoJual"),
                              QStringLiteral("&Hapus (F12)"),
                              QStringLiteral("&Keluar (F11)"),
                              Qt::Key_F11,
                              QStringLiteral("1"),
                              QStringLiteral("Daftar Barang yang dibeli masih kosong!"),
                              QStringLiteral("Yakin Simpan Manual Return Jual?"),
                              QStringLiteral("Cetak Nota Return Jual ?"),
                              QStringLiteral("ManualRJ")};
    // F7 opens the item list, F12 removes a line and Escape returns focus to the item code field.
    s.pickerKey = Qt::Key_F7;
    s.deleteKey = Qt::Key_F12;
    s.codeKey = Qt::Key_Escape;
    s.hints = {QStringLiteral("F1/F2/F3/F4/F5 - Update Harga"), QStringLiteral("F6 - List Member"),
               QStringLiteral("F7 - List Barang"), QStringLiteral("F9 - Simpan"),
               QStringLiteral("ESC - Fokus ke Kode Barang (sebelum scan barcode)")};
    return s;
}

QList<LineColumn<ManualReturnLine>> columns()
{
    using L = ManualReturnLine;
    return {
        {QStringLiteral("Kode Barang"), [](const L &l) { return l.kodebrg(); }},
        {QStringLiteral("Nama Barang"), [](const L &l) { return l.item.namabrg; }},
        LineColumn<L>::number(
            QStringLiteral("Jumlah"), 2, [](const L &l) { return l.jumlah; },
            [](L &l, const QString &t) {
                // Quantity must be above zero.
                l.jumlah = cellNumber(t, QStringLiteral("Jumlah"), 1, AtLeast::AboveZero);
            }),
        {QStringLiteral("Satuan"), [](const L &l) { return l.satuan; }},
        LineColumn<L>::number(
            QStringLiteral("Harga Jual"), 0, [](const L &l) { return l.hargajual; },
            [](L &l, const QString &t) {
                l.hargajual = cellNumber(t, QStringLiteral("Harga Jual"), l.hargajual);
            }),
        {QStringLiteral("Total"), [](const L &l) { return l.total().toDisplay(0); }, true},
        {QStringLiteral("Tingkat"), [](const L &l) { return levelName(l.level); }, false,
         [](L &l, const QString &t) {
             // The cell takes a level name or a bare number. When levelOfName gives no positive
             // level, the text's number is tried. setReturnLevel refuses anything out of range or
             // unpriced and leaves the line as it was.
             const int typed = levelOfName(t.trimmed());
             setReturnLevel(l, typed > 0 ? typed : t.trimmed().toInt(), l.wholesale);
         }},
        {QStringLiteral("Keterangan"), [](const L &l) { return l.keterangan; }, false,
         [](L &l, const QString &t) { l.keterangan = cellText(t, u"tmanualrj_d", u"keterangan"); }},
        LineColumn<L>::number(
            QStringLiteral("Isi @"), 0, [](const L &l) { return l.pecahan; },
            [](L &l, const QString &t) {
                // Contents stay at least 1, and the cost per line unit follows them: base cost 500
                // at Isi 12 gives 6000. The selling price is not changed.
                l.pecahan = std::max(cellNumber(t, QStringLiteral("Isi"), l.pecahan), Money(1));
                l.hargabeli = l.item.hargabeli * l.pecahan;
            }),
        {QString(), [](const L &l) { return l.item.satuan[0]; }},
    };
}

QLineEdit *readOnlyField(const char *name)
{
    QLineEdit *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// TglJual, GNojual, EnoJual and btnHapus are aliases for widgets the base window already creates.
TFManualRJ::TFManualRJ(QWidget *parent)
    : StockEntryWindow(manualReturnEntry(), parent), eIDMember(named(new QLineEdit, "eIDMember")),
      BtnMember(named(new QToolButton, "BtnMember")), ENamamember(readOnlyField("ENamamember")),
      ealamat(readOnlyField("ealamat")), cbGol(named(new QComboBox, "cbGol")), TglJual(Tgl),
      GNojual(GNobeli), EnoJual(ENomor), lblnama(named(new QLabel, "lblnama")),
      LblTotal(named(new QLabel(QStringLiteral("Rp 0")), "LblTotal")), ETJual(totalEdit("ETJual")),
      ccetak2(named(new QCheckBox(QStringLiteral("Cetak 2 Kali")), "ccetak2")), btnHapus(BtnHapus),
      BitBtn6(button("BitBtn6", QStringLiteral("Reset"))), Timer2(new QTimer(this)),
      m_model(columns(), this)
{
    GNojual->setTitle(QStringLiteral("No. Return"));
    cbGol->addItems({RetailPrices, WholesalePrices});
    BtnMember->setText(QStringLiteral("..."));
    Timer2->setSingleShot(true);
    // Timer2 delays the second copy of the note by one second and fires once per start.
    Timer2->setInterval(1000);

    auto *totals = new QHBoxLayout;
    QFont big = LblTotal->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    LblTotal->setFont(big);
    totals->addWidget(lblnama, 1);
    totals->addWidget(LblTotal, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total Nilai")));
    totals->addWidget(ETJual);
    totals->addWidget(ccetak2);
    totals->addWidget(BitBtn6);
    BitBtn6->setAutoDefault(false);
    build(&m_model, totals);
    // The member panel goes above everything the base window built, which relies on the window's
    // layout being a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, memberPanel());

    // Any cell edit or line change recomputes the totals.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &TFManualRJ::refreshTotals);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFManualRJ::currentLineChanged);
    // Enter in the member ID loads the member and moves on to the item code.
    connect(eIDMember, &QLineEdit::returnPressed, this, [this] {
        LoadMember();
        eKodebrg->setFocus();
    });
    connect(BtnMember, &QToolButton::clicked, this, &TFManualRJ::OpenMemberPicker);
    connect(BitBtn6, &QPushButton::clicked, this, &TFManualRJ::BitBtn6Click);
    connect(Timer2, &QTimer::timeout, this, &TFManualRJ::Timer2Timer);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            &TFManualRJ::OpenMemberPicker);
    // Key F1 through F5 sets level 1 through 5 on the current line.
    const int levelKeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
    for (int level = 1; level <= 5; ++level)
        connect(new QShortcut(QKeySequence(levelKeys[level - 1]), this), &QShortcut::activated,
                this, [this, level] { SetPriceLevel(level); });

    // A new window starts with the walk-in member loaded.
    eIDMember->setText(WalkInMember);
    LoadMember();
    eKodebrg->setFocus();
}

QWidget *TFManualRJ::memberPanel()
{
    auto *box = new QGroupBox(QStringLiteral("Member"));
    auto *g = new QGridLayout(box);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(eIDMember, 1);
    idRow->addWidget(BtnMember);
    g->addWidget(new QLabel(QStringLiteral("ID Member")), 0, 0);
    g->addLayout(idRow, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nama")), 0, 2);
    g->addWidget(ENamamember, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Alamat")), 0, 4);
    g->addWidget(ealamat, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Golongan")), 0, 6);
    g->addWidget(cbGol, 0, 7);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 2);
    return box;
}

bool TFManualRJ::wholesale() const
{
    // Index 1 is Grosir, following the order the items were added in.
    return cbGol->currentIndex() == 1;
}

bool TFManualRJ::focusQuantity() const
{
    return mainState().OptFocusQuantity;
}

int TFManualRJ::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // With no current cell the last line is used. With no lines at all this gives −1.
    return current.isValid() ? current.row() : m_model.rowCount() - 1;
}

void TFManualRJ::currentLineChanged()
{
    const int row = currentRow();
    // Also covers −1 from an empty model.
    if (row < 0 || row >= m_model.rowCount()) {
        lblnama->clear();
        return;
    }
    const ManualReturnLine &line = m_model.lines().at(row);
    lblnama->setText(line.item.namabrg);
    // Following the current line's group means F1–F5 reprice it in that same group unless the user
    // changes it.
    cbGol->setCurrentIndex(line.wholesale ? 1 : 0);
}

void TFManualRJ::LoadMember()
{
    const QString id = eIDMember->text();
    std::optional<SaleMember> member;
    try {
        member = loadSaleMember(mainState().CN1, id);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // An unknown ID leaves the previous name, address and price group in place.
    if (!member) {
        dialogs().warning(QStringLiteral("ID Member : ") + id + QStringLiteral(" tidak ditemukan!"));
        eIDMember->setFocus();
        return;
    }
    ENamamember->setText(member->name);
    ealamat->setText(member->address);
    m_priceGroup = member->priceGroup;
    // A member whose note is Grosir defaults to wholesale prices.
    cbGol->setCurrentIndex(member->note == WholesalePrices ? 1 : 0);
}

void TFManualRJ::OpenMemberPicker()
{
    TFListMember picker(this);
    picker.exec();
    // An empty ID means the picker was closed without a choice.
    if (picker.MemberId.isEmpty())
        return;
    eIDMember->setText(picker.MemberId);
    LoadMember();
    eKodebrg->setFocus();
}

void TFManualRJ::SetPriceLevel(int level)
{
    if (m_model.rowCount() == 0) {
        dialogs().warning(QStringLiteral("Daftar Barang masih kosong!"));
        return;
    }
    // A cell still being typed in is taken first.
    DBGrid1->setFocus();
    const int row = currentRow();
    // Refused levels leave the line and the view unchanged.
    if (setReturnLevel(m_model.line(row), level, wholesale()))
        m_model.changed(row);
}

void TFManualRJ::BitBtn6Click()
{
    // Nothing to reset, or no confirmation, leaves the window as it is.
    if (m_model.rowCount() == 0 || !dialogs().confirm(QStringLiteral("Yakin Reset/Hapus Transaksi?")))
        return;
    m_model.reset();
    refreshTotals();
    btnHapus->setEnabled(false);
    lblnama->clear();
    eKodebrg->setFocus();
}

bool TFManualRJ::readyToSave()
{
    std::optional<SaleMember> member;
    try {
        // The member is checked again at save time because the ID field may have been edited
        // without being loaded.
        member = loadSaleMember(mainState().CN1, eIDMember->text());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    if (!member) {
        dialogs().warning(QStringLiteral("ID Member tidak terdaftar!"));
        eIDMember->setFocus();
        return false;
    }
    return true;
}

void TFManualRJ::addFound(const ItemRecord &item, const QString &quantity)
{
    const std::optional<Money> added = foundQuantity(quantity);
    if (!added)
        return;
    // Scanning an item already listed adds to that line's quantity (2 then 3 gives 5) and keeps
    // its level and price. Only a new item gets a fresh line at the member's price group.
    int row = m_model.find([&](const ManualReturnLine &l) { return l.kodebrg() == item.kodebrg; });
    if (row >= 0) {
        m_model.line(row).jumlah += *added;
        m_model.changed(row);
    } else {
        m_model.append(newManualReturnLine(item, *added, m_priceGroup, wholesale()));
        row = m_model.rowCount() - 1;
    }
    // Focus goes to the quantity cell so it can be corrected right away.
    focusCell(row, m_model.columnOf(QStringLiteral("Jumlah")));
}

QString TFManualRJ::lineName(int row) const
{
    return m_model.lines().at(row).item.namabrg;
}

void TFManualRJ::removeLine(int row)
{
    m_model.remove(row);
    // Refreshes the name label and group for whichever line is now current.
    currentLineChanged();
}

void TFManualRJ::refreshTotals()
{
    // The value total, with no decimals, fills both the field and the large label.
    const QString value = manualReturnTotals(m_model.lines()).value.toDisplay(0);
    ETJual->setText(value);
    LblTotal->setText(QStringLiteral("Rp ") + value);
}

qint64 TFManualRJ::saveDocument(qint64 loadedNumber)
{
    // loadedNumber is 0 for a new return, which makes saveManualReturn take the next number. A
    // loaded number makes the save an edit.
    return saveManualReturn(StockContext::forSave(mainState(), this),
                            {loadedNumber, eIDMember->text(), TglJual->dateTime(), m_model.lines()});
}

void TFManualRJ::loadDocument(qint64 number)
{
    int missing = 0;
    std::optional<ManualReturn> loaded;
    try {
        loaded = loadManualReturn(mainState().CN1, number, &missing);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (!loaded) {
        dialogs().warning(QStringLiteral("Manual Return Jual Nomor ") + QString::number(number)
                          + QStringLiteral(" tidak ditemukan!"));
        return;
    }
    eIDMember->setText(loaded->idmember);
    // LoadMember sets the member's default group, but currentLineChanged below sets it again from
    // the current loaded line.
    LoadMember();
    TglJual->setDateTime(loaded->date);
    m_model.reset(loaded->lines);
    refreshTotals();
    currentLineChanged();
    // The lines without an item are already left out. The warning tells the user a save will be
    // refused for this return.
    if (missing > 0)
        dialogs().warning(QStringLiteral("Manual Return Jual Nomor ") + QString::number(number)
                          + QStringLiteral(" memuat barang yang sudah dihapus dari Data Barang; "
                                           "return ini tidak dapat diedit!"));
}

void TFManualRJ::clearDocument()
{
    m_model.reset();
    lblnama->clear();
    eIDMember->setText(WalkInMember);
    LoadMember();
}

void TFManualRJ::printNote(qint64 number)
{
    try {
        const QString text = printManualReturnNote(readManualReturnNote(mainState().CN1, number), this);
        // Only text printers return text, so the second copy is printed only for them and only
        // when the checkbox is set.
        if (!text.isEmpty() && ccetak2->isChecked()) {
            m_secondCopy = text;
            Timer2->start();
        }
    } catch (const DocumentRefused &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

void TFManualRJ::Timer2Timer()
{
    // Prints the text kept by printNote, so both copies match.
    Timer2->stop();
    try {
        printNoteText(m_secondCopy);
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

ReportData TFManualRJ::reportData(qint64 number) const
{
    // The designer's sample: the return as the window holds it.
    ManualReturnNote sample;
    sample.noret = number;
    sample.tglret = TglJual->date();
    sample.tgledit = TglJual->dateTime();
    sample.idmember = eIDMember->text();
    sample.namamember = ENamamember->text();
    sample.alamat = ealamat->text();
    sample.nilaijual = manualReturnTotals(m_model.lines()).value;
    sample.userid = mainState().UserId;
    sample.username = mainState().UserName;
    sample.host = mainState().HostId;
    for (const ManualReturnLine &l : m_model.lines())
        sample.lines.append({l.kodebrg(), l.item.namabrg, l.keterangan, l.satuan, l.jumlah,
                             l.hargajual, l.total()});
    return manualReturnNoteData(sample, stationNoteHeader());
}

void TFManualRJ::showEvent(QShowEvent *event)
{
    StockEntryWindow::showEvent(event);
    auto *main = dynamic_cast<QWidget *>(&mainState());
    // The main window is hidden only when it is a widget other than this window and is visible. It
    // is remembered so it can be shown again.
    if (main && main != window() && main->isVisible()) {
        m_hiddenMain = main;
        main->hide();
    }
}

void TFManualRJ::changeEvent(QEvent *event)
{
    StockEntryWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_hiddenMain)
        return;
    // Minimised, the window would leave none of the program on screen.
    m_hiddenMain->setVisible(isMinimized());
}

void TFManualRJ::closeEvent(QCloseEvent *event)
{
    StockEntryWindow::closeEvent(event);
    // The main window comes back only if the base class accepted the close.
    if (event->isAccepted() && m_hiddenMain)
        m_hiddenMain->show();
}
