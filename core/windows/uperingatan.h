#pragma once

#include <QDialog>

class QTabWidget;
class QTableWidget;

// Shown after every login: items at or below their minimum stock, and credit sales and
// purchases due by tomorrow.
class TFPeringatan : public QDialog {
    Q_OBJECT
public:
    explicit TFPeringatan(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QTableWidget *DBGrid1; // "Stok Limit"
    QTableWidget *DBGrid2; // "Penjualan Jatuh Tempo"
    QTableWidget *DBGrid3; // "Pembelian Jatuh Tempo"

private:
    void FormCreate();
};
