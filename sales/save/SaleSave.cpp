/*
 * Saves a confirmed cart as a sale in one transaction. checkDocument refuses bad input before the
 * transaction opens. Inside it, a replaced version is reversed first, the member row is locked and
 * read, parked sales are taken, a new number is drawn and serials are marked. The header, member
 * balances, payment rows, lines and sales summary are then written in that order before the
 * commit. Each write goes to the local database and, through ctx.copy, to the central copy.
 */
#include "SaleSave.h"

#include "Database.h"
#include "MemberBalances.h"
#include "MemberRecord.h"
#include "ParkedSale.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaleLines.h"
#include "SaleNumbers.h"
#include "SaleReversal.h"
#include "SalesSummary.h"
#include "SharedHelpers.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

QString centralNumber(const StockContext &ctx, qint64 number)
{
    return ctx.central(QString::number(number));
}

// The sale's checks that need no database, before anything is written.
void checkDocument(const SaleDocument &sale)
{
    // An empty cart is refused; lines with a zero quantity are not checked here and are skipped
    // when the lines are written.
    if (sale.lines.isEmpty())
        throw DocumentRefused(QStringLiteral("Daftar Barang yang dibeli masih kosong!"));
    const SalePayment &p = sale.payment;
    for (const PaymentLine &line : p.lines) {
        if (line.amount.isNegative())
            throw DocumentRefused(QStringLiteral("Nilai bayar tidak boleh negatif!"));
    }
    // The walk-in member can neither pay from a deposit nor put change into one.
    if (sale.memberId == WalkInMember && p.depositUsed() > Money())
        throw DocumentRefused(
            QStringLiteral("Member umum (ID 1) tidak bisa membayar dengan SALDO!"));
    if (p.changeToDeposit && sale.memberId == WalkInMember)
        throw DocumentRefused(
            QStringLiteral("Sisa kembalian member umum (ID 1) tidak bisa masuk ke saldo!"));
    // Change put to deposit must lie between 0 and the positive remainder: paid 100000, due 85000
    // and donation 5000 leave 10000, so 12000 is refused.
    if (p.changeToDeposit
        && (p.changeDeposit.isNegative() || p.changeDeposit > std::max(sale.remainder(), Money())))
        throw DocumentRefused(QStringLiteral("Sisa Kembalian hanya Rp ")
                              + std::max(sale.remainder(), Money()).toDisplay());
}

// Parked sales taken into the cart go with the sale; one that another station took
// already refuses the save, so a parked sale is never sold twice.
void takeParkedSales(const StockContext &ctx, const QList<qint64> &numbers)
{
    for (const qint64 n : numbers) {
        // removeParked reports false when the parked sale is already gone, and the first such one
        // refuses the whole save.
        if (!removeParked(ctx, n))
            throw DocumentRefused(QStringLiteral("Penjualan tertunda nomor %1 sudah diambil "
                                                 "atau dihapus di komputer lain!")
                                      .arg(n));
    }
}

void markSerials(const StockContext &ctx, const QStringList &serials, qint64 number)
{
    // The dialect's sameCode match is used in both the check and the update, so they hit the same
    // rows.
    const QString match =
        ctx.db.dialect().sameCode(QStringLiteral("barcode"), QStringLiteral(":b"));
    for (const QString &entry : serials) {
        const QString serial = entry.section(u'=', 0, 0);
        const Binds key{{QStringLiteral(":b"), serial}};
        // forUpdate locks the serial while it is checked; a serial with nojual or nopindah above
        // zero counts as sold.
        if (ctx.db
                .scalar(QStringLiteral("select nojual from tbarcode where ") + match
                            + QStringLiteral(" and (nojual>0 or nopindah>0)")
                            + ctx.db.dialect().forUpdate(),
                        key)
                .isValid())
            throw DocumentRefused(QStringLiteral("Nomor seri ") + serial
                                  + QStringLiteral(" sudah terjual!"));
        ctx.db.execute(QStringLiteral("update tbarcode set nojual=:n where ") + match,
                       {{QStringLiteral(":n"), number}, key.first()});
    }
}

