/*
 * Writes one row into a named table from column/value pairs, each value bound under a placeholder
 * named after its column; a QDate or QDateTime is first turned into the protocol's stored form.
 */
#include "TurnoverRows.h"

void TurnoverRows::insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    QStringList columns;
    QStringList marks;
    Binds binds;
    for (const auto &[column, value] : values) {
        columns << column;
        marks << u':' + column;
        QVariant stored = value;
        if (value.typeId() == QMetaType::QDate)
            stored = m_db.dialect().date(value.toDate());
        else if (value.typeId() == QMetaType::QDateTime)
            stored = m_db.dialect().dateTime(value.toDateTime());
        binds.append({u':' + column, stored});
    }
    m_db.execute(QStringLiteral("insert into %1(%2) values(%3)")
                     .arg(table, columns.join(u','), marks.join(u',')),
                 binds);
}
