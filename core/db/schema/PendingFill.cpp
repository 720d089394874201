#include "PendingFill.h"

#include "Database.h"

#include <QVariant>

namespace {

QString fillKey(const QString &table, const QString &column)
{
    return QStringLiteral("isi tertunda %1.%2").arg(table, column);
}

// The day as the mark keeps it: text of the same form under both protocols.
const QString DayForm = QStringLiteral("yyyy-MM-dd");

} // namespace

void markPendingFill(Database &db, const QString &table, const QString &column)
{
    clearPendingFill(db, table, column);
    db.execute(QStringLiteral("insert into topsi(ket,isi) values(:k,'1')"),
               {{QStringLiteral(":k"), fillKey(table, column)}});
}

bool fillPending(Database &db, const QString &table, const QString &column)
{
    return db.scalar(QStringLiteral("select 1 from topsi where ket=:k"),
                     {{QStringLiteral(":k"), fillKey(table, column)}})
        .isValid();
}

void clearPendingFill(Database &db, const QString &table, const QString &column)
{
    db.execute(QStringLiteral("delete from topsi where ket=:k"),
               {{QStringLiteral(":k"), fillKey(table, column)}});
}

void notePendingFillDay(Database &db, const QString &table, const QString &column,
                        const QDate &day)
{
    // A mark another station's finished fill cleared stays cleared.
    db.execute(QStringLiteral("update topsi set isi=:d where ket=:k"),
               {{QStringLiteral(":d"), day.toString(DayForm)},
                {QStringLiteral(":k"), fillKey(table, column)}});
}

std::optional<QDate> pendingFillDay(Database &db, const QString &table, const QString &column)
{
    const QVariant mark = db.scalar(QStringLiteral("select isi from topsi where ket=:k"),
                                    {{QStringLiteral(":k"), fillKey(table, column)}});
    if (!mark.isValid())
        return std::nullopt;
    // The mark's first value names no day: the fill starts from the first.
    return QDate::fromString(mark.toString(), DayForm);
}
