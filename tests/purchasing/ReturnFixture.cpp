/*
 * Adds member "M1" to the purchase fixture, plus two ways to create documents that returns can
 * refer to. addSale writes a sale's detail rows and header straight into tjual_d and tjual_m.
 * addPurchase saves a purchase through savePurchase, the same call the station's own save uses.
 */
#include "ReturnFixture.h"

#include "PurchaseMath.h"
#include "PurchaseSave.h"
#include "SalesReturn.h"

void ReturnFixture::SetUp()
{
    PurchaseFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    db().execute(u"insert into tmember(idmember,namamember) values('M1','BU ANI')"_qs);
}

qint64 ReturnFixture::addSale(qint64 number, const QList<SaleLine> &lines, Money paid,
                              const QString &status)
{
    // value sums each line's total including VAT, so the header's nilaijual equals the sum of the
    // detail totals.
    Money value;
    for (const SaleLine &l : lines) {
        const Money total = withLineVat(l.jumlah * l.price, l.ppn);
        value += total;
        // direturn starts at 0, and hargajual and hargaakhir both take the line's final price.
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,hargajual,hargaakhir,"
                     "hargabeli,total,sat,kali,ppn,keterangan) "
                     "values(:n,:k,:j,0,:h,:h,:b,:t,:s,:x,:p,'')"_qs,
                     {{u":n"_qs, number},
                      {u":k"_qs, QString::fromLatin1(l.code)},
                      {u":j"_qs, l.jumlah.toVariant()},
                      {u":h"_qs, l.price.toVariant()},
                      {u":b"_qs, l.cost.toVariant()},
                      {u":t"_qs, total.toVariant()},
                      {u":s"_qs, QString::fromLatin1(l.unit)},
                      {u":x"_qs, l.kali.toVariant()},
                      {u":p"_qs, l.ppn.toVariant()}});
    }
    // The header is dated 11 March 2026 and copies its number into noasal; tipebayar is "Lunas"
    // when paid covers the value and "Tempo" otherwise.
    db().execute(u"insert into tjual_m(nojual,noasal,sts,idmember,tgljual,nilaijual,nilaibayar,"
                 "nilaiongkir,nilaidonasi,tipebayar) values(:n,:n,:s,'M1',:d,:v,:p,0,0,:t)"_qs,
                 {{u":n"_qs, number},
                  {u":s"_qs, status},
                  {u":d"_qs, db().dialect().date(QDate(2026, 3, 11))},
                  {u":v"_qs, value.toVariant()},
                  {u":p"_qs, paid.toVariant()},
                  {u":t"_qs, paid >= value ? u"Lunas"_qs : u"Tempo"_qs}});
    return number;
}

qint64 ReturnFixture::addPurchase(QList<PurchaseLine> lines, Money paid, Percentages percent)
{
    // document() already recalculated the lines with default percentages, so they are recalculated
    // again once percent is set, and paid replaces the full payment document() put in (default 0,
    // a credit purchase).
    PurchaseDocument doc = document(std::move(lines));
    doc.percent = percent;
    for (PurchaseLine &l : doc.lines)
        recalcLine(l, doc.percent, false);
    doc.paid = paid;
    return savePurchase(db(), PurchaseContext::ofStation(), doc).number;
}
