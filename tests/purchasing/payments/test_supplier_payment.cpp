/*
 * Tests savePayment, which records a payment on a purchase, and cancelSupplierPayment, with both
 * protocols. SetUp saves one purchase that still has 200,000 owing, and pay() saves payments
 * against it on a given connection and purchase context. The tests check the purchase's new paid
 * amount and payment type, the balances before and after kept in tbayarbeli, and the refusal of
 * empty payments and of replaced purchases. On MariaDB, threads on separate connections check that
 * saves made at the same time do not lose a payment.
 */
#include "ReturnFixture.h"

#include "Database.h"
#include "PurchaseLoad.h"
#include "PurchaseSave.h"
#include "StationThread.h"
#include "SupplierPayment.h"
#include "SupplierPayments.h"
#include "Transaction.h"

#include <gtest/gtest.h>

namespace {

class SupplierPaymentSave : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The expected balances below show that 200,000 is still owing on this purchase after the
        // 100,000 paid up front.
        nobeli = addPurchase({line(u"SBN"_qs, 1, 300000, 2)}, 100000);
    }

    // Pays on the fixture's own connection as the local station, which queues its central
    // statements to the fixture's queue.
    SavedPayment pay(Money amount) { return pay(amount, db(), PurchaseContext::ofStation()); }
    SavedPayment pay(Money amount, Database &on, const PurchaseContext &ctx)
    {
        return savePayment(on, ctx, nobeli, paidOn, amount);
    }

    qint64 nobeli = 0;
    QDate paidOn{2026, 3, 20};
};

struct PaymentCase {
    Money amount;
    Money remaining;
    const char *type;
};

TEST_P(SupplierPaymentSave, PaymentRaisesThePaidAmountAndRecordsTheBalances)
{
    // The remaining amount is the debt before plus the payment. For example, -200,000 + 250,000 =
    // 50,000, which is Lunas, while -200,000 + 150,000 = -50,000 leaves the purchase Tempo.
    const PaymentCase cases[] = {{200000, 0, "Lunas"}, {250000, 50000, "Lunas"},
                                 {150000, -50000, "Tempo"}};
    for (const PaymentCase &c : cases) {
        SCOPED_TRACE(c.amount.toSqlText().toStdString());
        // Each case starts over from 100,000 paid and no payments, so each saved payment gets id
        // 1.
        db().execute(u"update tbeli_m set nilaibayar=100000,tipebayar='Tempo'"_qs);
        db().execute(u"delete from tbayarbeli"_qs);
        const SavedPayment saved = pay(c.amount);
        EXPECT_EQ(saved.id, 1);
        EXPECT_EQ(figures(db(), u"select nilaibayar,tipebayar from tbeli_m"_qs),
                  QStringList{(Money(100000) + c.amount).toSqlText() + u'|'
                              + QLatin1String(c.type)});
        EXPECT_EQ(figures(db(), u"select nobeli,hutang,bayar,sisa,userid,host from tbayarbeli"_qs),
                  QStringList{u"1|-200000|"_qs + c.amount.toSqlText() + u'|'
                              + c.remaining.toSqlText() + u"|kasir|PC1"_qs});
    }
    // The stored date is read through the dialect, because the two protocols store dates
    // differently.
    EXPECT_EQ(db().dialect().readDate(db().scalar(u"select tglbayar from tbayarbeli"_qs)), paidOn);
}

