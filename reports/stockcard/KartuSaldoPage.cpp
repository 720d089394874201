/*
 * Runs the "Kartu Saldo" page, which shows the balance card of a period in a grid and can
 * recalculate its snapshots from a typed start value. Tampil builds balanceCardQuery for the dates
 * as they are at click time and loads it into the page's one model. Print, design and Excel export
 * take their rows from that model, so they hold what the last Tampil loaded, while the period they
 * are given is read from the date edits at the moment of the click. Recalculation checks the
 * user's right, reads the start value, asks for confirmation, calls recalculateBalances and, on
 * success, runs Tampil again so the grid holds the rewritten snapshots.
 */
#include "KartuSaldoPage.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "ReportWidgets.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The model is built with the card's columns before any query runs and belongs to the page through
// its QObject parent.
KartuSaldoPage::KartuSaldoPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(balanceCardColumns(), this))
{
    // Both date edits start at the bounds of the current month.
    const ReportPeriod month = ReportPeriod::thisMonth();
    Tglsaldo1 = periodEdit("Tglsaldo1", month.from);
    tglsaldo2 = periodEdit("tglsaldo2", month.to);
    BTampilSales4 = button("BTampilSales4", QStringLiteral("Tampil"));
    BCetakSales2 = button("BCetakSales2", QStringLiteral("Cetak"));
    BDesainSales2 = button("BDesainSales2", QStringLiteral("Desain"));
    BitBtn7 = button("BitBtn7", QStringLiteral("Export To Excel"));
    Button1 = button("Button1", QStringLiteral("Hitung Ulang Mulai Dari"));
    Edit1 = named(new QLineEdit, "Edit1");
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setMaximumWidth(180);
    DBGrid3 = reportGrid("DBGrid3", m_model);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controlRow({new QLabel(QStringLiteral("Periode")), Tglsaldo1,
                                  new QLabel(QStringLiteral("s/d")), tglsaldo2, BTampilSales4,
                                  BCetakSales2, BDesainSales2, BitBtn7}));
    layout->addLayout(controlRow({Button1, Edit1}));
    layout->addWidget(DBGrid3, 1);

    connect(BTampilSales4, &QPushButton::clicked, this, &KartuSaldoPage::BTampilSales4Click);
    connect(BCetakSales2, &QPushButton::clicked, this, &KartuSaldoPage::BCetakSales2Click);
    connect(BDesainSales2, &QPushButton::clicked, this, &KartuSaldoPage::BDesainSales2Click);
    connect(BitBtn7, &QPushButton::clicked, this, &KartuSaldoPage::BitBtn7Click);
    connect(Button1, &QPushButton::clicked, this, &KartuSaldoPage::Button1Click);
}

// The SQL is built for the main connection's dialect, and the dates are read afresh on every
// click.
void KartuSaldoPage::BTampilSales4Click()
{
    const BalanceCardQuery card =
        balanceCardQuery(periodOf(Tglsaldo1, tglsaldo2), mainState().CN1.dialect());
    openView(m_model, DBGrid3, card.sql, card.binds);
}

// Print and design both use this, so they show the rows of the last Tampil rather than a new query
// for the dates now set.
ReportData KartuSaldoPage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBSaldo"), reportRows(*m_model));
    return data;
}

void KartuSaldoPage::BCetakSales2Click()
{
    printReport(this, QStringLiteral("KartuSaldo"), printData(), periodOf(Tglsaldo1, tglsaldo2),
                std::nullopt);
}

void KartuSaldoPage::BDesainSales2Click()
{
    designReport(QStringLiteral("KartuSaldo"), printData(), periodOf(Tglsaldo1, tglsaldo2));
}

void KartuSaldoPage::BitBtn7Click()
{
    // Export happens only when sheetOfBeside yields a sheet; an empty result ends the click with
    // no message.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this,
                          periodTitle(QStringLiteral("Laporan Saldo Barang Periode"),
                                      periodOf(Tglsaldo1, tglsaldo2)),
                          *m_model))
        exportGridToXlsx(this, *sheet);
}

void KartuSaldoPage::Button1Click()
{
    MainState &s = mainState();
    // The right is checked first, so a user without it is never asked for a value or a
    // confirmation.
    if (!s.CanRecalculateBalance) {
        dialogs().warning(QStringLiteral("Anda tidak berhak menghitung ulang Saldo!"));
        return;
    }
    // An empty or unreadable value stops here with the refusal for its problem, before the period
    // is read or anything is asked.
    const NumberReading start = readNumber(Edit1->text().trimmed(), {NumberForm::Typed, true});
    if (!start.value) {
        dialogs().warning(numberRefusal(start.problem, QStringLiteral("Saldo")));
        return;
    }
    const ReportPeriod period = periodOf(Tglsaldo1, tglsaldo2);
    // Declining leaves the data untouched; the prompt shows the value exactly as it will be
    // searched for, with the period's caption.
    if (!dialogs().confirm(
            QStringLiteral("Yakin Hitung Ulang Saldo mulai dari Saldo %1 periode %2?")
                .arg(start.value->toDisplay(), period.caption())))
        return;
    std::optional<int> rewritten;
    // A database error shows its message and returns without reloading the grid.
    try {
        rewritten = recalculateBalances(s.CN1, period, *start.value);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // An empty result means no row of the card holds that snapshot, so nothing was rewritten and
    // the grid is left as it is.
    if (!rewritten) {
        dialogs().warning(
            QStringLiteral("Saldo %1 tidak ada pada kartu!").arg(start.value->toDisplay()));
        return;
    }
    dialogs().information(QStringLiteral("%1 dokumen dihitung ulang.").arg(*rewritten));
    // Reloads the card so that the grid, and any print taken next, show the rewritten snapshots.
    BTampilSales4Click();
}
