/*
 * Gives the members window's eight popup entries their actions, by position in the popup. Entries
 * for one member read the grid's current row into a Member and do nothing when no row is current.
 * Each change checks the user's right through allowed, asks where needed, and runs through changed
 * so that refusals and database errors become messages. The grid is refreshed only after a change
 * ran. The history entries open a tab in the window's MDI panel, or reuse one already open.
 */
#include "MemberMenu.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "MemberChange.h"
#include "MemberLoyalty.h"
#include "NumberText.h"
#include "SqlGridModel.h"
#include "StockPosting.h"
#include "udatadeposit.h"
#include "udatamember.h"
#include "uhistorytukar.h"
#include "utambahdp.h"
#include "utukarpoin.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>

namespace {

// The current row's member as the actions use it; points are kept as SQL text because the exchange
// dialog shows them in its edits.
struct Member {
    QString id;
    QString name;
    QString points;
};

// Nothing when the grid has no valid current cell; points go through Money so the text has Money's
// own SQL form.
std::optional<Member> currentMember(TFDataMember &w)
{
    const QModelIndex current = w.DBGrid1->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const SqlGridModel &m = *w.gridModel();
    return Member{m.text(current.row(), QStringLiteral("idmember")),
                  m.text(current.row(), QStringLiteral("namamember")),
                  Money::fromVariant(m.value(current.row(), QStringLiteral("poin"))).toSqlText()};
}

// A history window as a tab of the document panel the members window sits in, one per
// kind; a separate window where there is no panel.
template <typename Window> void openHistory(TFDataMember &w)
{
    // The window has a panel only when its parent is an MDI subwindow; a null cast result takes
    // the separate-window path.
    auto *sub = qobject_cast<QMdiSubWindow *>(w.parentWidget());
    QMdiArea *panel = sub ? sub->mdiArea() : nullptr;
    if (panel) {
        // A subwindow already holding this window type is activated instead of a second tab of the
        // same kind being added.
        for (QMdiSubWindow *open : panel->subWindowList()) {
            if (qobject_cast<Window *>(open->widget())) {
                panel->setActiveSubWindow(open);
                return;
            }
        }
        QMdiSubWindow *added = panel->addSubWindow(new Window);
        // Deleting on close frees the history window when its tab is closed.
        added->setAttribute(Qt::WA_DeleteOnClose);
        added->showMaximized();
        return;
    }
    auto *window = new Window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void printDepositReceipt(MainState &s, const Member &m, Money amount, Money balance)
{
    DepositReceipt r{s.CompanyName, s.ReceiptInfo1, s.ReceiptInfo2, s.ReceiptWidth,
                     Clock::now(),  m.id,           m.name,         amount,
                     balance,       s.ReceiptFooter};
    QStringList lines = depositReceiptLines(r);
    // Only the exact text "Dot Matrix" takes the raw path; its five appended blank lines feed the
    // paper past the tear edge before the text is sent raw.
    if (s.PrinterKind == u"Dot Matrix") {
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral(" ");
        s.PrintRaw(lines.join(u'\n'));
    } else {
        s.PrintLines(lines);
    }
}

void topUp(TFDataMember &w, const Member &m)
{
    MainState &s = mainState();
    if (!allowed(s.CanChangeDeposit, QStringLiteral("mengubah saldo member")))
        return;
    TFTambahDP amountDialog(&w);
    amountDialog.Edit1->setText(m.id);
    amountDialog.Edit2->setText(m.name);
    amountDialog.exec();
    // DepositAmount is read whichever way the dialog closed, so a cancelled dialog only stops here
    // when its amount does not parse or is zero.
    const std::optional<Money> amount = Money::parse(amountDialog.DepositAmount);
    if (!amount || amount->isZero())
        return;
    Money balance;
    // The balance is set inside the change and is used only when changed reported that the change
    // ran.
    if (!changed([&] { balance = changeDeposit(StockContext::of(s), m.id, m.name, *amount); }))
        return;
    if (dialogs().confirm(QStringLiteral("Cetak Struk Deposit ?"))) {
        try {
            printDepositReceipt(s, m, *amount, balance);
        } catch (const std::exception &e) {
            dialogs().warning(QString::fromStdString(e.what()));
        }
    }
    w.refreshGrid();
}

void exchange(TFDataMember &w, const Member &m)
{
    if (!allowed(mainState().CanExchangePoints, QStringLiteral("menukar poin member")))
        return;
    TFTukarPoin dialog(&w);
    dialog.EIDMember->setText(m.id);
    dialog.ENama->setText(m.name);
    // The current points fill both the points and the remaining edits, so the remainder starts
    // equal to the balance before any exchange.
    dialog.EPoin->setText(m.points);
    dialog.ESisa->setText(m.points);
    dialog.exec();
    w.refreshGrid();
}

void samePointMultiple(TFDataMember &w)
{
    if (!allowed(mainState().CanEditPointValue, QStringLiteral("mengubah nilai poin member")))
        return;
    const std::optional<QString> typed =
        dialogs().inputText(QStringLiteral("Kelipatan Poin?"), QStringLiteral("Rp"), {}, false);
    // A cancelled or blank answer stops silently; only text that fails to read as a number gets a
    // message.
    if (!typed || typed->trimmed().isEmpty())
        return;
    const NumberReading multiple = readNumber(*typed, {});
    if (!multiple.value) {
        dialogs().information(numberRefusal(multiple.problem, QStringLiteral("Kelipatan Poin")));
        return;
    }
    if (changed([&] { setAllPointMultiples(StockContext::of(mainState()), *multiple.value); }))
        w.refreshGrid();
}

// Asks, then runs the change for all or one member and refreshes the grid.
template <typename Change>
void confirmed(TFDataMember &w, bool right, const QString &what, const QString &question,
               Change change)
{
    // The question is asked only when the right is held, because the || stops at the first true
    // operand.
    if (!allowed(right, what) || !dialogs().confirm(question))
        return;
    if (changed(change))
        w.refreshGrid();
}

} // namespace

void installMemberMenu(TFDataMember &w)
{
    const QList<QAction *> entries = w.PopupMenu1->actions();
    // Each index below names one popup entry, so the popup must keep exactly these eight actions
    // in this order.
    Q_ASSERT(entries.size() == 8);
    for (QAction *entry : entries)
        entry->setEnabled(true);
    // The action is a plain function pointer; the capture-free lambda for entry 2 converts to one.
    const auto onMember = [&w](QAction *entry, void (*action)(TFDataMember &, const Member &)) {
        QObject::connect(entry, &QAction::triggered, &w, [&w, action] {
            if (const std::optional<Member> m = currentMember(w))
                action(w, *m);
        });
    };
    QObject::connect(entries[0], &QAction::triggered, &w, [&w] {
        confirmed(w, mainState().CanSetGift, QStringLiteral("mengubah tanda Hadiah member"),
                  QStringLiteral("Yakin Reset Terima Hadiah Semua Member ?"),
                  [] { resetAllGifts(StockContext::of(mainState())); });
    });
    onMember(entries[1], exchange);
    onMember(entries[2], [](TFDataMember &w, const Member &m) {
        confirmed(w, mainState().CanResetPoints, QStringLiteral("mereset poin member"),
                  QStringLiteral("Yakin Reset Poin Data Member : ") + m.name + u'?',
                  [&m] { resetPoints(StockContext::of(mainState()), m.id); });
    });
    QObject::connect(entries[3], &QAction::triggered, &w, [&w] {
        confirmed(w, mainState().CanResetPoints, QStringLiteral("mereset poin member"),
                  QStringLiteral("Yakin Reset Poin Semua Member ?"),
                  [] { resetAllPoints(StockContext::of(mainState())); });
    });
    QObject::connect(entries[4], &QAction::triggered, &w, [&w] { openHistory<TFDataTukar>(w); });
    QObject::connect(entries[5], &QAction::triggered, &w, [&w] { samePointMultiple(w); });
    onMember(entries[6], topUp);
    QObject::connect(entries[7], &QAction::triggered, &w, [&w] { openHistory<TFDataDep>(w); });
}
