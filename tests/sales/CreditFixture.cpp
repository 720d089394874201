/*
 * Extends the save fixture with credit sales for the collection tests. SetUp adds a second member.
 * addCreditSale writes one tjual_m row directly, with a fixed sale time and the given amounts and
 * due day. saleFigures reads one sale's figures back as a single text to compare.
 */
#include "CreditFixture.h"

void CreditFixture::SetUp()
{
    SaveFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    db().execute(u"insert into tmember(idmember,namamember,email) values('M02','Budi',0)"_qs);
}

void CreditFixture::addCreditSale(qint64 number, Money amount, Money paid, QDate due,
                                  const QString &member)
{
    const Dialect &d = db().dialect();
    // :n fills both nojual and noasal, and :t fills both tgljual and tgledit. The dialect turns
    // the time and the due day into the form each protocol stores.
    db().execute(u"insert into tjual_m(nojual,noasal,sts,idmember,tgljual,tgledit,nilaijual,"
                 "nilaibayar,tipebayar,jatuhtempo,userid,host) "
                 "values(:n,:n,'Asli',:m,:t,:t,:j,:b,'Tempo',:due,'kasir1','PC1')"_qs,
                 {{u":n"_qs, number},
                  {u":m"_qs, member},
                  {u":t"_qs, d.dateTime(QDateTime(QDate(2026, 3, 1), QTime(10, 0)))},
                  {u":j"_qs, amount.toVariant()},
                  {u":b"_qs, paid.toVariant()},
                  {u":due"_qs, d.date(due)}});
}

QString CreditFixture::saleFigures(qint64 number)
{
    const QStringList rows = figures(db(),
                                     u"select nilaibayar,tipebayar,denda from tjual_m "
                                     "where nojual=:n"_qs,
                                     {{u":n"_qs, number}});
    // value(0) gives an empty string when no sale has the number, so an unknown sale compares as
    // "".
    return rows.value(0);
}
