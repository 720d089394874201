#pragma once

#include "Database.h"

#include <QDateTime>

// Rows for the turnover tests, written straight into their tables.
class TurnoverRows {
public:
    explicit TurnoverRows(Database &db) : m_db(db) {}

    // One row of the named columns; a QDate or QDateTime is stored as the protocol stores
    // dates and moments.
    void insert(const QString &table, const QList<std::pair<QString, QVariant>> &values);

private:
    Database &m_db;
};