TEST_P(SupplierPaymentSave, TwoStationsPayingTheSamePurchaseBothCount)
{
    // Both opened the dialog on the same figures; each save reads the paid amount again.
    Database other(u"other"_qs);
    // A second connection stands for the other station; it sees the first station's payment only
    // by reading it from the database.
    other.open(settings());
    // The other station queues its central copies on its own connection.
    PurchaseContext station2 = PurchaseContext::ofStation();
    QStringList queued2;
    station2.queue = [&](const QString &statement) { queued2 << statement; };
    pay(50000);
    const SavedPayment second = pay(70000, other, station2);
    // The second save re-reads the paid amount, 100,000 + 50,000, and adds 70,000, so the queued
    // central update carries 220,000.
    EXPECT_TRUE(queued2.first().contains(u"nilaibayar='220000'"_qs)) << queued2.first().toStdString();
    EXPECT_EQ(second.id, 2);
    // Its debt before is -200,000 + 50,000 = -150,000, leaving -150,000 + 70,000 = -80,000.
    EXPECT_EQ(second.debtBefore, Money(-150000));
    EXPECT_EQ(figures(db(), u"select nilaibayar,tipebayar from tbeli_m"_qs),
              QStringList{u"220000|Tempo"_qs});
    EXPECT_EQ(figures(db(), u"select id,hutang,bayar,sisa from tbayarbeli order by id"_qs),
              (QStringList{u"1|-200000|50000|-150000"_qs, u"2|-150000|70000|-80000"_qs}));
}

TEST_P(SupplierPaymentSave, NothingOrAReplacedPurchaseIsRefused)
{
    // Zero and negative amounts are refused before anything is written.
    EXPECT_THROW(pay(0), PurchaseError);
    EXPECT_THROW(pay(-5), PurchaseError);
    for (const char *status : {"Diedit", "Dibatalkan"}) {
        db().execute(u"update tbeli_m set sts=:s"_qs, {{u":s"_qs, QLatin1String(status)}});
        EXPECT_THROW(pay(1000), PurchaseError) << status;
    }
    EXPECT_EQ(count(u"select count(*) from tbayarbeli"_qs), 0);
    EXPECT_EQ(money(u"select nilaibayar from tbeli_m"_qs), Money(100000));
    EXPECT_TRUE(queuedStatements().filter(u"tbayarbeli"_qs).isEmpty());
}

// On MariaDB a payment's cancel arrives while an edit of its purchase holds the header and
// waits for the item another window holds: both are saved, the cancel on the new version, and
// what is owed is exact. (SQLite writes one save at a time.)
TEST_P(SupplierPaymentSave, APaymentsCancelAndAnEditOfItsPurchaseAtOnceBothSave)
{
    if (GetParam() != Protocol::MySql)
        GTEST_SKIP() << "SQLite saves one at a time";
    // A payment of 50,000 is saved first, and the purchase is loaded for editing with that payment
    // already counted.
    const qint64 payment = pay(50000).id;
    const PurchaseDocument edit = loadPurchase(db(), nobeli).doc;
    PurchaseContext elsewhere = PurchaseContext::ofStation();
    elsewhere.queue = [](const QString &) {};

    Database window(u"window"_qs);
    window.open(settings());
    Database watcher(u"watcher"_qs);
    watcher.open(settings());
    {
        // The item's row alone, not the counter a window's transaction takes first.
        Transaction held(window, Transaction::Counter::AtFirstCopy);
        // The row lock on SBN is held until the commit below, so the edit that needs the item
        // waits on it.
        window.exec(u"select kodebrg from tm_barang where kodebrg='SBN' for update"_qs);
        StationThread editing(settings(), [&](Database &on) { savePurchase(on, elsewhere, edit); });
        awaitLockWait(watcher, editing.connectionId());
        // The cancel starts only once the edit is seen waiting, so it arrives while the edit holds
        // the purchase header.
        StationThread cancelling(
            settings(), [&](Database &on) { cancelSupplierPayment(on, elsewhere, payment); });
        awaitLockWait(watcher, cancelling.connectionId());
        // Committing releases the item; both threads must then finish without a failure message.
        held.commit();
        editing.join();
        cancelling.join();
        EXPECT_EQ(editing.failure(), QString());
        EXPECT_EQ(cancelling.failure(), QString());
    }
    const QString current = u" from tbeli_m where nobeli=(select max(nobeli) from tbeli_m)"_qs;
    // On the newest version, the total less the paid amount is again the 200,000 owing before the
    // cancelled payment, and no payment row is left.
    EXPECT_EQ(money(u"select ttl-nilaibayar"_qs + current), Money(200000));
    EXPECT_EQ(money(u"select bayarnett"_qs + current), Money(100000));
    EXPECT_EQ(count(u"select count(*) from tbayarbeli"_qs), 0);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SupplierPaymentSave);

} // namespace
