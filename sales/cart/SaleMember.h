#pragma once

#include "Money.h"

#include <QString>

#include <optional>

class Database;

// A member as the sales window shows them.
struct SaleMember {
    QString id;
    QString name;
    QString address;
    QString city;
    QString phone;
    bool gift = false;
    QString priceGroup;  // "Harga 1" .. "Harga 5"
    QString note;        // kodepos, comma text
    Money pointMultiple; // spend per point
    Money deposit;
    Money points;
    Money receivable; // still owed on the member's open credit sales
};

// What is still owed on a sale, the one definition for every window and report, as SQL over
// the sale header (columns prefixed with `alias.` when given): the payment already holds the
// deposit used, so nilaisaldo is not added again.
QString owedExpression(const QString &alias = {});
// The sale's charge without its late fee and payments, the part of owedExpression that a
// late fee is worked out on (so a fee replaces the stored one and never adds to it).
QString chargedExpression(const QString &alias = {});

// The member with this id, or nothing.
std::optional<SaleMember> loadSaleMember(Database &db, const QString &id);
