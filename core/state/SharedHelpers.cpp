/*
 * Small helpers shared across the station: digit filters for text, thousands formatting of amount
 * edits, the report period write, id allocation for deposit history and the stock-moving line
 * tables, and this PC's IPv4 address.
 */
#include "SharedHelpers.h"

#include "Database.h"
#include "Money.h"
#include "NumberFloors.h"

#include <QHostAddress>
#include <QNetworkInterface>

QString digitsOnly(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

bool isDigits(const QString &text)
{
    // Compares sizes, so "12a" fails: digitsOnly keeps 2 of its 3 characters.
    return !text.isEmpty() && digitsOnly(text).size() == text.size();
}

QString formatThousands(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return text;
    QString plain = text;
    // Both separators go whatever the locale, so "1.234,5" reads as 12345. A text that still does
    // not parse, such as "abc", shows as 0.
    plain.remove(u',').remove(u'.');
    bool ok = false;
    const qlonglong value = plain.trimmed().toLongLong(&ok);
    return displayWhole(ok ? value : 0LL, locale);
}

void setReportPeriod(Database &db, const QDate &from, const QDate &to)
{
    db.execute(QStringLiteral("update tperiode set tglawal=:a,tglakhir=:b"),
               {{QStringLiteral(":a"), db.dialect().periodDate(from)},
                {QStringLiteral(":b"), db.dialect().periodDate(to)}});
}

qint64 nextDepositHistoryId(Database &db)
{
    // Locked, so a station saving at the same time waits for this one's row instead of
    // taking the same id.
    const QVariant last =
        db.scalar(QStringLiteral("select id from thistorydep order by id desc limit 1")
                  + db.dialect().forUpdate());
    // The last id, 0 when the table is empty, goes through aboveFloor for this table and column
    // before one is added.
    return aboveFloor(db, QStringLiteral("thistorydep"), QStringLiteral("id"), last.toLongLong())
           + 1;
}

qint64 nextDetailId(Database &db)
{
    // The union over every line table makes one id sequence shared by all of them, so a new line's
    // id is unique across them. With no rows anywhere the query yields no value and the id starts
    // at 1. Unlike nextDepositHistoryId, this read takes no lock.
    const QVariant last = db.scalar(QStringLiteral(
        "select id from tbeli_d union all select id from tjual_d union all select id from "
        "treturn_beli_d union all select id from treturn_jual_d union all select id from "
        "topname_d union all select id from tbuang_d union all select id from tkonsi_d union "
        "all select id from tproduksi_d union all select id from tpecahbarang order by id desc "
        "limit 1"));
    return last.isValid() ? last.toLongLong() + 1 : 1;
}

QString localIpAddress()
{
    // The first non-loopback IPv4 address in the order Qt lists the interfaces wins, so a PC with
    // several adapters reports the first one listed.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}
