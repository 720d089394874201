#pragma once

#include "Database.h"

#include <QStringList>

// A table's rows in one text form on both sides: the columns the branch and the central
// database both keep (less those named in `skip`), the branch's keys with their branch
// prefix, amounts as plain decimals and days as yyyy-MM-dd; one text per row, sorted.
// Moments are left out: the central copies stamp their own.
QStringList branchRows(Database &branch, const QString &table, const QString &branchCode,
                       const QStringList &skip = {});
QStringList centralRows(Database &central, const QString &table, const QString &branchCode,
                        const QStringList &skip = {});

// Writes the branch's rows of the table centrally as their central copies would have left
// them: master data a day starts with.
void copyToCentral(Database &branch, Database &central, const QString &table,
                   const QString &branchCode);
