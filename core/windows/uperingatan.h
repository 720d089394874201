#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

// Shown after every login: items at or below their minimum stock, credit sales and
// purchases due by tomorrow, and the writes the central database refused with its error:
// the row the queue stands at, which a level-1 user sends again in place or drops, and rows
// an earlier version set aside; above them, what stops the link to the central endpoint.
class TFPeringatan : public QDialog {
    Q_OBJECT
public:
    explicit TFPeringatan(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QTableWidget *DBGrid1; // "Stok Limit"
    QTableWidget *DBGrid2; // "Penjualan Jatuh Tempo"
    QTableWidget *DBGrid3; // "Pembelian Jatuh Tempo"
    QTableWidget *DBGrid4; // "Gagal Kirim"; a row's id in its first cell's data
    QLabel *lblSinkron;    // above it: what stops the link, hidden while nothing does
    QPushButton *BtnKirimUlang;
    QPushButton *BtnBuang;

    void BtnKirimUlangClick();
    void BtnBuangClick();
    // Opens on the "Gagal Kirim" tab.
    void showRefusals();

private:
    void FormCreate();
    QWidget *failedRowsPage();
    void showFailedRows();
    struct Selected {
        qint64 id;
        bool held;
    };
    // The selected row, or nothing (said to the user) when none is selected.
    std::optional<Selected> selectedFailedRow();
};
