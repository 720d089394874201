/*
 * Rebuilds a saved sale for an edit from its tjual_m header, its own tjualbayar rows, its tjual_d
 * lines and its tbarcode serials. Each line starts from the current item record. The stored price,
 * unit, contents, discounts and cost are laid over it, and computeRow then runs on the result.
 */
#include "SaleLoad.h"

#include "Database.h"
#include "SaleTotals.h"

#include <QSqlQuery>

namespace {

// The highest level above 1 whose current price is the line's price; 1 otherwise.
int levelOfPrice(const ItemRecord &item, Money price)
{
    // The loop descends from 5, so a price matching both level 2 and level 4 gives 4; hargajual is
    // indexed from 0, with level n at n-1.
    for (int level = 5; level >= 2; --level) {
        if (item.hargajual[level - 1] == price)
            return level;
    }
    return 1;
}

} // namespace

std::optional<SaleForEdit> loadSaleForEdit(const StockContext &ctx, qint64 number)
{
    Database &db = ctx.db;
    const Dialect &d = db.dialect();
    const Binds key{{QStringLiteral(":n"), number}};
    QSqlQuery h = db.exec(
        QStringLiteral("select idmember,alias,tipebayar,tgljual,jatuhtempo,nilaiongkir,diskon,"
                       "nilaidonasi,epoin,nilaisaldo,expedisi,tipex from tjual_m "
                       "where nojual=:n"),
        key);
    if (!h.next())
        return std::nullopt;
    SaleForEdit sale;
    sale.number = number;
    sale.memberId = h.value(0).toString();
    sale.alias = h.value(1).toString();
    sale.paymentType = h.value(2).toString();
    sale.saleDate = d.readDateTime(h.value(3));
    sale.dueDate = d.readDate(h.value(4));
    sale.shipping = Money::fromVariant(h.value(5));
    sale.discount = Money::fromVariant(h.value(6));
    sale.donation = Money::fromVariant(h.value(7));
    sale.points = Money::fromVariant(h.value(8));
    // Sales stored without a courier save "-", as a new one does.
    const auto orDash = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    sale.courier = orDash(h.value(10).toString());
    sale.courierService = orDash(h.value(11).toString());
    // The kept change is found from the deposit history rows that this sale's save wrote under
    // "DEPOSIT PENJUALAN : number".
    sale.changeKept = Money::fromVariant(db.scalar(
        QStringLiteral("select sum(masuk) from thistorydep where idmember=:id and ket=:k"),
        {{QStringLiteral(":id"), sale.memberId},
         {QStringLiteral(":k"), QStringLiteral("DEPOSIT PENJUALAN : %1").arg(number)}}));
    // nilaisaldo is what the sale paid from the deposit: 50000 paid with 8000 change kept gives
    // 42000 back.
    sale.depositBack = Money::fromVariant(h.value(9)) - sale.changeKept;

    // Rows with a non-zero idbayar are excluded, along with the change row; order by id keeps the
    // order they were entered in.
    QSqlQuery p =
        db.exec(QStringLiteral("select ket,nilai from tjualbayar where nojual=:n and ket<>:c and "
                               "coalesce(idbayar,0)=0 order by id"),
                {key.first(), {QStringLiteral(":c"), ChangeRowName}});
    while (p.next())
        sale.payments.append({p.value(0).toString(), Money::fromVariant(p.value(1))});

    QSqlQuery l =
        db.exec(QStringLiteral("select kodebrg,jumlah,direturn,sat,hargajual,disc,disk,"
                               "ppn,kali,keterangan,tg,hargabeli from tjual_d where nojual=:n "
                               "order by id"),
                key);
    while (l.next()) {
        const QString code = l.value(0).toString();
        const std::optional<ItemRecord> item = readItem(db, code);
        if (!item)
            throw DocumentRefused(
                QStringLiteral("Barang %1 pada penjualan ini sudah dihapus. Penjualan tidak "
                               "bisa diedit!")
                    .arg(code));
        const auto m = [&](int i) { return Money::fromVariant(l.value(i)); };
        SaleLine line;
        line.item = *item;
        line.quantity = m(1);
        line.unit = l.value(3).toString();
        line.price = m(4);
        line.discountTotal = m(5);
        // Guarded against a zero quantity; e.g. a total discount of 3000 over 3 units is 1000 per
        // unit.
        if (line.discountTotal > Money() && !line.quantity.isZero())
            line.discountPerUnit = line.discountTotal / line.quantity;
        // Rounded down to a whole percent.
        line.discountPercent = int(m(6).toWhole(Rounding::Down));
        line.vatPercent = m(7);
        line.contents = m(8);
        // The cost the line was sold at: an edit after a cost change keeps its profit.
        if (!line.contents.isZero())
            line.item.hargabeli = m(11) / line.contents;
        line.note = l.value(9).toString();
        // Any value other than "G" loads as a shop row.
        line.source = l.value(10).toString() == u"G" ? u'G' : u'T';
        line.stockItem = !ctx.keepsNoStock(item->kategori);
        line.level = levelOfPrice(*item, line.price);
        line.sold = SaleLine::Sold{line.unit, line.contents, line.price, line.level};
        line.startStock = item->stokakhir;
        // Current stock plus the units still out: with stock 7, 3 sold, 1 returned and contents 1,
        // the line starts at 9.
        if (line.stockItem)
            line.startStock += (line.quantity - m(2)) * line.contents;
        computeRow(line);
        sale.lines.append(line);
    }
    QSqlQuery s = db.exec(
        QStringLiteral("select barcode,kodebrg from tbarcode where nojual=:n order by barcode"),
        key);
    // Uses the same "serial=item code" form that the save splits at '='.
    while (s.next())
        sale.serials << s.value(0).toString() + u'=' + s.value(1).toString();
    return sale;
}
