/*
 * The opening-cash dialog shows a heading, an "Rp" amount row and a save button. It regroups the
 * amount into thousands as it is typed. Saving, by the button or by Enter in the edit, reads the
 * amount and stores it as the day's opening balance together with its central copy, then closes
 * the dialog as accepted. A refused amount or a database error keeps the dialog open and shows the
 * message instead.
 */
#include "usawal.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFSawal::TFSawal(QWidget *parent)
    : QDialog(parent), Edit1(new QLineEdit(QStringLiteral("0"))),
      BitBtn1(new QPushButton(QStringLiteral("&Simpan")))
{
    setObjectName(QStringLiteral("FSawal"));
    setWindowTitle(QStringLiteral("Saldo Awal"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAlignment(Qt::AlignRight);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *heading = new QLabel(QStringLiteral("MASUKKAN SALDO AWAL"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Rp")));
    amountRow->addWidget(Edit1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(amountRow);
    layout->addWidget(BitBtn1);

    // Every text change, including the one made by the regrouping itself, passes the edit back to
    // the thousands formatter.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { mainState().FormatThousandsEdit(Edit1); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFSawal::BitBtn1Click);
    (new EnterOrder(this, {Edit1}))->onEnter(Edit1, [this] { BitBtn1Click(); });
}

void TFSawal::BitBtn1Click()
{
    const NumberReading read = openingCashAmount(Edit1->text());
    // An empty value means the typed text was refused; `problem` holds the reason that
    // numberRefusal words for the user.
    if (!read.value) {
        dialogs().warning(numberRefusal(read.problem, QStringLiteral("Saldo Awal")));
        return;
    }
    const std::optional<Money> &amount = read.value;
    MainState &s = mainState();
    try {
        // One clock reading supplies both the balance's date and its timestamp, so the two cannot
        // fall on different days around midnight.
        const QDateTime now = Clock::now();
        addOpeningBalance(s.CN1, {s.UserId, *amount, now.date()}, now, s.BranchCode,
                          requestQueue());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // Accepted only after the write succeeded, so every early return above leaves the dialog open
    // with nothing saved.
    accept();
}