void writeHeader(const StockContext &ctx, const SaleDocument &sale, qint64 number)
{
    const Dialect &d = ctx.db.dialect();
    const SaleTotals &t = sale.totals;
    const Money paid = sale.payment.paidTotal();
    RowWrite h;
    h.localOnly(QStringLiteral("nojual"), number);
    h.centralOnly(QStringLiteral("nojual"), centralNumber(ctx, number));
    // A new sale is its own origin; an edit keeps the number of the version it replaces.
    const qint64 origin = sale.replacing ? sale.replacing : number;
    h.localOnly(QStringLiteral("noasal"), origin);
    h.centralOnly(QStringLiteral("noasal"), centralNumber(ctx, origin));
    h.set(QStringLiteral("sts"), sale.replacing ? StatusCurrentEdit : StatusFirst);
    h.localOnly(QStringLiteral("idmember"), sale.memberId);
    h.centralOnly(QStringLiteral("idmember"), ctx.central(sale.memberId));
    h.set(QStringLiteral("alias"), sale.alias);
    h.localOnly(QStringLiteral("tgljual"), d.dateTime(sale.saleDate));
    h.centralOnly(QStringLiteral("tgljual"), centralDate(sale.saleDate.date()));
    h.localOnly(QStringLiteral("tgledit"), d.dateTime(ctx.now));
    h.set(QStringLiteral("nilaijual"), t.saleValue);
    h.set(QStringLiteral("nilaibeli"), t.costValue);
    h.set(QStringLiteral("ppng"), t.vatAmount);
    h.set(QStringLiteral("nilaibayar"), paid);
    // Net paid never exceeds the amount due: 100000 paid on 85000 due stores 85000, and 60000 paid
    // stores 60000.
    h.set(QStringLiteral("bayarnett"), std::min(paid, sale.amountDue()));
    h.set(QStringLiteral("nilaiongkir"), sale.shipping);
    h.set(QStringLiteral("nilaidonasi"), sale.payment.donation);
    h.set(QStringLiteral("nilaisaldo"), sale.payment.depositUsed());
    h.set(QStringLiteral("diskon"), sale.discount);
    h.set(QStringLiteral("berat"), Money::fromWhole(t.weight));
    // Points are rounded down to a whole number and stored as text.
    h.set(QStringLiteral("epoin"), QString::number(t.salePoints.toWhole(Rounding::Down)));
    h.set(QStringLiteral("denda"), Money());
    h.localOnly(QStringLiteral("userid"), ctx.userId);
    h.centralOnly(QStringLiteral("userid"), ctx.central(ctx.userId));
    h.set(QStringLiteral("host"), ctx.hostId);
    h.set(QStringLiteral("tipebayar"), sale.paymentType());
    h.localOnly(QStringLiteral("jatuhtempo"), d.date(sale.dueDate));
    h.centralOnly(QStringLiteral("jatuhtempo"), centralDate(sale.dueDate));
    h.set(QStringLiteral("expedisi"), sale.courier);
    h.set(QStringLiteral("tipex"), sale.courierService);
    h.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    insertRow(ctx.db, ctx.copy, QStringLiteral("tjual_m"), h);
}

