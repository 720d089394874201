/*
 * Runs the transfer entry window on top of StockEntryWindow. The frame drives scanning, saving and
 * loading, and calls back here to turn a found item into a TransferLine in m_model, to check the
 * member before saving, to build and store the Transfer, and to print afterwards. Lines live only
 * in m_model, whose dataChanged keeps the totals and the customer display current. Serial numbers
 * gathered in lsn travel with the lines into the saved transfer. SpinEdit1 holds the last saved
 * number, which the reprint and design buttons read, and Timer2 prints a second text copy one
 * second after the first.
 */
#include "upindah.h"

#include "Clock.h"
#include "ColumnLimit.h"
#include "DbError.h"
#include "DialogService.h"
#include "ItemRecord.h"
#include "MainState.h"
#include "MemberRecord.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "PrintError.h"
#include "Report.h"
#include "StockPosting.h"
#include "TransferEntry.h"
#include "TransferPacks.h"
#include "TransferPrint.h"
#include "udesain.h"
#include "udialogimport.h"
#include "ulistmember.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {

const QString ThankYou = QStringLiteral("********************    TERIMA KASIH    ");

// The line-delete key is F12 only when the shop shows the delete button; otherwise 0 is passed.
StockEntryWindow::Setup transferEntry()
{
    return {QStringLiteral("FPindah"),
            QStringLiteral("Pindah Barang") + mainState().TitleSuffix,
            QStringLiteral("Kode Barang"),
            QStringLiteral("Tgl"),
            QStringLiteral("TglJual"),
            QStringLiteral("EnoJual"),
            QStringLiteral("&Hapus (F12)"),
            QStringLiteral("&Keluar (F10)"),
            Qt::Key_F10,
            QStringLiteral("1"),
            QStringLiteral("Daftar Transaksi masih kosong!"),
            QStringLiteral("Yakin simpan Pindah Barang?"),
            QStringLiteral("Cetak Nota?"),
            TransferNoteTemplate,
            Qt::Key_F7,
            mainState().OptShowDeleteButton ? int(Qt::Key_F12) : 0,
            Qt::Key_F2,
            {QStringLiteral("F7 - List Barang"), QStringLiteral("F8 - Bayar"),
             QStringLiteral("F8/F9 - Simpan"), QStringLiteral("F6 - List Member"),
             QStringLiteral("ESC - Fokus ke Kode Barang (sebelum scan barcode)")}};
}

// Puts a caption and a field in one margin-free row, with the field taking all spare width. The
// returned widget has no parent until it is added to a layout.
QWidget *labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label));
    row->addWidget(field, 1);
    return box;
}

} // namespace

// Only Jumlah and Keterangan have setters and so can be edited. Jumlah goes through setQuantity,
// and Keterangan is passed through cellText with its tpindah_d column. The unnamed column shows
// the line's satuan, beside Satuan, which shows sat.
QList<LineColumn<TransferLine>> TFPindah::columns()
{
    using L = TransferLine;
    return {
        {QStringLiteral("Kode Barang"), [](const L &l) { return l.kodebrg; }},
        {QStringLiteral("Nama Barang"), [](const L &l) { return l.namabrg; }},
        LineColumn<L>::number(
            QStringLiteral("Jumlah"), 2, [](const L &l) { return l.jumlah; },
            [this](L &l, const QString &t) { setQuantity(l, t); }),
        {QStringLiteral("Satuan"), [](const L &l) { return l.sat; }},
        {QStringLiteral("Harga"), [](const L &l) { return l.hargajual.toDisplay(0); }, true},
        {QStringLiteral("Total"), [](const L &l) { return l.total().toDisplay(0); }, true},
        {QStringLiteral("Keterangan"), [](const L &l) { return l.keterangan; }, false,
         [](L &l, const QString &t) { l.keterangan = cellText(t, u"tpindah_d", u"keterangan"); }},
        {QStringLiteral("@isi"), [](const L &l) { return plainNumberText(l.kali); }, true},
        {QString(), [](const L &l) { return l.satuan; }},
        {QStringLiteral("Stok Awal"), [](const L &l) { return l.stokAwal.toDisplay(2); }, true},
    };
}

