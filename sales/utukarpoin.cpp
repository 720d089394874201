/*
 * Records an exchange of a member's points. The opener fills the member fields and the points
 * held. The user types how many points to exchange and, when permitted, the value of one point;
 * the remaining points and the money value are recomputed whenever either field changes. Saving
 * checks the user's exchange right, reads both numbers, asks for confirmation and hands the
 * exchange to exchangePoints. Only a successful save accepts the dialog, while a refusal or a
 * database error keeps it open with a message.
 */
#include "utukarpoin.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "MemberLoyalty.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "StockPosting.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Lets the constructor mark fields read-only inside its initializer list.
QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    return edit;
}

// Reads a field with the same options the save step uses for Jumlah Tukar; an empty optional means
// the text did not read.
std::optional<Money> whole(const QString &text)
{
    return readNumber(text, {NumberForm::Typed, false, true}).value;
}

} // namespace

TFTukarPoin::TFTukarPoin(QWidget *parent)
    : QDialog(parent), EIDMember(readOnly(named(new QLineEdit, "EIDMember"))),
      ENama(readOnly(named(new QLineEdit, "ENama"))),
      EPoin(readOnly(named(new QLineEdit(QStringLiteral("0")), "EPoin"))),
      ETukar(named(new QLineEdit(QStringLiteral("0")), "ETukar")),
      ESisa(readOnly(named(new QLineEdit(QStringLiteral("0")), "ESisa"))),
      ENpoin(named(new QLineEdit, "ENpoin")),
      Enilai(readOnly(named(new QLineEdit(QStringLiteral("0")), "Enilai"))),
      TglTukar(named(new QDateEdit, "TglTukar")),
      BitBtn1(named(new QPushButton(QStringLiteral("Simpan")), "BitBtn1")),
      BitBtn2(named(new QPushButton(QStringLiteral("&Keluar")), "BitBtn2"))
{
    MainState &s = mainState();
    setObjectName(QStringLiteral("FTukarPoin"));
    setWindowTitle(QStringLiteral("Tukar Poin"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The exchange date defaults to today and can be changed from the calendar popup.
    TglTukar->setDate(Clock::today());
    TglTukar->setCalendarPopup(true);
    // Starts from the point value held in the main state.
    ENpoin->setText(s.OptPointValue.toDisplay());
    // The shop's value of a point holds unless the user may change it for this exchange.
    ENpoin->setReadOnly(!s.CanEditPointValue);
    // With auto-default off, neither button becomes the dialog's default, and Enter is left to the
    // EnterOrder set up below.
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("ID Member"), EIDMember);
    form->addRow(QStringLiteral("Nama"), ENama);
    form->addRow(QStringLiteral("Total Poin"), EPoin);
    form->addRow(QStringLiteral("Jumlah Tukar"), ETukar);
    form->addRow(QStringLiteral("Sisa Poin"), ESisa);
    form->addRow(QStringLiteral("Nilai 1 Poin"), ENpoin);
    form->addRow(QStringLiteral("Nilai Tukar Rp"), Enilai);
    form->addRow(QStringLiteral("Tgl Tukar"), TglTukar);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    form->addRow(buttons);

    // Only ETukar and ENpoin trigger a recompute. textChanged also fires on setText, but EPoin has
    // no connection, so a newly filled EPoin counts from the next change of ETukar or ENpoin.
    connect(ETukar, &QLineEdit::textChanged, this, &TFTukarPoin::ETukarKeyUp);
    connect(ENpoin, &QLineEdit::textChanged, this, &TFTukarPoin::ETukarKeyUp);
    connect(BitBtn1, &QPushButton::clicked, this, &TFTukarPoin::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    (new EnterOrder(this, {ETukar, ENpoin, TglTukar}))->onEnter(TglTukar, [this] {
        BitBtn1Click();
    });
}

void TFTukarPoin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focuses the points to exchange with the initial "0" selected, so typing replaces it.
    if (!event->spontaneous()) {
        ETukar->setFocus();
        ETukar->selectAll();
    }
}

void TFTukarPoin::ETukarKeyUp()
{
    const std::optional<Money> held = whole(EPoin->text());
    const std::optional<Money> points = whole(ETukar->text());
    const std::optional<Money> value = readNumber(ENpoin->text(), {}).value;
    // When any of the three fields does not read, for example when ETukar is emptied, the
    // remainder falls back to the points held as shown and the value to "0".
    if (!held || !points || !value) {
        ESisa->setText(EPoin->text());
        Enilai->setText(QStringLiteral("0"));
        return;
    }
    // For example, 120 points held and 50 exchanged at 100 per point give ESisa 70 and Enilai 5000
    // in display form.
    ESisa->setText((*held - *points).toSqlText());
    Enilai->setText((*points * *value).toDisplay());
}

void TFTukarPoin::BitBtn1Click()
{
    MainState &s = mainState();
    // The right is checked before anything is read, so a user without it gets this message
    // whatever was typed.
    if (!s.CanExchangePoints) {
        dialogs().information(QStringLiteral("Anda tidak berhak menukar poin member!"));
        return;
    }
    // Both numbers are parsed again rather than taken from ESisa or Enilai, and each refusal names
    // its field through numberRefusal.
    const NumberReading points = readNumber(ETukar->text(), {NumberForm::Typed, false, true});
    if (!points.value) {
        dialogs().information(numberRefusal(points.problem, QStringLiteral("Jumlah Tukar")));
        return;
    }
    const NumberReading value = readNumber(ENpoin->text(), {});
    if (!value.value) {
        dialogs().information(numberRefusal(value.problem, QStringLiteral("Nilai 1 Poin")));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin Simpan Tukar Poin ID Member : ")
                           + EIDMember->text() + QStringLiteral(" ?")))
        return;
    try {
        // exchangePoints gets the member ID, the typed points, the point value and the chosen
        // date; ESisa and Enilai are for display only.
        exchangePoints(StockContext::of(s), EIDMember->text(), *points.value, *value.value,
                       TglTukar->date());
    } catch (const DocumentRefused &refused) {
        dialogs().information(refused.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    accept();
}
