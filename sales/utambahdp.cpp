/*
 * Collects a signed deposit amount for the member whose ID and name the opener put into the two
 * read-only fields. The amount is reformatted with thousands separators while it is typed. Enter
 * moves from the sign to the amount and then runs the save step. Each programmatic show resets the
 * amount to "0", and DepositAmount holds the signed amount only after a confirmed save, just
 * before the dialog accepts.
 */
#include "utambahdp.h"

#include "DialogService.h"
#include "EnterOrder.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "SharedHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFTambahDP::TFTambahDP(QWidget *parent)
    : QDialog(parent), Edit1(named(new QLineEdit, "Edit1")), Edit2(named(new QLineEdit, "Edit2")),
      ComboBox1(named(new QComboBox, "ComboBox1")), Edit3(named(new QLineEdit, "Edit3")),
      BitBtn1(named(new QPushButton(QStringLiteral("&SIMPAN")), "BitBtn1"))
{
    setObjectName(QStringLiteral("FTambahDP"));
    setWindowTitle(QStringLiteral("Tambah Deposit"));
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    ComboBox1->addItems({QStringLiteral("+"), QStringLiteral("-")});
    Edit3->setAlignment(Qt::AlignRight);
    BitBtn1->setAutoDefault(false);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("ID"), Edit1);
    form->addRow(QStringLiteral("Nama"), Edit2);
    form->addRow(QStringLiteral("+/-"), ComboBox1);
    form->addRow(QStringLiteral("Nominal Deposit"), Edit3);
    form->addRow(BitBtn1);
    // Only user edits are reformatted, and setText does not emit textEdited, so the lambda never
    // runs again on its own output.
    connect(Edit3, &QLineEdit::textEdited, this, [this] {
        if (!Edit3->text().isEmpty())
            Edit3->setText(formatThousands(Edit3->text()));
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFTambahDP::BitBtn1Click);
    (new EnterOrder(this, {ComboBox1, Edit3}))->onEnter(Edit3, [this] { BitBtn1Click(); });
}

void TFTambahDP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored; skipping them keeps a half-typed amount and the current DepositAmount.
    if (event->spontaneous())
        return;
    DepositAmount = QStringLiteral("0");
    Edit3->setText(QStringLiteral("0"));
    Edit3->setFocus();
    Edit3->selectAll();
}

void TFTambahDP::BitBtn1Click()
{
    // Index 1 is "-" in the order the items were added; "+" adds no sign, so a raise is stored
    // unsigned.
    const QString sign = ComboBox1->currentIndex() == 1 ? QStringLiteral("-") : QString();
    // Only the digits of the shown text are read, so with "-" chosen an amount of 25000 ends as
    // "-25000".
    const QString digits = digitsOnly(Edit3->text());
    const NumberReading amount = readNumber(digits, {NumberForm::Plain});
    // An amount that does not read, or reads as zero, is refused before anything is confirmed.
    if (!amount.value || amount.value->isZero()) {
        dialogs().information(QStringLiteral("Anda belum menginputkan Nilai!"));
        return;
    }
    // Reset before asking, so cancelling the confirmation leaves "0" for the opener.
    DepositAmount = QStringLiteral("0");
    if (!dialogs().confirmYesCancel(QStringLiteral("Yakin Simpan Deposit Member : ") + Edit1->text()
                                    + QStringLiteral(" senilai Rp ") + sign + Edit3->text() + u'?'))
        return;
    DepositAmount = sign + amount.value->toSqlText();
    accept();
}
