#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

struct LowStockItem {
    QString code;
    QString name;
    Money stock;
    Money minimum;
    QString unit;
};

// An unpaid credit document: a sale (party = member) or a purchase (party = supplier).
struct DueDocument {
    QString number;
    QDate date;
    QString partyId;
    QString partyName;
    QString phone; // sales only
    Money value;
    Money paid;
    QString paymentType;
    QDate due;
};

// Items whose stock is at or below their minimum.
QList<LowStockItem> lowStockItems(Database &db);
// Sales and purchases not fully paid whose due day is tomorrow or earlier, oldest first.
// A sale of a member that no longer exists is listed with an empty name.
QList<DueDocument> dueSales(Database &db, const QDate &today);
QList<DueDocument> duePurchases(Database &db, const QDate &today);
