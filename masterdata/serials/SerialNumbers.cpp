/*
 * Checks incoming serial numbers against tbarcode and tm_barang, and writes expiry, deletion and
 * check state for single tbarcode rows. refusedSerials finds duplicates in memory first, then asks
 * the database per serial by text and, for numeric runs, in chunks by number with leading zeros
 * stripped. Every single-row write addresses its row through whereSerial, which uses the dialect's
 * sameCode comparison bound to ":b".
 */
#include "SerialNumbers.h"

#include "Database.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// At most 200 numbers go into one IN list, so a run of 10000 serials takes 50 queries.
constexpr qsizetype Chunk = 200;

// Stored as a serial or barcode, or an item's code, in any letter case.
bool knownAsText(Database &db, const QString &serial)
{
    const Dialect &d = db.dialect();
    // One statement sums two counts; the same serial is bound under two names, :s and :t.
    QSqlQuery &q =
        db.execPrepared(QStringLiteral("select (select count(*) from tbarcode where ")
                            + d.sameCode(QStringLiteral("barcode"), QStringLiteral(":s"))
                            + QStringLiteral(") + (select count(*) from tm_barang where ")
                            + d.sameCode(QStringLiteral("kodebrg"), QStringLiteral(":t")) + u')',
                        {{QStringLiteral(":s"), serial}, {QStringLiteral(":t"), serial}});
    const bool known = q.next() && q.value(0).toLongLong() > 0;
    // finish() releases the result set of the query object that Database hands out by reference.
    q.finish();
    return known;
}

// "000121" becomes "121", and "000" becomes an empty string.
QString withoutLeadingZeros(const QString &serial)
{
    qsizetype i = 0;
    while (i < serial.size() && serial[i] == u'0')
        ++i;
    return serial.mid(i);
}

// The run's serials whose number is stored with other leading zeros.
QSet<QString> knownAsNumber(Database &db, const QStringList &serials)
{
    // Maps each stripped number to its serial. When two serials strip to the same number, the
    // later one replaces the earlier.
    QHash<QString, QString> byNumber;
    for (const QString &s : serials)
        byNumber.insert(withoutLeadingZeros(s), s);
    const QStringList numbers = byNumber.keys();
    const QString stripped = db.dialect().withoutLeadingZeros(QStringLiteral("barcode"));
    QSet<QString> known;
    // Each chunk binds :n0, :n1 and so on, and matches the stripped barcode column against the
    // stripped numbers.
    for (qsizetype from = 0; from < numbers.size(); from += Chunk) {
        const QStringList part = numbers.mid(from, Chunk);
        QStringList marks;
        Binds binds;
        for (qsizetype i = 0; i < part.size(); ++i) {
            marks << QStringLiteral(":n%1").arg(i);
            binds.append({marks.last(), part[i]});
        }
        QSqlQuery q = db.exec(QStringLiteral("select distinct ") + stripped
                                  + QStringLiteral(" from tbarcode where ") + stripped
                                  + QStringLiteral(" in (") + marks.join(u',') + u')',
                              binds);
        while (q.next())
            known.insert(byNumber.value(q.value(0).toString()));
    }
    return known;
}

Binds serialBind(const QString &serial)
{
    return {{QStringLiteral(":b"), serial}};
}

QString whereSerial(Database &db)
{
    return QStringLiteral(" where ")
           + db.dialect().sameCode(QStringLiteral("barcode"), QStringLiteral(":b"));
}

} // namespace

// Keys are upper-cased, so "a1" and "A1" collide. For ["a1","A1","a1"] with nothing stored, "A1"
// is refused as a repeat and the third entry is skipped as already refused. knownAsText is
// evaluated last, so the per-serial query runs only when the cheaper checks pass.
QStringList refusedSerials(Database &db, const QStringList &serials, bool numericRun)
{
    const QSet<QString> numbers = numericRun ? knownAsNumber(db, serials) : QSet<QString>();
    QSet<QString> seen;
    QSet<QString> refused;
    QStringList result;
    for (const QString &serial : serials) {
        const QString key = serial.toUpper();
        const bool twice = seen.contains(key);
        seen.insert(key);
        if (refused.contains(key))
            continue;
        if (serial.trimmed().isEmpty() || twice || numbers.contains(serial)
            || knownAsText(db, serial)) {
            refused.insert(key);
            result.append(serial);
        }
    }
    return result;
}

QString refusedSerialsMessage(const QStringList &refused)
{
    constexpr qsizetype Shown = 20;
    // At most 20 serials are listed and blank ones show as "(kosong)". With 25 refused, 20 lines
    // plus "... dan 5 SN lain" are shown.
    QStringList shown = refused.mid(0, Shown);
    for (QString &s : shown)
        if (s.trimmed().isEmpty())
            s = QStringLiteral("(kosong)");
    QString text = QStringLiteral("SN berikut kosong, ganda atau sudah terdaftar, hapus dulu:\n")
                   + shown.join(u'\n');
    if (refused.size() > Shown)
        text += QStringLiteral("\n... dan %1 SN lain").arg(refused.size() - Shown);
    return text;
}

QString expiryText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

bool updateSerialExpiry(Database &db, const QString &serial, const QDate &expiry)
{
    Binds binds = serialBind(serial);
    binds.append({QStringLiteral(":x"), expiryText(expiry)});
    // True when at least one row was changed.
    return db.execute(QStringLiteral("update tbarcode set xpr=:x") + whereSerial(db), binds) > 0;
}

bool deleteSerial(Database &db, const QString &serial)
{
    return db.execute(QStringLiteral("delete from tbarcode") + whereSerial(db), serialBind(serial))
           > 0;
}

void setSerialChecked(Database &db, const QString &serial, bool checked)
{
    Binds binds = serialBind(serial);
    // The grid ticks a row only when cek is exactly "Sudah".
    binds.append(
        {QStringLiteral(":c"), checked ? QStringLiteral("Sudah") : QStringLiteral("belum")});
    db.execute(QStringLiteral("update tbarcode set cek=:c") + whereSerial(db), binds);
}
