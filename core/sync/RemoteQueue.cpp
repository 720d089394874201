/*
 * Builds requests to the central endpoint, reads its replies and queues writes for sending. A
 * request carries the statement as Base64 and a ten-digit transaction id, and a reply echoes that
 * id before its outcome or rows. sendOutcome and sendDidNotRun judge a reply only when it echoes
 * the expected id. queueRemoteSql inserts the row first so that its auto-increment id becomes the
 * id in the URL stored back into it.
 */
#include "RemoteQueue.h"

#include "Database.h"
#include "DbError.h"
#include "SaveRun.h"
#include "Transaction.h"
#include "UHTTPGet.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <span>

#include <QSqlQuery>

QString syncBaseUrl(const QString &webUrl)
{
    return webUrl + QStringLiteral("?query=");
}

QString syncRequestUrl(const QString &baseUrl, const QString &statement, const QString &request,
                       const QString &idtrx)
{
    // Because the statement goes as Base64 of its UTF-8 bytes, an & or = in the SQL cannot break
    // the query string.
    return baseUrl + QString::fromLatin1(statement.toUtf8().toBase64())
           + QStringLiteral("&request=") + request + QStringLiteral("&idtrx=") + idtrx;
}

QByteArray sourceParameters(const QString &branchCode, const QString &sourceId)
{
    return "&cabang=" + QUrl::toPercentEncoding(branchCode)
           + "&sumber=" + QUrl::toPercentEncoding(sourceId);
}

std::optional<QString> replyIdtrx(const QString &reply)
{
    if (!reply.startsWith(u"IDTRX ="))
        return std::nullopt;
    // "IDTRX =" takes seven characters and the blank the eighth, so the id starts at index 8 and
    // runs ten characters.
    return reply.mid(8, 10);
}

bool replyReportsExecution(const QString &reply)
{
    return reply.contains(u"Execution successfully");
}

QString replyRows(const QString &reply)
{
    // This skips the 8-character prefix, the 10-digit id and four more characters: 8 + 10 + 4 =
    // 22.
    return reply.mid(22);
}

int replyErrorNumber(const QString &reply)
{
    static const QRegularExpression number(QStringLiteral("\\bERROR (\\d{1,5})\\b"));
    const QRegularExpressionMatch match = number.match(reply);
    // For "ERROR 1213 (40001): Deadlock" this gives 1213; a reply with no such match gives 0,
    // which neither list holds.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

namespace {

// The central server could not be reached, went away or was busy: nothing of the write ran.
constexpr int PassingErrors[] = {1040, 1053, 1203, 1205, 1213, 1927,
                                 2002, 2003, 2005, 2006, 2013, 2055};
// Unknown column, no such table: the central database is older than the branch.
constexpr int SchemaBehindErrors[] = {1054, 1146};

bool among(int error, std::span<const int> numbers)
{
    return std::find(numbers.begin(), numbers.end(), error) != numbers.end();
}

} // namespace

SendOutcome sendOutcome(const QString &reply, int httpStatus, const QString &idtrx, bool sentBefore)
{
    constexpr int DuplicateKey = 1062;
    // If replyIdtrx gives nothing or another id, the reply is not for this row, so the row goes
    // again.
    if (httpStatus >= 500 || replyIdtrx(reply) != idtrx)
        return SendOutcome::Transient;
    if (replyReportsExecution(reply))
        return SendOutcome::Delivered;
    const int error = replyErrorNumber(reply);
    if (among(error, PassingErrors))
        return SendOutcome::Transient;
    // A 1062 after an earlier send of unknown outcome means that earlier send inserted the row.
    if (error == DuplicateKey && sentBefore)
        return SendOutcome::Delivered;
    // Any other reply carrying this id, with or without an error number, is a refusal.
    return SendOutcome::Refused;
}

bool sendDidNotRun(const QString &reply, int httpStatus, const QString &idtrx)
{
    return httpStatus < 500 && replyIdtrx(reply) == idtrx && replyErrorNumber(reply) != 0;
}

bool centralSchemaBehind(const QString &refusal)
{
    return among(replyErrorNumber(refusal), SchemaBehindErrors);
}

QString requestStatement(const QString &requestUrl)
{
    // This takes the text between "?query=" and the next "&"; standard Base64 holds no "&", so the
    // cut falls at "&request=".
    const QString base64 = requestUrl.section(QStringLiteral("?query="), 1).section(u'&', 0, 0);
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

QString queueIdText(qint64 number)
{
    return QString::number(number).rightJustified(10, u'0');
}

QString nextQueueId(Database &db)
{
    const QVariant last =
        db.scalar(QStringLiteral("select id from tantrian order by id desc limit 1"));
    // An empty table gives an invalid value, hence 1; after id 41 the result is "0000000042".
    return queueIdText(last.isValid() ? last.toLongLong() + 1 : 1);
}

QString queueRemoteSql(Database &db, const QString &baseUrl, const QString &statement,
                       const QString &source)
{
    Transaction transaction(db);
    // MariaDB numbers the row at its insert: the counter row, held to the commit, numbers the
    // rows in the order they commit, so no row is sent while one below it is still uncommitted.
    lockCounters(db);
    // The row is numbered first; its id then names it in the URL.
    // Every write queues its copy: both statements are prepared once.
    QSqlQuery &insert =
        db.execPrepared(QStringLiteral("insert into tantrian(idtrx,teks,sumber) values('','',:s)"),
                        {{QStringLiteral(":s"), source}});
    const qint64 id = insert.lastInsertId().toLongLong();
    insert.finish();
    // An id of 0 or less means the new row's number could not be read back.
    if (id <= 0)
        throw DbError(QStringLiteral("Nomor antrian tidak terbaca"), QStringLiteral("tantrian"));
    const QString idtrx = queueIdText(id);
    const QString url = syncRequestUrl(baseUrl, statement, QStringLiteral("exec"), idtrx);
    const qsizetype size = percentEncodeUrl(url).size();
    // The size is measured percent-encoded, as the request goes on the wire; throwing here leaves
    // the transaction uncommitted.
    if (size > MaxRequestBytes) {
        throw DbError(QStringLiteral("Data terlalu panjang untuk dikirim ke database pusat "
                                     "(%1 byte, paling banyak %2 byte). Perubahan tidak disimpan; "
                                     "persingkat teksnya.")
                          .arg(size)
                          .arg(MaxRequestBytes),
                      statement.left(200));
    }
    // The row first held an empty idtrx and teks; now it gets its own id as idtrx and the full
    // URL.
    db.execPrepared(QStringLiteral("update tantrian set idtrx=:idtrx,teks=:teks where id=:id"),
                    {{QStringLiteral(":idtrx"), idtrx},
                     {QStringLiteral(":teks"), url},
                     {QStringLiteral(":id"), id}})
        .finish();
    transaction.commit();
    return idtrx;
}
