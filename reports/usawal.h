#pragma once

#include "CentralCopy.h"
#include "Money.h"
#include "NumberText.h"

#include <QDateTime>
#include <QDialog>

#include <optional>

class Database;
class QLineEdit;
class QPushButton;

// The amount typed as opening cash, in whole rupiah grouped as the locale groups them; an
// empty edit is 0.
NumberReading openingCashAmount(const QString &typed);

// Writes the user's opening cash for the day of `now` and queues its central copy, in one
// transaction.
void saveOpeningCash(Database &db, const QString &userId, const QString &branchCode,
                     const Money &amount, const QDateTime &now, const CentralCopy &queueCentral);

// Asks the cashier who just logged in for the cash in the drawer. Closing it saves nothing.
class TFSawal : public QDialog {
    Q_OBJECT
public:
    explicit TFSawal(QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QPushButton *BitBtn1; // Simpan

    void BitBtn1Click();
};
