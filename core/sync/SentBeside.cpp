/*
 * Reads and writes the JSON record kept beside an SQLite file: two maps of names to whole numbers,
 * under "antrian" and "nomor". Reading refuses a file that is oversized or does not parse, that
 * lacks either map, or that holds a negative, fractional or empty-keyed entry. Writing goes
 * through writeWholeFile and throws the failure text it returns.
 */
#include "SentBeside.h"

#include "WholeFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

const QString QueueIds = QStringLiteral("antrian");
const QString Numbers = QStringLiteral("nomor");
// Far above any real record: a larger file is not one.
constexpr qint64 MaxRecordBytes = 16 * 1024 * 1024;

// Each value a whole number from 0 up; nothing when one is not.
std::optional<QHash<QString, qint64>> wholeNumbers(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    QHash<QString, qint64> numbers;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const qint64 number = it.value().toInteger(-1);
        // toInteger(-1) turns a fraction or a non-number into -1, so one bad entry rejects the
        // whole map.
        if (number < 0 || it.key().isEmpty())
            return std::nullopt;
        numbers.insert(it.key(), number);
    }
    return numbers;
}

QJsonObject objectOf(const QHash<QString, qint64> &numbers)
{
    QJsonObject object;
    for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

QString sentBesidePath(const QString &databaseFile)
{
    // For "toko.db" the path is "toko.db.terkirim".
    return databaseFile + QStringLiteral(".terkirim");
}

std::optional<SentBeside> readSentBeside(const QString &databaseFile)
{
    QFile file(sentBesidePath(databaseFile));
    // The size is checked before readAll, so an oversized file is never read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxRecordBytes)
        return std::nullopt;
    // A record cut short is no JSON object: it never parses.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    // A missing member reads as undefined, which is no object, so both maps must be present.
    const std::optional<QHash<QString, qint64>> queueIds = wholeNumbers(document[QueueIds]);
    const std::optional<QHash<QString, qint64>> numbers = wholeNumbers(document[Numbers]);
    if (!queueIds || !numbers)
        return std::nullopt;
    return SentBeside{*queueIds, *numbers};
}

void writeSentBeside(const QString &databaseFile, const SentBeside &record)
{
    const QJsonObject object{{QueueIds, objectOf(record.queueIds)},
                             {Numbers, objectOf(record.numbers)}};
    const QString failure = writeWholeFile(sentBesidePath(databaseFile),
                                           QJsonDocument(object).toJson(QJsonDocument::Compact));
    // writeWholeFile reports a failure as non-empty text, and that text becomes the exception's
    // message.
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}
