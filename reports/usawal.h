#pragma once

#include "CentralCopy.h"
#include "Money.h"

#include <QDateTime>
#include <QDialog>

#include <optional>

class Database;
class QLineEdit;
class QPushButton;

// The amount typed as opening cash: its digits, none meaning 0; nothing when too large.
std::optional<Money> openingCashAmount(const QString &typed);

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
