#pragma once

#include <QDialog>

#include <optional>

class QPushButton;
class QTabWidget;
class QTableWidget;

// Shown after every login: items at or below their minimum stock, credit sales and
// purchases due by tomorrow, and the writes the central database refused, which a level-1
// user sends again at the end of the queue or drops.
class TFPeringatan : public QDialog {
    Q_OBJECT
public:
    explicit TFPeringatan(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QTableWidget *DBGrid1; // "Stok Limit"
    QTableWidget *DBGrid2; // "Penjualan Jatuh Tempo"
    QTableWidget *DBGrid3; // "Pembelian Jatuh Tempo"
    QTableWidget *DBGrid4; // "Gagal Kirim"; a failed row's id in its first cell's data
    QPushButton *BtnKirimUlang;
    QPushButton *BtnBuang;

    void BtnKirimUlangClick();
    void BtnBuangClick();

private:
    void FormCreate();
    QWidget *failedRowsPage();
    void showFailedRows();
    // The selected failed row's id, or nothing (said to the user) when none is selected.
    std::optional<qint64> selectedFailedRow();
};
