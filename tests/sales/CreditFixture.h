#pragma once

#include "SaveFixture.h"

// The save fixture with credit sales of the member "M01" (deposit 50,000) written as the
// sale's save leaves them: "Tempo", nothing owed beyond nilaijual.
class CreditFixture : public SaveFixture {
protected:
    void SetUp() override;

    // A credit sale of the amount, paid so far, due on the day.
    void addCreditSale(qint64 number, Money amount, Money paid, QDate due,
                       const QString &member = QStringLiteral("M01"));
    // The sale's nilaibayar|tipebayar|denda.
    QString saleFigures(qint64 number);
};
