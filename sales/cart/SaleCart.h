#pragma once

#include "SaleLine.h"

#include <QList>
#include <QString>
#include <QStringList>

// The cart of the sales window: its rows, the current row and the serial numbers scanned
// ("serial=item code" lines). Every change goes through here so the rows and the serials
// never drift apart.
class SaleCart {
public:
    const QList<SaleLine> &lines() const { return m_lines; }
    QList<SaleLine> &lines() { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int current() const { return m_current; }
    void setCurrent(int row);
    SaleLine *currentLine();

    // Appends the row and makes it current.
    void add(const SaleLine &line);
    // The first row of the item code, or -1.
    int rowOf(const QString &code) const;
    // Adds the quantity to the row, re-applies its tiers and makes it current.
    void merge(int row, Money quantity);
    // Removes the current row and the serial numbers scanned for its item.
    void removeCurrent();
    // Rows and serials: a serial sold or dropped with its cart never reaches the next one.
    void clear();

    // F1..F5 on the current row; false when the item has no price at that level.
    bool setCurrentLevel(int level);
    // Every row to the level of the member's price group (level 1 for any other group).
    void repriceToGroup(const QString &priceGroup);

    const QStringList &serials() const { return m_serials; }
    // Adds "serial=code" unless the serial is listed already.
    void addSerial(const QString &serial, const QString &code);
    void removeSerial(int index);

private:
    QList<SaleLine> m_lines;
    int m_current = -1;
    QStringList m_serials;
};
