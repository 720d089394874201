#include "CentralNumbers.h"

#include "NumberFloors.h"
#include "Quoted.h"
#include "RemoteQueue.h"
#include "UHTTPGet.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const QString RequestId = QStringLiteral("9876543212");

} // namespace

QString centralNumbersStatement(const QString &branchCode)
{
    // Central keys are "<branch>-<number>": the number starts after the prefix.
    const QString prefix = branchCode + u'-';
    // A prefix match reads the branch's keys by the index, not every branch's; a code's own
    // wildcards match only themselves.
    QString likePrefix = prefix;
    likePrefix.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    likePrefix += u'%';
    QStringList reads;
    for (const NumberedKey &key : selfNumberedKeys()) {
        const QString table = QLatin1StringView(key.table);
        const QString column = QLatin1StringView(key.column);
        reads << QStringLiteral("select %1 as kunci,max(cast(substring(%2,%3) as signed)) as "
                                "batas from %4 where %2 like %5")
                     .arg(quoted(numberedKeyName(key)), column)
                     .arg(prefix.size() + 1)
                     .arg(table, quoted(likePrefix));
    }
    return reads.join(QStringLiteral(" union all "));
}

std::optional<CentralNumbers> centralNumbersOf(const QString &reply, const QString &idtrx)
{
    if (replyIdtrx(reply) != idtrx)
        return std::nullopt;
    const QJsonDocument rows = QJsonDocument::fromJson(replyRows(reply).trimmed().toUtf8());
    if (!rows.isArray())
        return std::nullopt;
    CentralNumbers numbers;
    for (const QJsonValue &row : rows.array()) {
        const QJsonObject fields = row.toObject();
        const QVariant highest = fields.value(u"batas").toVariant();
        if (!highest.isNull())
            numbers.insert(fields.value(u"kunci").toString(), highest.toLongLong());
    }
    return numbers;
}

std::optional<CentralNumbers> askCentralNumbers(const QString &webUrl, const QString &branchCode,
                                                int timeoutMs)
{
    QEventLoop loop;
    std::optional<QString> reply;
    auto *get = new THTTPGet(&loop);
    get->Url =
        percentEncodeUrl(syncRequestUrl(syncBaseUrl(webUrl), centralNumbersStatement(branchCode),
                                        QStringLiteral("open"), RequestId));
    get->TimeoutMs = timeoutMs;
    get->OnDone = [&](const QString &body) {
        reply = body;
        loop.quit();
    };
    get->Start();
    // The user waits: the restore, or the start, goes on with the reply, which ends by the
    // request's deadline. A request that ended at once has nothing to wait for.
    if (!reply)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return centralNumbersOf(reply.value_or(QString()), RequestId);
}
