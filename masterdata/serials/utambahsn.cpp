/*
 * Collects the serial numbers of incoming goods on two tabs: a numeric run between a first and a
 * last number, or a list built one scanned serial at a time, each tab with its own supplier choice
 * and expiry date. Each tab's Simpan runs its own checks and then passes its serials to save. save
 * checks the supplier, checks that there is at least one serial, checks that refusedSerials finds
 * none, asks for confirmation, and only then sets SaveMode and accepts. Callers then read serials,
 * supplierCode and expiry, which pick their tab from SaveMode; with SaveMode still 0, serials is
 * empty and the other two read the Urut tab.
 */
#include "utambahsn.h"

#include "Clock.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SerialNumbers.h"
#include "SerialRun.h"
#include "SupplierChoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {

QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QDateEdit *expiryEdit(const char *name)
{
    // Both expiry dates start thirty days after Clock's current date.
    auto *edit = named(new QDateEdit(Clock::now().date().addDays(30)), name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QHBoxLayout *buttonRow(QPushButton *save, QPushButton *close)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save);
    row->addWidget(close);
    return row;
}

} // namespace

TFtambahSN::TFtambahSN(QWidget *parent)
    : QDialog(parent), PageControl1(named(new QTabWidget, "PageControl1")),
      Edit1(named(new QLineEdit, "Edit1")), Edit2(named(new QLineEdit, "Edit2")),
      Edit3(readOnly(named(new QLineEdit(QStringLiteral("1")), "Edit3"))),
      ComboBox1(named(new QComboBox, "ComboBox1")), Label5(named(new QLabel, "Label5")),
      tgl(expiryEdit("tgl")), BitBtn1(plainButton("BitBtn1", QStringLiteral("Simpan"), this)),
      BitBtn2(plainButton("BitBtn2", QStringLiteral("Tutup"), this)),
      esn2(named(new QLineEdit, "esn2")), lsn(named(new QListWidget, "lsn")),
      Edit4(readOnly(named(new QLineEdit(QStringLiteral("0")), "Edit4"))),
      ComboBox2(named(new QComboBox, "ComboBox2")), Label9(named(new QLabel, "Label9")),
      tgl1(expiryEdit("tgl1")), Hapus(plainButton("Hapus", QStringLiteral("Hapus"), this)),
      Button1(plainButton("Button1", QStringLiteral("Hapus Semua"), this)),
      BitBtn3(plainButton("BitBtn3", QStringLiteral("Simpan"), this)),
      BitBtn4(plainButton("BitBtn4", QStringLiteral("Tutup"), this))
{
    setObjectName(QStringLiteral("FtambahSN"));
    setWindowTitle(QStringLiteral("FTambahSN"));
    m_runSupplier = new SupplierChoice(mainState().CN1, ComboBox1, Label5);
    m_listSupplier = new SupplierChoice(mainState().CN1, ComboBox2, Label9);
    // One digits-only validator, owned by the dialog, serves both ends of the run, so Edit1 and
    // Edit2 accept only digits or nothing at all.
    const auto *digits = new QRegularExpressionValidator(QRegularExpression(u"\\d*"_qs), this);
    Edit1->setValidator(digits);
    Edit2->setValidator(digits);

    PageControl1->addTab(buildRunTab(), QStringLiteral("Urut"));
    PageControl1->addTab(buildListTab(), QStringLiteral("Acak"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // A change to either end of the run recomputes the total shown in Edit3.
    connect(Edit1, &QLineEdit::textChanged, this, &TFtambahSN::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TFtambahSN::Edit1Change);
    connect(Hapus, &QPushButton::clicked, this, &TFtambahSN::HapusClick);
    connect(Button1, &QPushButton::clicked, this, &TFtambahSN::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFtambahSN::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFtambahSN::BitBtn3Click);
    // Tutup rejects without touching SaveMode, so the caller still sees 0.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    (new EnterOrder(this, {Edit1, Edit2, ComboBox1, tgl, esn2, ComboBox2, tgl1}))
        ->onEnter(tgl, [this] { BitBtn1Click(); })
        .onEnter(esn2, [this] { esn2KeyDown(); })
        .onEnter(tgl1, [this] { BitBtn3Click(); });
    focusField(Edit1);
}

QWidget *TFtambahSN::buildRunTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("SN AWAL"), Edit1);
    form->addRow(QStringLiteral("SN AKHIR"), Edit2);
    form->addRow(QStringLiteral("TOTAL"), Edit3);
    form->addRow(QStringLiteral("SUPPLIER"), ComboBox1);
    form->addRow(QString(), Label5);
    form->addRow(QStringLiteral("Tgl Expired"), tgl);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttonRow(BitBtn1, BitBtn2));
    return tab;
}

