/*
 * Drives the stock-move dialog and the move history window against a database stocked with two
 * items. The dialog takes an item's total and warehouse stock and checks the typed amount against
 * the side chosen in cbpindah. It then either accepts with that amount or shows a warning and
 * rejects with zero. The history lists logged moves for a date range and a name search, and
 * re-queries as its fields change.
 */
#include "SqlGridModel.h"
#include "StockFixture.h"
#include "StockMove.h"
#include "uhistorypindah.h"
#include "upindahstok.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class MoveWindows : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 10);
        storeItem(u"B"_qs, u"Kopi B"_qs, 2000, 5);
    }
    void logMove(const QString &code, int jml, const QDateTime &when)
    {
        // Writes one move row directly, with a fixed note, user and host and the time in the
        // active dialect's format.
        db().execute(
            u"insert into tdatapindah(kodebrg,jml,ket,userid,dt,host) "
            "values(:k,:j,'x','kasir1',:d,'PC1')"_qs,
            {{u":k"_qs, code}, {u":j"_qs, jml}, {u":d"_qs, db().dialect().dateTime(when)}});
    }
};

TEST_P(MoveWindows, TheDialogGivesAnAmountOnlyWithinTheSourceSideThroughSimpan)
{
    struct Case {
        int direction;
        const char *typed;
        const char *shown; // the message, empty when the dialog closes with the amount
        const char *amount;
    };
    // Total 10, warehouse 4, shop 6.
    const Case cases[] = {
        {0, "4", "", "4"},     {0, "4.5", "warning: Jumlah max 4!", "0"},
        {1, "6", "", "6"},     {1, "7", "warning: Jumlah max 6!", "0"},
        {1, "", "", "0"},      {0, "1.2.3", "warning: Jumlah harus berupa angka!", "0"},
        {0, "3,5", "", "3.5"},
    };
    // Direction 0 caps the amount at the warehouse's 4 and direction 1 at the shop's 6. An empty
    // entry is accepted as 0, a comma is read as the decimal point ("3,5" gives 3.5), and every
    // refused entry leaves the amount at 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing the recorder makes each case's shown messages only its own.
        dialog().clear();
        TFPindahStok window;
        window.setItem(u"A"_qs, u"Sabun A"_qs, 10, 4);
        EXPECT_EQ(window.lt->text(), u"6"_qs);
        EXPECT_EQ(window.lg->text(), u"4"_qs);
        EXPECT_EQ(window.Lts->text(), u"10"_qs);
        window.cbpindah->setCurrentIndex(c.direction);
        window.ejml->setText(QString::fromLatin1(c.typed));
        window.BitBtn1->click();
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(dialog().shown(), shown.isEmpty() ? QStringList() : QStringList{shown});
        EXPECT_EQ(window.result(), shown.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(window.amount(), Money::parse(QString::fromLatin1(c.amount)).value());
    }
    EXPECT_EQ(TFPindahStok().cbpindah->isEditable(), false) << "the directions are a fixed list";
}

TEST_P(MoveWindows, BatalAndClosingTheWindowGiveNoMove)
{
    TFPindahStok cancelled;
    cancelled.setItem(u"A"_qs, u"Sabun A"_qs, 10, 4);
    cancelled.ejml->setText(u"9"_qs);
    // Cancelling resets the typed text to "0" and the amount to zero; closing a shown window after
    // typing also gives a zero amount.
    cancelled.BitBtn2->click();
    EXPECT_TRUE(cancelled.amount().isZero());
    EXPECT_EQ(cancelled.ejml->text(), u"0"_qs);

    TFPindahStok closed;
    closed.setItem(u"A"_qs, u"Sabun A"_qs, 10, 4);
    closed.show();
    closed.ejml->setText(u"9"_qs);
    closed.close();
    EXPECT_TRUE(closed.amount().isZero());
}

TEST_P(MoveWindows, TheHistoryListsThePeriodsMovesOfExistingItemsByName)
{
    // The four moves test the period's edges. Midnight on its first day and the last second of its
    // last day are in. The last second of February is out until tgl1 moves back. GONE, having no
    // stored item, never shows.
    logMove(u"A"_qs, -2, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    logMove(u"B"_qs, 3, QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)));
    logMove(u"A"_qs, 1, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    logMove(u"GONE"_qs, 1, QDateTime(QDate(2026, 3, 5), QTime(8, 0)));

    Tfhistoryps window;
    // The window opens on the first of the fixture's month up to its current date.
    EXPECT_EQ(window.tgl1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(window.tgl2->date(), QDate(2026, 3, 10));
    SqlGridModel &model = *window.gridModel();
    const auto codes = [&] {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.text(row, u"kodebrg"_qs) + u':' + model.text(row, u"namabrg"_qs);
        return result;
    };
    // Rows follow the order the moves were logged, not their dates; once included, the February
    // move, logged third, lists last.
    EXPECT_EQ(codes(), (QStringList{u"A:Sabun A"_qs, u"B:Kopi B"_qs}));
    EXPECT_EQ(model.value(1, u"dt"_qs).toDateTime(),
              QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)));

    // Lower-case "kopi" matches "Kopi B". Each field change re-runs the query without an explicit
    // refresh.
    window.ecari->setText(u"kopi"_qs);
    EXPECT_EQ(codes(), QStringList{u"B:Kopi B"_qs});
    window.ecari->clear();
    window.tgl1->setDate(QDate(2026, 2, 1));
    EXPECT_EQ(codes(), (QStringList{u"A:Sabun A"_qs, u"B:Kopi B"_qs, u"A:Sabun A"_qs}));
}

// Runs every MoveWindows test once per database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(MoveWindows);

} // namespace
