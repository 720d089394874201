/*
 * Takes collections on credit sales, deletes them, writes cash book entries and runs payroll. Only
 * the collection steps touch the books: they record which payment belongs to which sale and
 * whether that sale counts as collected. Cash book and payroll steps move no expected figure.
 */
#include "ShopDay.h"

#include "CashBook.h"
#include "Clock.h"
#include "CollectionDelete.h"
#include "CreditSale.h"
#include "Payroll.h"
#include "SaleInstalment.h"

namespace {

QString collect(Day &day)
{
    QList<qint64> owing;
    // The candidates are live sales whose credit record still shows something owed.
    for (auto it = day.books.sales.begin(); it != day.books.sales.end(); ++it) {
        const std::optional<CreditSale> sale = readCreditSale(day.db(), it.key());
        if (sale && sale->owed() > Money())
            owing << it.key();
    }
    if (owing.isEmpty())
        return {};
    const qint64 number = day.any(owing);
    const Money owed = readCreditSale(day.db(), number)->owed();
    // Pays either the whole amount owed or half of it in whole units, at least 1. For example,
    // owed 15001 pays 7500.
    const Money amount =
        day.chance(50) ? owed : Money::fromWhole(std::max<qint64>(owed.toWhole() / 2, 1));
    const PaidSale paid = payInstalment(day.context(), number, Clock::today(), amount, Money());
    // Recorded by payment id, so deleteCollected can find the sale again.
    day.books.collections.insert(paid.paymentId, number);
    day.books.sales[number].collected = true;
    return QStringLiteral("collect sale %1: %2 of %3 (payment %4)")
        .arg(number)
        .arg(amount.toSqlText(), owed.toSqlText())
        .arg(paid.paymentId);
}

QString deleteCollected(Day &day)
{
    if (day.books.collections.isEmpty())
        return {};
    const qint64 id = day.anyKey(day.books.collections);
    const qint64 sale = day.books.collections.take(id);
    deleteCollection(day.context(), id);
    // A sale stays marked collected while another recorded payment still points to it. A sale that
    // is no longer live is left as it is.
    const QList<qint64> left = day.books.collections.values();
    if (day.books.sales.contains(sale))
        day.books.sales[sale].collected = left.contains(sale);
    return QStringLiteral("delete collection %1 of sale %2").arg(id).arg(sale);
}

QString cashEntry(Day &day)
{
    const bool income = day.chance(40);
    CashEntry e;
    e.keperluan = QStringLiteral("Listrik");
    e.dari = QStringLiteral("Pak RT");
    e.alamat = QStringLiteral("Jl. Melati 3");
    e.kategori = income ? QStringLiteral("SEWA") : QStringLiteral("OPERASIONAL");
    e.nilai = Money::fromWhole(1000 * (1 + day.below(200)));
    e.tanggal = Clock::today();
    const CashBook book = income ? CashBook::Income : CashBook::Expenses;
    const qint64 id = saveCashEntry(day.context(), book, e);
    // On 30% of draws, the entry is deleted right after it is saved, so a deletion follows a save
    // of the same entry.
    if (day.chance(30)) {
        deleteCashEntry(day.context(), book, id);
        return QStringLiteral("cash book %1 %2 written and deleted")
            .arg(income ? u"in"_qs : u"out"_qs)
            .arg(id);
    }
    return QStringLiteral("cash book %1 %2: %3")
        .arg(income ? u"in"_qs : u"out"_qs)
        .arg(id)
        .arg(e.nilai.toSqlText());
}

QString payroll(Day &day)
{
    PayrollRun run;
    run.date = Clock::today();
    // Every employee returned for Semua gets a salary from 50000 to 2000000 in steps of 50000.
    run.lines = employeesOf(day.db(), QStringLiteral("Semua"));
    for (PayrollLine &l : run.lines)
        l.gaji = Money::fromWhole(50000 * (1 + day.below(40)));
    const qint64 number = savePayroll(day.context(), run);
    // Loads the saved run back and saves it again with 10000 more for each line.
    if (day.chance(30)) { // written again with other salaries
        PayrollRun again = loadPayroll(day.db(), number);
        for (PayrollLine &l : again.lines)
            l.gaji += 10000;
        savePayroll(day.context(), again);
        return QStringLiteral("payroll %1, written again").arg(number);
    }
    return QStringLiteral("payroll %1: %2").arg(number).arg(run.total().toSqlText());
}

} // namespace

Steps moneySteps()
{
    return {
        {"collect", 6, collect},
        {"delete collection", 2, deleteCollected},
        {"cash book", 3, cashEntry},
        {"payroll", 1, payroll},
    };
}