// Points, spend per point, messaging number and deposit of the member, all relative;
// the central copy gets the values read back.
void postMember(const StockContext &ctx, const SaleDocument &sale, qint64 number, Money available,
                SavedSale &saved)
{
    const Binds key{{QStringLiteral(":id"), sale.memberId}};
    const Money used = sale.payment.depositUsed();
    // A member whose deposit fell below zero (a cancelled sale's kept change already spent)
    // may still buy without paying from it.
    if (used > Money() && used > available)
        throw DocumentRefused(QStringLiteral("Saldo Tersedia hanya Rp ") + available.toDisplay());
    // The update is relative, and the WA number given is written to telp in the same statement.
    ctx.db.execute(
        QStringLiteral("update tmember set poin=poin+:p,telp=:t where idmember=:id"),
        {{QStringLiteral(":p"), qlonglong(sale.totals.salePoints.toWhole(Rounding::Down))},
         {QStringLiteral(":t"), saved.waNumber},
         key.first()});
    // depositAfter starts as the balance read and is replaced by each moveDeposit result in turn,
    // so it ends as the last move's balance.
    saved.depositAfter = available;
    if (used > Money())
        saved.depositAfter = moveDeposit(ctx, sale.memberId, sale.memberName, Money(), used,
                                         QStringLiteral("PENJUALAN : %1").arg(number));
    if (sale.payment.changeToDeposit) {
        saved.changeDeposit = sale.payment.changeDeposit;
        saved.depositAfter =
            moveDeposit(ctx, sale.memberId, sale.memberName, saved.changeDeposit, Money(),
                        QStringLiteral("DEPOSIT PENJUALAN : %1").arg(number));
    }
    saved.pointsAfter = copyMemberBalances(ctx, sale.memberId).points;
}

void writePayment(const StockContext &ctx, qint64 number, const QString &method, Money amount)
{
    RowWrite p;
    p.localOnly(QStringLiteral("nojual"), number);
    p.centralOnly(QStringLiteral("nojual"), centralNumber(ctx, number));
    p.set(QStringLiteral("nilai"), amount);
    p.set(QStringLiteral("ket"), method);
    // The time stamp is written locally only.
    p.localOnly(QStringLiteral("ts"), ctx.db.dialect().dateTime(ctx.now));
    p.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    p.centralOnly(QStringLiteral("nomor"), QString::number(number));
    insertRow(ctx.db, ctx.copy, QStringLiteral("tjualbayar"), p);
}

} // namespace

SavedSale saveSale(const StockContext &ctx, const SaleDocument &sale)
{
    // Runs before the transaction opens, so a refused document writes nothing.
    checkDocument(sale);
    SavedSale saved;
    // The walk-in member's WA number is stored as "0".
    saved.waNumber = sale.memberId == WalkInMember ? QStringLiteral("0") : sale.payment.waNumber;
    saved.paymentType = sale.paymentType();
    Transaction tx(ctx.db);
    // An edit reverses the replaced version first: its deposit and points are back
    // before the member's balance is read for this sale.
    if (sale.replacing)
        reverseSale(ctx, sale.replacing, StatusEdited);
    // The member's row stays locked until the commit: the deposit is checked against it.
    const QVariant balance =
        ctx.db.scalar(QStringLiteral("select coalesce(email,0) from tmember where idmember=:id")
                          + ctx.db.dialect().forUpdate(),
                      {{QStringLiteral(":id"), sale.memberId}});
    // An invalid value means no member row has the id.
    if (!balance.isValid())
        throw DocumentRefused(QStringLiteral("ID Member tidak terdaftar!"));
    takeParkedSales(ctx, sale.parkedSales);
    // The number is drawn after the replaced version's reversal, which draws its own number.
    saved.number = nextSaleNumber(ctx.db);
    // Serials are marked before the header is written; a sold serial refuses the save.
    markSerials(ctx, sale.serials, saved.number);
    writeHeader(ctx, sale, saved.number);
    postMember(ctx, sale, saved.number, Money::fromVariant(balance), saved);
    for (const PaymentLine &line : sale.payment.lines)
        writePayment(ctx, saved.number, line.method, line.amount);
    // Change goes in as a negative row: a remainder of 10000 writes SISA/KEMBALIAN -10000, whether
    // or not part of it went to the deposit.
    if (sale.remainder() > Money())
        writePayment(ctx, saved.number, ChangeRowName, -sale.remainder());
    // Lines come after the header and payments; a missing item refuses the save here.
    writeSaleLines(ctx, sale.lines, saved.number);
    // The sale is added to the sales summary before the stock value snapshot, both by number.
    addSaleToSummary(ctx.db, saved.number);
    snapshotStockValue(ctx.db, QStringLiteral("tjual_m"), QStringLiteral("nojual"), saved.number);
    tx.commit();
    return saved;
}
