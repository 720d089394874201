#pragma once

#include "DailyCash.h"
#include "ReportData.h"
#include "TurnoverViews.h"
#include "XlsxExport.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QStatusBar;
class QTableView;

// "Omset Harian": the cash each user should hold at the end of a day.
class OmsetHarianPage : public QWidget {
    Q_OBJECT
public:
    explicit OmsetHarianPage(QWidget *parent = nullptr);

    QDateEdit *tglOH;
    QCheckBox *ctb;    // Total Beli
    QCheckBox *cpbeli; // Pelunasan Pembelian
    QCheckBox *crb;    // Return Beli
    QCheckBox *cp;     // Pengeluaran
    QCheckBox *ctj;    // Total Jual
    QCheckBox *cpjual; // Pelunasan Penjualan
    QCheckBox *crj;    // Return Jual
    QCheckBox *cdp;    // Deposit
    QComboBox *cbuserid;
    QPushButton *BTampilSales1;
    QPushButton *BCetakSales1;
    QPushButton *BDesainSales1;
    QPushButton *BitBtn6; // Export To Excel
    QTableView *DBGrid2;
    QStatusBar *sbomseth;

    void BTampilSales1Click();
    void BCetakSales1Click();
    void BDesainSales1Click();
    void BitBtn6Click();

    const SqlGridModel &model() const { return *m_model; }

private:
    DailyCashFilter filter() const;
    ReportData printData() const;

    SqlGridModel *m_model;
    XlsxSaveDialog m_saveDialog;
};

// "Omset Sales": the turnover of a period per sales person.
class OmsetSalesPage : public QWidget {
    Q_OBJECT
public:
    explicit OmsetSalesPage(QWidget *parent = nullptr);

    QDateEdit *Tglsales1;
    QDateEdit *Tglsales2;
    QComboBox *cbTipeBayar;
    QPushButton *BTampilSales;
    QPushButton *BCetakSales;
    QPushButton *BDesainSales;
    QTableView *DBGridSales;

    void BTampilSalesClick();
    void BCetakSalesClick();
    void BDesainSalesClick();

    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;

    SalesTurnoverView m_view;
    SqlGridModel *m_model;
};

// "Omset Metode Pembayaran": the period's payments per method, and the payment lines.
class OmsetMetodePage : public QWidget {
    Q_OBJECT
public:
    explicit OmsetMetodePage(QWidget *parent = nullptr);

    QDateEdit *Tglvia1;
    QDateEdit *Tglvia2;
    QComboBox *cbuser2;
    QPushButton *BTampilSales2;
    QPushButton *BitBtn1; // Cetak, the summary
    QPushButton *BitBtn3; // Desain, the summary
    QPushButton *BitBtn4; // Cetak, the payment lines
    QPushButton *BitBtn5; // Desain, the payment lines
    QTableView *DBGridSales1;
    QTableView *DBGridSales2;

    void BTampilSales2Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

    const SqlGridModel &methods() const { return *m_methods; }
    const SqlGridModel &lines() const { return *m_lines; }

private:
    ReportData printData() const;

    PaymentMethodView m_methodView;
    PaymentLinesView m_lineView;
    SqlGridModel *m_methods;
    SqlGridModel *m_lines;
};
