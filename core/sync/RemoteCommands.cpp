/*
 * Turns the central command poll into runnable commands and tracks which ones were applied. A poll
 * reply is cut to one JSON object per line, and readCommandLine decodes each command's Base64 SQL
 * and checks its id. The poll asks only for ids above the last applied one, which is stored in
 * topsi. commandDeletionWaiting finds a command's queued central deletion, so that command is not
 * run again while the deletion waits.
 */
#include "RemoteCommands.h"

#include "Database.h"
#include "Quoted.h"
#include "RemoteQueue.h"
#include "ShopOptions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString CommandStart = QStringLiteral("{\"perintah\":\"");
const QString LastCommandKey = QStringLiteral("idperintah");

// A command id goes unquoted into the central deletion, so it must be a whole number.
std::optional<QString> wholeNumber(const QJsonValue &value)
{
    // Up to 18 digits always fits a qint64, so the string is returned as it came: "0042" stays
    // "0042".
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (value.isString() && digits.match(value.toString()).hasMatch())
        return value.toString();
    if (value.isDouble()) {
        const qint64 number = value.toInteger(-1);
        // A fraction or a negative value fails here: 57.0 gives "57", while 57.5 and -3 give
        // nothing.
        if (number >= 0 && double(number) == value.toDouble())
            return QString::number(number);
    }
    return std::nullopt;
}

} // namespace

QString pollReplyText(const QString &reply)
{
    QString text = replyRows(reply);
    text.remove(u'[');
    // For example [{"a":1},{"b":2}] becomes {"a":1}, CRLF, {"b":2}, which pollReplyLines then
    // splits.
    text.replace(QStringLiteral("},{"), QStringLiteral("}\r\n{"));
    text.remove(u']');
    return text;
}

QStringList pollReplyLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        lines << line.trimmed();
    return lines;
}

bool isCommandLine(const QString &line)
{
    return line.contains(CommandStart);
}

CommandRead readCommandLine(const QString &line)
{
    CommandRead read;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    const QJsonObject object = document.object();
    // On a parse error document.object() is empty, so the member check fails as well; both cases
    // give NotJson.
    if (error.error != QJsonParseError::NoError || !object.value(u"perintah").isString()) {
        read.fault = CommandRead::Fault::NotJson;
        return read;
    }
    const QString base64 = object.value(u"perintah").toString();
    // Encoders break Base64 into lines (MIME and MariaDB's TO_BASE64 every 76 characters).
    QString packed = base64;
    packed.removeIf([](QChar c) { return c.isSpace(); });
    const auto decoded =
        QByteArray::fromBase64Encoding(packed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The fault keeps the Base64 as it was received, line breaks included.
    if (!decoded) {
        read.fault = CommandRead::Fault::NotBase64;
        read.faultText = base64;
        return read;
    }
    const auto id = wholeNumber(object.value(u"id"));
    if (!id) {
        read.fault = CommandRead::Fault::IdNotWhole;
        read.faultText = object.value(u"id").toVariant().toString();
        return read;
    }
    // The decoded bytes are read as UTF-8; the id stays text because it later joins SQL unquoted.
    read.command = RemoteCommand{base64, QString::fromUtf8(*decoded), *id};
    return read;
}

QString commandPoll(const QString &branchCode, const QString &lastApplied, int limit)
{
    QString sql =
        QStringLiteral("select perintah,id from tperintah where kodecabang=") + quoted(branchCode);
    // Only a whole number reaches here (readCommandLine); anything else is left out.
    if (!lastApplied.isEmpty() && wholeNumber(QJsonValue(lastApplied)))
        sql += QStringLiteral(" and id>") + lastApplied;
    // With last applied 57 and limit 2, the tail reads " and id>57 order by id limit 2".
    return sql + QStringLiteral(" order by id limit ") + QString::number(limit);
}

QString lastAppliedCommand(Database &db)
{
    return db
        .scalar(QStringLiteral("select isi from topsi where ket=:k"),
                {{QStringLiteral(":k"), LastCommandKey}})
        .toString();
}

void storeLastAppliedCommand(Database &db, const QString &id)
{
    storeShopOption(db, LastCommandKey, id);
}

QString commandDeletion(const QString &id)
{
    // The id goes in unquoted; callers pass the whole number that readCommandLine checked.
    return QStringLiteral("delete from tperintah where id=") + id;
}

bool commandDeletionWaiting(Database &db, const QString &id)
{
    // The deletion's request as queued, up to its own id. The query matches without regard
    // to case; Base64 does not, so the text decides.
    const QString field = syncRequestUrl(syncBaseUrl(QString()), commandDeletion(id),
                                         QStringLiteral("exec"), QString());
    // The field is built with an empty base URL and an empty idtrx, so it is the tail
    // "?query=<Base64>&request=exec&idtrx=" that any queued copy of this deletion holds, whatever
    // its base URL or id.
    QSqlQuery rows =
        db.exec(QStringLiteral("select teks from tantrian where teks like :field"),
                {{QStringLiteral(":field"), QStringLiteral("%") + field + QStringLiteral("%")}});
    while (rows.next()) {
        if (rows.value(0).toString().contains(field))
            return true;
    }
    return false;
}
