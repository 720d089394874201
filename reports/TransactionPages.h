#pragma once

#include "ReportWidgets.h"
#include "TransactionViews.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The lists the report filters offer.
QStringList categoryValues();
QStringList subCategoryValues(const QString &category);
QStringList userValues();
QStringList salesCodeValues();
QStringList memberValues();

// What a report gives its "DETIL" or "GLOBAL" page.
struct PageSetup {
    QString templateName; // "LaporanPenjualan"
    QString exportTitle;  // "Laporan Penjualan Detil Periode"
    // The filter row a "DETIL" print writes to `tlap`: the "GLOBAL" page's combos.
    std::function<ReportFilterRow()> filterRow = {};
};

// "DETIL": one row per document line, with member, user, sales person, category and
// search filters; count and totals in the footer.
class DetailPage : public QWidget {
    Q_OBJECT
public:
    DetailPage(DetailViewSpec spec, PageSetup setup, QWidget *parent = nullptr);

    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    QComboBox *cbMember;
    QComboBox *cbUser;
    QComboBox *cbSales = nullptr; // the sales report only
    QComboBox *cbcarikategori;
    QComboBox *cbcarikategori1;
    QComboBox *cbCari;
    QLineEdit *ECari;
    QPushButton *BitBtn1; // Tampil
    QPushButton *BitBtn2; // Cetak
    QPushButton *BitBtn3; // Desain
    QPushButton *BitBtn4; // &Refresh
    QPushButton *BitBtn6; // Export To Excel
    QTableView *DBGrid1;
    QLabel *lbljml;
    QLabel *lbltotal;
    QLabel *lbltotal1 = nullptr; // the sales report only

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void ECariKeyDown();
    void cbcarikategoriSelect();
    void cbcarikategori1Select();

    const SqlGridModel &model() const { return *m_model; }

private:
    void writeChoices();
    void reopen();
    ReportData printData() const;

    DetailView m_view;
    PageSetup m_setup;
    SqlGridModel *m_model;
};

// "GLOBAL": one row per item, summed.
class GlobalPage : public QWidget {
    Q_OBJECT
public:
    GlobalPage(GlobalViewSpec spec, PageSetup setup, QWidget *parent = nullptr);

    QDateEdit *Tgl3;
    QDateEdit *Tgl4;
    QComboBox *CbKategori;
    QComboBox *ComboBox1;
    QComboBox *cbsales1 = nullptr; // the sales report only
    QComboBox *cbuserid;
    QLineEdit *ENama;
    QPushButton *BitBtn5; // Tampil
    QPushButton *BitBtn7; // Cetak
    QPushButton *BitBtn8; // Desain Laporan
    QPushButton *BitBtn9; // Export To Excel
    QTableView *DBGrid2;
    QLabel *lblJumlah;
    QLabel *ljual;

    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();

    // The combos as the filter row holds them.
    ReportFilterRow filterRow() const;
    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;

    GlobalView m_view;
    PageSetup m_setup;
    SqlGridModel *m_model;
};
