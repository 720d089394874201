/*
 * Sets up transfer tests: three soap items in two of which A is packed twelve to a BOX, a
 * JASA-style item, and a second member M2 as receiver. It also builds lines and transfers with a
 * fixed date, and renders query rows as "|"-joined text so tests can compare headers, lines and
 * pack splits as string lists.
 */
#include "TransferFixture.h"

#include <QSqlQuery>

void TransferFixture::SetUp()
{
    StockFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    state().CanEditTransfer = true;
    state().CanEditItemStock = true;
    storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 2);
    storeItem(u"BOX"_qs, u"Sabun A Dus"_qs, 12000, 5);
    // Marks A as the piece of BOX, twelve to a box, so a transfer of A can open a box.
    setPack(u"A"_qs, u"BOX"_qs, 12);
    storeItem(u"B"_qs, u"Sabun B"_qs, 2000, 20);
    // The category is stored as lowercase "jasa", while NoStockCategories holds "JASA".
    storeItem(u"J"_qs, u"Jasa Kirim"_qs, 500, 3, u"jasa"_qs);
    db().execute(u"update tmember set namamember='Umum',alamat='-' where idmember='1'"_qs);
    db().execute(u"insert into tmember(idmember,namamember,alamat,kota,telp,nik) values "
                 "('M2','Toko Cabang','Jl. Mawar 2','Bogor','0251','3201')"_qs);
}

void TransferFixture::setPack(const QString &code, const QString &master, Money pecahan)
{
    db().execute(u"update tm_barang set kodemaster=:m,pecahan=:p where kodebrg=:k"_qs,
                 {{u":m"_qs, master}, {u":p"_qs, pecahan.toVariant()}, {u":k"_qs, code}});
}

TransferLine TransferFixture::line(const QString &code, Money quantity, Money cost)
{
    TransferLine l;
    l.kodebrg = code;
    l.namabrg = u"Barang "_qs + code;
    l.jumlah = quantity;
    l.sat = u"PCS"_qs;
    l.hargajual = cost;
    return l;
}

Transfer TransferFixture::transfer(QList<TransferLine> lines, qint64 replaces) const
{
    // A replaces value of 0 makes a new transfer; any other value names the transfer being
    // replaced. The fixed time keeps the dates of saved rows the same on every run.
    return {replaces, u"M2"_qs, u"Gudang 2"_qs, QDateTime(QDate(2026, 3, 10), QTime(9, 15)),
            std::move(lines), {}};
}

QStringList TransferFixture::figures(Database &db, const QString &sql, const Binds &binds)
{
    QStringList rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // Non-string values, and strings that Money::parse accepts, go through Money so that
            // numbers print alike whatever their column type. Other text, such as "Asli", and
            // nulls stay as toString.
            const bool number = v.typeId() != QMetaType::QString || Money::parse(v.toString());
            cells << (number && !v.isNull() ? Money::fromVariant(v).toSqlText() : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList TransferFixture::headers()
{
    return figures(db(), u"select nojual,noasal,sts,nilaijual from tpindah_m order by nojual"_qs);
}

QStringList TransferFixture::linesOf(qint64 number)
{
    return figures(db(), u"select kodebrg,jumlah,total,sa from tpindah_d where nojual=:n order by id"_qs,
                  {{u":n"_qs, number}});
}

QStringList TransferFixture::splits()
{
    return figures(db(), u"select kodemaster,jumlah,total,kodebrg,sa_m,sa from tpecahbarang "
                        "order by id"_qs);
}
