#pragma once

#include "LabaRugiViews.h"
#include "ReportData.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The pages of the profit and loss window; each shows one view opened by one query.

// "Periode": profit per item.
class ProfitItemPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitItemPage(QWidget *parent = nullptr);

    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    QComboBox *CbKategori;
    QComboBox *ComboBox1; // Kode Sales
    QComboBox *ComboBox2; // Sub Kategori
    QComboBox *ComboBox3; // Tipe Bayar
    QComboBox *cbuser;
    QPushButton *BitBtn1; // Tampil
    QPushButton *BitBtn2; // Cetak
    QPushButton *BitBtn3; // Desain Laporan
    QPushButton *BitBtn6; // Export To Excel
    QTableView *DBGrid1;
    QLabel *lblJumlah;
    QLabel *lblTotal;
    QLabel *lbeli;
    QLabel *ljual;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn6Click();
    const SqlGridModel &model() const { return *m_model; }

private:
    // Before a print or an export: every row of the view in the grid.
    bool readWholeView();
    ReportData printData() const;

    ProfitByItemView m_view;
    SqlGridModel *m_model;
};

// "Per Nota": profit per sales note, or of the one note searched.
class ProfitNotePage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitNotePage(QWidget *parent = nullptr);

    QDateEdit *Tgl3;
    QDateEdit *Tgl4;
    QPushButton *Button2; // Tampil
    QLineEdit *ecarino;
    QPushButton *Button3; // Cetak
    QPushButton *Button4; // Desain
    QPushButton *Button5; // Refresh
    QTableView *DBGrid3;

    void Button2Click();
    void ecarinoKeyPress();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    const SqlGridModel &model() const { return *m_model; }

private:
    void reopen();
    // Before a print: every row of the view in the grid.
    bool readWholeView();
    ReportData printData() const;

    ProfitByNoteView m_view;
    SqlGridModel *m_model;
};

// "Per Transaksi": profit per sales line.
class ProfitLinePage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitLinePage(QWidget *parent = nullptr);

    QDateEdit *Tgl5;
    QDateEdit *Tgl6;
    QComboBox *cbkat;
    QPushButton *Button6;  // Tampil
    QPushButton *BitBtn12; // Export To Excel
    QTableView *DBGrid4;
    QLabel *Label16;
    QLabel *Label17;
    QLabel *Label18;

    void Button6Click();
    void BitBtn12Click();
    const SqlGridModel &model() const { return *m_model; }

private:
    ProfitByLineView m_view;
    SqlGridModel *m_model;
};

// "Per Bulan": twelve months of a year.
class ProfitMonthPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitMonthPage(QWidget *parent = nullptr);

    QLineEdit *Edit2;      // Tahun
    QPushButton *Button1;  // Tampil
    QPushButton *BitBtn9;  // Cetak
    QPushButton *BitBtn10; // Desain Laporan
    QPushButton *BitBtn11; // Export To Excel
    QTableView *DBGrid2;

    void Button1Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;
    ReportPeriod shownYear() const;

    SqlGridModel *m_model;
    QDate m_first; // the first month shown; null before Tampil
};

// "Global": the shop's account of a period.
class ProfitGlobalPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitGlobalPage(QWidget *parent = nullptr);

    QDateEdit *Tgl7;
    QDateEdit *Tgl8;
    QPushButton *Button7;  // Tampil
    QPushButton *BitBtn13; // Export To Excel
    QPushButton *BitBtn14; // Cetak
    QPushButton *BitBtn15; // Desain Laporan
    QTableView *DBGrid5;
    QLabel *Label21;

    void Button7Click();
    void BitBtn13Click();
    void BitBtn14Click();
    void BitBtn15Click();
    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;

    SqlGridModel *m_model;
    ReportPeriod m_shown; // the period of the rows shown
};
