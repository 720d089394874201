#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct StockContext;

// One employee of a payroll run and the salary paid.
struct PayrollLine {
    QString kodepegawai;
    QString namapegawai;
    QString jabatan;
    Money gaji;
};

// A payroll run as the window holds it; number 0 is a new one.
struct PayrollRun {
    qint64 number = 0;
    QDate date;
    QList<PayrollLine> lines;

    Money total() const;
    // The total while the salary of one line is still being typed: that line counts with
    // the typed amount.
    Money totalTyping(int row, Money typed) const;
};

// The positions the employees hold, sorted.
QStringList employeePositions(Database &db);
// The employees of the position ("Semua": every employee) ordered by name, each with
// salary 0.
QList<PayrollLine> employeesOf(Database &db, const QString &position);

// Saves the run in one transaction with its central copies and returns its number: a new
// run takes the next number; a loaded one is written again under its number, its old
// lines replaced. Throws DbError, or DocumentRefused when a loaded run is gone.
qint64 savePayroll(const StockContext &ctx, const PayrollRun &run);

// The saved run with its lines in their saved order, also those of a deleted employee;
// number 0 when there is none.
PayrollRun loadPayroll(Database &db, qint64 number);

// Deletes the run and its lines in one transaction with their central copies.
void deletePayroll(const StockContext &ctx, qint64 number);