// TglJual, GNojual and EnoJual are the frame's Tgl, GNobeli and ENomor under this window's names,
// not new widgets.
TFPindah::TFPindah(QWidget *parent)
    : StockEntryWindow(transferEntry(), parent), eIDMember(named(new QLineEdit, "eIDMember")),
      BtnMember(named(new QToolButton, "BtnMember")),
      ENamamember(named(new QLineEdit, "ENamamember")), ealias(named(new QLineEdit, "ealias")),
      ealamat(named(new QLineEdit, "ealamat")), TglJual(Tgl), GNojual(GNobeli), EnoJual(ENomor),
      ejml(named(new QLineEdit(QStringLiteral("1")), "ejml")), lsn(named(new QListWidget, "lsn")),
      Button2(button("Button2", QStringLiteral(">"))),
      LblTotal(named(new QLabel(QStringLiteral("Rp 0")), "LblTotal")), ETJual(totalEdit("ETJual")),
      lblnama(named(new QLabel, "lblnama")), Memo1(named(new QPlainTextEdit, "Memo1")),
      bReset(button("bReset", QStringLiteral("Reset"))),
      BitBtn7(button("BitBtn7", QStringLiteral("Memo"))),
      BitBtn8(button("BitBtn8", QStringLiteral("Cetak Ulang"))),
      SpinEdit1(named(new QSpinBox, "SpinEdit1")),
      ccetak2(named(new QCheckBox(QStringLiteral("Cetak 2 Kali")), "ccetak2")),
      m_model(columns(), this)
{
    limitToColumn(ealias, u"tpindah_m", u"alias");
    MainState &state = mainState();
    GNojual->setObjectName(QStringLiteral("GNojual"));
    GNojual->setTitle(QStringLiteral("No. Jual"));
    BtnMember->setText(QStringLiteral("..."));
    lsn->hide();
    Memo1->hide();
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    ejml->setMaximumWidth(60);
    SpinEdit1->setRange(0, std::numeric_limits<int>::max());

    auto *member = new QHBoxLayout;
    auto *idBox = new QWidget;
    auto *idRow = new QHBoxLayout(idBox);
    idRow->setContentsMargins(0, 0, 0, 0);
    idRow->addWidget(new QLabel(QStringLiteral("ID Member")));
    idRow->addWidget(eIDMember, 1);
    idRow->addWidget(BtnMember);
    idRow->addWidget(new QLabel(QStringLiteral("F6")));
    member->addWidget(idBox, 2);
    member->addWidget(labelled(QStringLiteral("Nama/Alias"), ENamamember), 3);
    member->addWidget(ealias, 2);
    member->addWidget(labelled(QStringLiteral("Alamat"), ealamat), 4);
    member->addWidget(labelled(QStringLiteral("Jumlah"), ejml));

    auto *totals = new QHBoxLayout;
    QFont big = LblTotal->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    LblTotal->setFont(big);
    auto *left = new QVBoxLayout;
    left->addWidget(LblTotal);
    left->addWidget(lblnama);
    left->addWidget(Memo1);
    totals->addLayout(left, 3);
    totals->addWidget(new QLabel(QStringLiteral("Total Nilai")));
    totals->addWidget(ETJual);
    totals->addWidget(Button2);
    lsn->setMaximumHeight(80);
    totals->addWidget(lsn, 1);
    for (QPushButton *b : {bReset, BitBtn7, BitBtn8}) {
        b->setAutoDefault(false);
        totals->addWidget(b);
    }
    totals->addWidget(SpinEdit1);
    totals->addWidget(ccetak2);
    // build lays out the frame around the model and the totals row. The member row is then
    // inserted above everything at index 0, and the cast assumes the frame's layout is a
    // QVBoxLayout.
    build(&m_model, totals);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, member);

    // F8 saves like F9, and F6 opens the member picker with no search text. Escape empties the
    // code field so a barcode scan starts clean.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this,
            &TFPindah::BtnSimpanClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { OpenMemberPicker(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        eKodebrg->clear();
        eKodebrg->setFocus();
    });

    connect(BtnMember, &QToolButton::clicked, this, [this] { OpenMemberPicker(); });
    // Enter on the ID looks the member up and then moves on to the item code.
    connect(eIDMember, &QLineEdit::returnPressed, this, [this] {
        LoadMember();
        eKodebrg->setFocus();
    });
    // Enter in the name or the address opens the picker, searching by that text. Enter in the
    // alias only moves to the address, with its text selected.
    connect(ENamamember, &QLineEdit::returnPressed, this,
            [this] { OpenMemberPicker(ENamamember->text()); });
    connect(ealias, &QLineEdit::returnPressed, this, [this] {
        ealamat->setFocus();
        ealamat->selectAll();
    });
    connect(ealamat, &QLineEdit::returnPressed, this,
            [this] { OpenMemberPicker({}, ealamat->text()); });
    connect(ejml, &QLineEdit::returnPressed, this, &TFPindah::ejmlEnter);
    // After the frame's own Enter: the next item comes with quantity 1 again.
    connect(eKodebrg, &QLineEdit::returnPressed, this, [this] { ejml->setText(QStringLiteral("1")); });
    connect(Button2, &QPushButton::clicked, this, &TFPindah::Button2Click);
    connect(bReset, &QPushButton::clicked, this, &TFPindah::bResetClick);
    connect(BitBtn7, &QPushButton::clicked, this, &TFPindah::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFPindah::BitBtn8Click);
    // Drops every connection from BitBtn1's clicked signal to this window, including any the frame
    // made, so the button opens the design dialog instead.
    disconnect(BitBtn1, &QPushButton::clicked, this, nullptr);
    connect(BitBtn1, &QPushButton::clicked, this, &TFPindah::DesignClick);
    // Every dataChanged from the model recomputes the totals and the customer display.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &TFPindah::refreshTotals);
    // lblnama shows the current line's name. The bound check stops a stale index from reading past
    // the list after a removal.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                lblnama->setText(current.isValid() && current.row() < lineCount()
                                     ? m_model.lines().at(current.row()).namabrg
                                     : QString());
            });
    // Timer2 fires once, one second after printAfterSave starts it, and prints m_secondCopy. Print
    // errors here only show a message.
    Timer2.setSingleShot(true);
    Timer2.setInterval(1000);
    connect(&Timer2, &QTimer::timeout, this, [this] {
        try {
            printTextNote(m_secondCopy);
        } catch (const PrintError &e) {
            dialogs().error(e.message());
        }
    });
    ejml->installEventFilter(this);
    lsn->installEventFilter(this);
    eKodebrg->installEventFilter(this);

    // A fresh window starts on the walk-in member and shows the last saved number. A database
    // error is reported, and the window still opens.
    eIDMember->setText(WalkInMember);
    try {
        SpinEdit1->setValue(int(lastTransferNumber(state.CN1)));
        if (const auto contact = readMemberContact(state.CN1, WalkInMember)) {
            ENamamember->setText(contact->namamember);
            ealamat->setText(contact->alamat);
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

Money TFPindah::TransferTotal() const
{
    // Sums the line totals; with no lines the result is a default-constructed Money.
    Money total;
    for (const TransferLine &line : m_model.lines())
        total += line.total();
    return total;
}

// On a lookup error or an unknown ID, the name and address keep their previous text; only a found
// member overwrites both.
void TFPindah::LoadMember()
{
    std::optional<MemberContact> contact;
    try {
        contact = readMemberContact(mainState().CN1, eIDMember->text().trimmed());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (!contact) {
        dialogs().warning(QStringLiteral("ID Member : ") + eIDMember->text()
                          + QStringLiteral(" tidak ditemukan!"));
        eIDMember->setFocus();
        return;
    }
    ENamamember->setText(contact->namamember);
    ealamat->setText(contact->alamat);
}

void TFPindah::OpenMemberPicker(const QString &name, const QString &address)
{
    // The picker is modal, and its search fields are filled only from non-empty arguments. An
    // empty MemberId after exec means nothing was picked, and the form is left unchanged.
    TFListMember picker(this);
    if (!name.isEmpty())
        picker.Edit1->setText(name);
    if (!address.isEmpty())
        picker.Edit3->setText(address);
    picker.exec();
    if (picker.MemberId.isEmpty())
        return;
    eIDMember->setText(picker.MemberId);
    LoadMember();
    eKodebrg->setFocus();
}

void TFPindah::ejmlEnter()
{
    // More than four characters is refused with a warning, and the text stays for correction. An
    // empty field or "0" becomes 1, while "12" is kept as it is.
    const QString text = ejml->text().trimmed();
    if (text.size() > 4) {
        dialogs().warning(QStringLiteral("Jumlah terlalu banyak!"));
        return;
    }
    if (text.isEmpty() || text == QStringLiteral("0"))
        ejml->setText(QStringLiteral("1"));
    eKodebrg->setFocus();
}

QString TFPindah::entryQuantity() const
{
    return ejml->text();
}

void TFPindah::scanned(const QString &code)
{
    // A code that purchasedSerialItem maps to an item is added to lsn once, compared
    // case-insensitively, so scanning "ab12" after "AB12" adds nothing. Codes that map to nothing
    // leave the list alone.
    QString serialItem;
    try {
        serialItem = purchasedSerialItem(mainState().CN1, code);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (serialItem.isEmpty())
        return;
    for (int i = 0; i < lsn->count(); ++i) {
        if (lsn->item(i)->text().compare(code, Qt::CaseInsensitive) == 0)
            return;
    }
    lsn->addItem(code);
}

void TFPindah::logMissing(const QString &text)
{
    dialogs().warning(text);
    Memo1->show();
    Memo1->appendPlainText(text);
}

void TFPindah::codeNotFound(const QString &code)
{
    logMissing(QStringLiteral("Kode Barang : ") + code + QStringLiteral(" tidak ditemukan!"));
}

void TFPindah::addFound(const ItemRecord &item, const QString &quantity)
{
    // A quantity that typedTransferQuantity rejects stops here, with nothing added.
    const std::optional<Money> added = typedTransferQuantity(quantity);
    if (!added) {
        dialogs().warning(QStringLiteral("Jumlah harus lebih dari 0!"));
        return;
    }
    const MainState &state = mainState();
    const StockContext ctx = StockContext::of(mainState());
    // Stock is checked only when the shop forbids selling without stock and the item's category
    // keeps stock. In that case availability comes from availableStock; otherwise the item's
    // stokakhir is used unchecked.
    const bool keepsStock = !ctx.keepsNoStock(item.kategori);
    const bool checked = state.OptForbidSaleWithoutStock && keepsStock;
    Money available = item.stokakhir;
    try {
        if (checked)
            available = availableStock(ctx, item.kodebrg);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // With nothing available, the code is logged as out of stock, and no line is added or changed.
    if (checked && available <= Money()) {
        logMissing(QStringLiteral("Kode Barang : ") + item.kodebrg + QStringLiteral(" Stok Kosong!"));
        return;
    }
    // With merging on, a second scan of a listed code adds to that line, so 2 on the line plus 3
    // scanned gives 5, and any stock cut then applies to the merged amount. With merging off,
    // every scan appends a new line.
    int row = state.OptMergeSameCode ? lineOfCode(m_model.lines(), item.kodebrg) : -1;
    if (row >= 0) {
        m_model.line(row).jumlah += *added;
    } else {
        m_model.append(transferLineOf(item, *added, available, keepsStock));
        row = m_model.rowCount() - 1;
    }
    // The warning appears only for checked items, and only when cutToAvailable returns true for
    // the line.
    if (checked && cutToAvailable(m_model.line(row)))
        dialogs().warning(QStringLiteral("Stok Tidak mencukupi!"));
    // Notifying the row triggers refreshTotals through dataChanged. Focus then lands on the
    // quantity cell of the new or merged line.
    m_model.changed(row);
    focusCell(row, m_model.columnOf(QStringLiteral("Jumlah")));
}

// The Jumlah column's setter calls this. An invalid entry leaves jumlah unchanged. The stock check
// uses the keepsStock stored in the line when it was created.
void TFPindah::setQuantity(TransferLine &line, const QString &text)
{
    const std::optional<Money> typed = typedTransferQuantity(text);
    if (!typed) {
        dialogs().warning(QStringLiteral("Jumlah harus lebih dari 0!"));
        return;
    }
    line.jumlah = *typed;
    if (mainState().OptForbidSaleWithoutStock && line.keepsStock && cutToAvailable(line))
        dialogs().warning(QStringLiteral("Stok Tidak mencukupi!"));
}

bool TFPindah::focusQuantity() const
{
    // Asks the frame to move focus to the quantity cell only when the option is on and at least
    // one line exists.
    return mainState().OptFocusQuantity && lineCount() > 0;
}

QString TFPindah::lineName(int row) const
{
    return m_model.lines().at(row).namabrg;
}

void TFPindah::removeLine(int row)
{
    m_model.remove(row);
}

void TFPindah::refreshTotals()
{
    // Both total fields show the sum with no decimals. The display line shows the current row with
    // that label text and is skipped when no row is current.
    const QString total = TransferTotal().toDisplay(0);
    ETJual->setText(total);
    LblTotal->setText(QStringLiteral("Rp ") + total);
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid() || current.row() >= lineCount())
        return;
    try {
        mainState().ShowOnPoleDisplay(
            transferPoleText(m_model.lines().at(current.row()), LblTotal->text()));
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

bool TFPindah::readyToSave()
{
    // Saving is refused unless the entered member ID exists, and a database error also refuses it.
    try {
        if (!memberExists(mainState().CN1, eIDMember->text().trimmed())) {
            dialogs().warning(QStringLiteral("ID Member tidak terdaftar!"));
            return false;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    return true;
}

qint64 TFPindah::saveDocument(qint64 loadedNumber)
{
    // loadedNumber goes into the Transfer, so a transfer opened for editing is saved as its new
    // version. The serials follow lsn's order.
    Transfer transfer{loadedNumber, eIDMember->text().trimmed(), ealias->text(),
                      TglJual->dateTime(), m_model.lines(), {}};
    for (int i = 0; i < lsn->count(); ++i)
        transfer.serials << lsn->item(i)->text();
    const qint64 number = saveTransfer(StockContext::forSave(mainState(), this), transfer);
    // Raising TransfersChanged, the flag the transfer browser's setup points at, marks the
    // browser's list as out of date. SpinEdit1 then holds this number for reprint and design.
    mainState().TransfersChanged = true;
    SpinEdit1->setValue(int(number));
    return number;
}

void TFPindah::afterSave(qint64 number)
{
    // Cleared before printing: a failing printer can never lead to saving the lines twice.
    resetDocument();
    // Display errors are reported without stopping the print step.
    try {
        mainState().ShowOnPoleDisplay(ThankYou);
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
    printAfterSave(number);
}

void TFPindah::printAfterSave(qint64 number)
{
    // Print and database errors are caught here, after the transfer is already saved. The second
    // copy is queued only when the note came back as text lines and "Cetak 2 Kali" is checked, so
    // a template note is never repeated by the timer. The delivery note needs both the shop option
    // and a yes.
    try {
        if (dialogs().confirm(QStringLiteral("Cetak Nota?"))) {
            const QStringList printed = printTransferNote(
                number, {.timeNow = true, .now = Clock::now()}, this);
            if (!printed.isEmpty() && ccetak2->isChecked()) {
                m_secondCopy = printed;
                Timer2.start();
            }
        }
        if (mainState().OptPrintDeliveryNote
            && dialogs().confirm(QStringLiteral("Cetak Surat Jalan ?")))
            printDeliveryNote(number, this);
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFPindah::loadDocument(qint64 number)
{
    // A result whose replaces is zero is treated as not found, and the form is left untouched.
    // LoadMember then fills the name and address from the member record. refreshTotals runs on
    // every path, errors included.
    try {
        const Transfer loaded = loadTransfer(StockContext::of(mainState()), number);
        if (loaded.replaces == 0) {
            dialogs().warning(QStringLiteral("Pindah Barang Nomor ") + QString::number(number)
                              + QStringLiteral(" tidak ditemukan!"));
            return;
        }
        eIDMember->setText(loaded.idmember);
        LoadMember();
        ealias->setText(loaded.alias);
        TglJual->setDateTime(loaded.date);
        m_model.reset(loaded.lines);
        // The serial list is replaced, not merged.
        lsn->clear();
        lsn->addItems(loaded.serials);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    refreshTotals();
}

void TFPindah::clearDocument()
{
    // Returns to a blank walk-in transfer; the date and Memo1 keep their contents.
    m_model.reset();
    eIDMember->setText(WalkInMember);
    ealias->clear();
    LoadMember();
    lsn->clear();
}

void TFPindah::bResetClick()
{
    // Resets only the member and the lines, then redraws the totals and disables the line-delete
    // button.
    if (!dialogs().confirm(QStringLiteral("Simpan Reset Transaksi / Hapus Semua)?")))
        return;
    eIDMember->setText(WalkInMember);
    LoadMember();
    m_model.reset();
    refreshTotals();
    BtnHapus->setEnabled(false);
    eKodebrg->setFocus();
}

void TFPindah::Button2Click()
{
    // Shows or hides the serial list; the button reads "<" while the list is shown.
    lsn->setVisible(lsn->isHidden());
    Button2->setText(lsn->isHidden() ? QStringLiteral(">") : QStringLiteral("<"));
}

void TFPindah::BitBtn7Click()
{
    // Builds the memo heading from the form and adds city and phone only when the member record is
    // found. On a database error no memo is shown. The memo is displayed, not printed.
    MemoHeading heading{TglJual->date(), eIDMember->text(), ENamamember->text(), ealamat->text(),
                        {}, {}, ETJual->text()};
    try {
        if (const auto contact = readMemberContact(mainState().CN1, heading.idmember)) {
            heading.kota = contact->kota;
            heading.telp = contact->telp;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    showTextWindow(this, QStringLiteral("Memo Pesanan"),
                   transferMemoLines(stationNoteShop(), heading, m_model.lines()).join(u'\n'));
}

void TFPindah::BitBtn8Click()
{
    try {
        // Reprints the number in SpinEdit1, which is the last saved number or the value loaded at
        // startup, with a column heading.
        printTransferNote(SpinEdit1->value(), {.columnHeading = true}, this);
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFPindah::DesignClick()
{
    // The dialog's exec result is not checked: the design always opens afterwards, with the
    // SpinEdit1 transfer as sample data, and the template depends only on InvoiceChosen.
    TFdesain choice(QStringLiteral("Faktur Jual"), QStringLiteral("Surat Jalan"), this);
    choice.exec();
    try {
        const ReportData sample = transferNoteData(SpinEdit1->value());
        Report::design(choice.InvoiceChosen ? TransferNoteTemplate : DeliveryDesignTemplate, sample, this);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

ReportData TFPindah::reportData(qint64 number) const
{
    return transferNoteData(number);
}

QStringList TFPindah::noteLines(qint64 number) const
{
    return transferNoteLines(stationNoteShop(), {}, readTransferNote(mainState().CN1, number));
}

void TFPindah::showEvent(QShowEvent *event)
{
    StockEntryWindow::showEvent(event);
    // A hidden number group means a new transfer, so focus goes straight to the item code.
    if (GNojual->isHidden())
        eKodebrg->setFocus();
}

bool TFPindah::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down change the quantity by one and never go below 1: "3" with Down gives "2", "1"
    // with Down stays "1", and an empty field counts as 1. The key is consumed.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ejml && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const QString text = ejml->text().trimmed();
            const int now = text.isEmpty() ? 1 : text.toInt();
            ejml->setText(QString::number(std::max(1, now + (key == Qt::Key_Up ? 1 : -1))));
            return true;
        }
        // Left at the start of the code field jumps back to the quantity, with its text selected
        // for overwriting.
        if (watched == eKodebrg && key == Qt::Key_Left && eKodebrg->cursorPosition() == 0) {
            ejml->setFocus();
            ejml->selectAll();
            return true;
        }
        // Delete on a serial asks for confirmation first, and the key is consumed whether or not
        // the user agrees.
        if (watched == lsn && key == Qt::Key_Delete && lsn->currentItem()) {
            if (dialogs().confirm(QStringLiteral("Yakin hapus List Barcode : ")
                                  + lsn->currentItem()->text() + QStringLiteral("?")))
                delete lsn->takeItem(lsn->currentRow());
            return true;
        }
    }
    return StockEntryWindow::eventFilter(watched, event);
}
