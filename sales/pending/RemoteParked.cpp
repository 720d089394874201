/*
 * Builds the statements that query the central tpending_m and tpending_d for this branch and
 * parses the JSON rows of their replies. It also maps a central number back to a local one and
 * copies a central parked sale over the local one. A reply counts only when replyIdtrx matches the
 * request's idtrx. takeOverRemoteParked then locks the local header row, rewrites its value and
 * cost and replaces all its lines.
 */
#include "RemoteParked.h"

#include "Database.h"
#include "Money.h"
#include "Quoted.h"
#include "RemoteQueue.h"
#include "StockPosting.h"
#include "Transaction.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString text(const QJsonObject &row, const char *name)
{
    // A missing or non-text field gives an empty string.
    return row.value(QLatin1StringView(name)).toString();
}

Money amount(const QJsonObject &row, const char *name)
{
    // A field that does not parse as money counts as 0.
    return Money::parse(text(row, name)).value_or(Money());
}

} // namespace

QString remoteParkedStatement(const QString &branch, const QString &column, const QString &word)
{
    QString sql = QStringLiteral("select a.*,c.username,b.namamember from tpending_m a left join "
                                 "tmember b on a.idmember=b.idmember left join tuser c on "
                                 "a.userid=c.userid where a.kodecabang=")
                  + quoted(branch);
    // column goes into the statement as given and only the word is quoted, wrapped in %, so it
    // matches anywhere in the column.
    if (!column.isEmpty())
        sql += QStringLiteral(" and ") + column + QStringLiteral(" like ")
               + quoted(u'%' + word + u'%');
    return sql + QStringLiteral(" order by tgljual,nojual");
}

QString remoteParkedLinesStatement(const QString &centralNumber)
{
    return QStringLiteral("select a.*,b.namabrg from tpending_d a left join tm_barang b on "
                          "a.kodebrg=b.kodebrg where nojual=")
           + quoted(centralNumber) + QStringLiteral(" order by a.id");
}

std::optional<QList<QJsonObject>> remoteReplyRows(const QString &reply, const QString &idtrx)
{
    if (replyIdtrx(reply) != idtrx)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(replyRows(reply).trimmed().toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    QList<QJsonObject> rows;
    // An element that is not an object becomes an empty object rather than being dropped.
    for (const QJsonValue &row : doc.array())
        rows << row.toObject();
    return rows;
}

qint64 localParkedNumber(const QString &branch, const QString &centralNumber)
{
    const QString prefix = branch + u'-';
    if (!centralNumber.startsWith(prefix))
        return 0;
    // With branch B, "B-17" gives 17 and "C-17" gives 0; a non-numeric rest also gives 0 through
    // toLongLong.
    return centralNumber.mid(prefix.size()).toLongLong();
}

void takeOverRemoteParked(const StockContext &ctx, qint64 number, const QJsonObject &header,
                          const QList<QJsonObject> &lines)
{
    Transaction tx(ctx.db);
    const Binds key{{QStringLiteral(":n"), number}};
    // Locking the local header row makes a concurrent sale or delete of this number wait or find
    // it gone, and a missing row throws before any write.
    if (!ctx.db
             .scalar(QStringLiteral("select nojual from tpending_m where nojual=:n")
                         + ctx.db.dialect().forUpdate(),
                     key)
             .isValid())
        throw DocumentRefused(
            QStringLiteral("Pending order nomor %1 sudah diambil atau dihapus!").arg(number));
    ctx.db.execute(
        QStringLiteral("update tpending_m set nilaijual=:v,nilaibeli=:b where nojual=:n"),
        {{QStringLiteral(":v"), amount(header, "nilaijual").toVariant()},
         {QStringLiteral(":b"), amount(header, "nilaibeli").toVariant()},
         key.first()});
    ctx.db.execute(QStringLiteral("delete from tpending_d where nojual=:n"), key);
    const QString prefix = ctx.branch + u'-';
    for (const QJsonObject &line : lines) {
        QString code = text(line, "kodebrg");
        // Central item codes carry the branch prefix, which is stripped here to give the local
        // code; a code without the prefix is kept as is.
        if (code.startsWith(prefix))
            code = code.mid(prefix.size());
        ctx.db.execute(
            QStringLiteral("insert into tpending_d(nojual,kodebrg,jumlah,hargajual,hargabeli,"
                           "hargaakhir,disc,disk,total,keterangan,sat,kali,ppn) "
                           "values(:n,:k,:j,:hj,:hb,:ha,:d,:p,:t,:ket,:s,:i,:v)"),
            {key.first(),
             {QStringLiteral(":k"), code},
             {QStringLiteral(":j"), amount(line, "jumlah").toVariant()},
             {QStringLiteral(":hj"), amount(line, "hargajual").toVariant()},
             {QStringLiteral(":hb"), amount(line, "hargabeli").toVariant()},
             {QStringLiteral(":ha"), amount(line, "hargaakhir").toVariant()},
             {QStringLiteral(":d"), amount(line, "disc").toVariant()},
             {QStringLiteral(":p"), amount(line, "disk").toVariant()},
             {QStringLiteral(":t"), amount(line, "total").toVariant()},
             {QStringLiteral(":ket"), text(line, "keterangan")},
             {QStringLiteral(":s"), text(line, "sat")},
             {QStringLiteral(":i"), amount(line, "kali").toVariant()},
             {QStringLiteral(":v"), amount(line, "ppn").toVariant()}});
    }
    // No central statement is queued; only this database changes.
    tx.commit();
}
