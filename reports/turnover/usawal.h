#pragma once

#include "OpeningBalances.h"

#include <QDialog>

class Database;
class QLineEdit;
class QPushButton;

// Asks the cashier who just logged in for the cash in the drawer. Closing it saves nothing.
class TFSawal : public QDialog {
    Q_OBJECT
public:
    explicit TFSawal(QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QPushButton *BitBtn1; // Simpan

    void BitBtn1Click();
};