QWidget *TFtambahSN::buildListTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("SN"), esn2);
    form->addRow(QString(), lsn);
    auto *remove = new QHBoxLayout;
    remove->addWidget(Hapus);
    remove->addWidget(Button1);
    remove->addStretch();
    form->addRow(QString(), remove);
    form->addRow(QStringLiteral("TOTAL"), Edit4);
    form->addRow(QStringLiteral("SUPPLIER"), ComboBox2);
    form->addRow(QString(), Label9);
    form->addRow(QStringLiteral("Tgl Expired"), tgl1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(form);
    layout->addLayout(buttonRow(BitBtn3, BitBtn4));
    return tab;
}

// Returns the list tab's serials in the order they were added; an empty list gives an empty
// result.
QStringList TFtambahSN::listed() const
{
    QStringList result;
    for (int i = 0; i < lsn->count(); ++i)
        result.append(lsn->item(i)->text());
    return result;
}

// Rebuilds the serials from the widgets of the tab that SaveMode names, so it gives what save
// checked only while those widgets are unchanged; with SaveMode 0 it returns nothing.
QStringList TFtambahSN::serials() const
{
    // An unreadable run gives a count of 0 here.
    if (SaveMode == 1)
        return serialRun(Edit1->text(), serialRunTotal(Edit1->text(), Edit2->text()).value_or(0));
    if (SaveMode == 2)
        return listed();
    return {};
}

// Any SaveMode other than 2, including 0, reads the Urut tab's supplier; expiry picks its date the
// same way.
QString TFtambahSN::supplierCode() const
{
    return SaveMode == 2 ? m_listSupplier->code() : m_runSupplier->code();
}

QDate TFtambahSN::expiry() const
{
    return SaveMode == 2 ? tgl1->date() : tgl->date();
}

// Edit3 is blank while the two ends do not give a total.
void TFtambahSN::Edit1Change()
{
    const auto total = serialRunTotal(Edit1->text(), Edit2->text());
    Edit3->setText(total ? QString::number(*total) : QString());
}

void TFtambahSN::esn2KeyDown()
{
    // Surrounding spaces are dropped, and a blank scan adds nothing.
    const QString serial = esn2->text().trimmed();
    if (serial.isEmpty())
        return;
    // Qt::MatchFixedString compares the whole text without regard to case, so "ab12" is refused
    // when "AB12" is already listed; the text is selected so that the next scan replaces it.
    if (!lsn->findItems(serial, Qt::MatchFixedString).isEmpty()) {
        esn2->selectAll();
        return;
    }
    lsn->addItem(serial);
    // Edit4 is rewritten after each change, so it always shows the list's count.
    Edit4->setText(QString::number(lsn->count()));
    esn2->clear();
}

void TFtambahSN::HapusClick()
{
    QListWidgetItem *item = lsn->currentItem();
    // With no current item, or when the user answers No, nothing is removed.
    if (!item || !dialogs().confirm(QStringLiteral("Yakin hapus %1?").arg(item->text())))
        return;
    // Deleting the item takes it out of lsn; with three serials listed, TOTAL then shows 2.
    delete item;
    Edit4->setText(QString::number(lsn->count()));
}

void TFtambahSN::Button1Click()
{
    if (!dialogs().confirm(QStringLiteral("Yakin hapus semua?")))
        return;
    lsn->clear();
    Edit4->setText(QStringLiteral("0"));
}

void TFtambahSN::BitBtn1Click()
{
    const auto total = serialRunTotal(Edit1->text(), Edit2->text());
    // A missing total means the two ends are not usable numbers.
    if (!total) {
        dialogs().warning(QStringLiteral("SN AWAL dan SN AKHIR harus berupa angka!"));
        return;
    }
    // A run longer than MaxSerialRun is refused before any serials are generated.
    if (*total > MaxSerialRun) {
        dialogs().warning(QStringLiteral("Total SN maksimal %1!").arg(MaxSerialRun));
        return;
    }
    // A negative total is raised to 0, so serialRun never gets a negative count, and save then
    // refuses the empty run.
    save(1, serialRun(Edit1->text(), std::max<qint64>(*total, 0)), m_runSupplier->code());
}

void TFtambahSN::BitBtn3Click()
{
    save(2, listed(), m_listSupplier->code());
}

// The checks stop at the first failure, in this order: supplier, at least one serial,
// refusedSerials against the database (told whether this is a numeric run), then confirmation.
void TFtambahSN::save(int mode, const QStringList &serials, const QString &supplier)
{
    if (supplier.isEmpty()) {
        dialogs().warning(QStringLiteral("Kode Supplier harus dipilih!"));
        return;
    }
    if (serials.isEmpty()) {
        dialogs().warning(QStringLiteral("Total Tidak Boleh Kurang Dari 1!"));
        return;
    }
    if (const QStringList refused = refusedSerials(mainState().CN1, serials, mode == 1);
        !refused.isEmpty()) {
        dialogs().warning(refusedSerialsMessage(refused));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin Simpan Data SN?")))
        return;
    // SaveMode is set only after Yes and right before accept, so a refused or cancelled save
    // leaves it unchanged.
    SaveMode = mode;
    accept();
}
