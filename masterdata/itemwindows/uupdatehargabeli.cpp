/*
 * Corrects the cost recorded on one item's sales lines within a date range. The period defaults to
 * the first of the current month through today. Saving checks the cost and asks for confirmation
 * with a question built from the code, cost and both dates. It then calls correctSalesCost. The
 * dialog accepts only when that call reports a change; it stays open when no sales fall in the
 * period or the database fails.
 */
#include "uupdatehargabeli.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "SalesCostCorrection.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QDateEdit *dateEdit(const char *name, const QDate &date)
{
    auto *edit = named(new QDateEdit(date), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"dd/MM/yyyy"_qs);
    return edit;
}

} // namespace

TFupdatehargabeli::TFupdatehargabeli(QWidget *parent)
    : QDialog(parent), ekode(named(new QLineEdit, "ekode")), enama(named(new QLineEdit, "enama")),
      tgl1(dateEdit("tgl1", Clock::today().addDays(1 - Clock::today().day()))),
      tgl2(dateEdit("tgl2", Clock::today())), Edit2(named(new QLineEdit, "Edit2")),
      Button1(plainButton("Button1", u"Simpan"_qs, this))
{
    setObjectName(u"Fupdatehargabeli"_qs);
    setWindowTitle(u"Fupdatehargabeli"_qs);
    Edit2->setAlignment(Qt::AlignRight);
    auto *period = new QHBoxLayout;
    period->addWidget(tgl1);
    period->addWidget(new QLabel(u"s/d"_qs));
    period->addWidget(tgl2);
    auto *form = new QFormLayout(this);
    form->addRow(new QLabel(u"SAMAKAN HARGA BELI DI DATA PENJUALAN"_qs));
    form->addRow(u"Kode"_qs, ekode);
    form->addRow(u"Nama"_qs, enama);
    form->addRow(u"Periode"_qs, period);
    form->addRow(u"Harga beli Rp"_qs, Edit2);
    form->addRow(Button1);
    connect(Edit2, &QLineEdit::textEdited, this,
            [this] { mainState().FormatThousandsEdit(Edit2); });
    connect(Button1, &QPushButton::clicked, this, &TFupdatehargabeli::Button1Click);
    new EnterOrder(this, {ekode, enama, tgl1, tgl2, Edit2, Button1});
}

void TFupdatehargabeli::Button1Click()
{
    const QString typed = Edit2->text().trimmed();
    // Only an empty text or the literal "0" is caught here; other spellings of zero, such as "00",
    // go on to readNumber.
    if (typed.isEmpty() || typed == u"0"_qs) {
        dialogs().information(u"Harga Beli belum diisi!"_qs);
        return;
    }
    const NumberReading cost = readNumber(typed, {NumberForm::Typed, false, true});
    if (!cost.value) {
        dialogs().warning(numberRefusal(cost.problem, u"Harga Beli"_qs));
        return;
    }
    // The code is read from the edit at save time, so whatever the edit holds then is the code
    // that gets corrected, even if it differs from what the opener filled in.
    const QString code = ekode->text().trimmed();
    if (!dialogs().confirm(costCorrectionQuestion(code, *cost.value, tgl1->date(), tgl2->date())))
        return;
    try {
        // A false result means no sales line of this code fell between the two dates, and the
        // dialog stays open for another period.
        if (!correctSalesCost(mainState().CN1, code, *cost.value, tgl1->date(), tgl2->date())) {
            dialogs().information(u"Tidak ditemukan transaksi pada periode Tanggal terpilih!"_qs);
            return;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    accept();
}
