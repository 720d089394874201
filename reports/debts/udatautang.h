#pragma once

#include "ReportWidgets.h"
#include "UtangViews.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;

// Open credit purchases per supplier and open credit sales per member in a period.
class TFdataUtang : public QWidget {
    Q_OBJECT
public:
    explicit TFdataUtang(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QDateEdit *tu1;
    QDateEdit *tu2;
    QPushButton *BitBtn1; // Tampil
    QPushButton *BitBtn2; // Cetak
    QPushButton *BitBtn3; // Desain
    QPushButton *BitBtn6; // Export To Excel
    QTableView *DBGrid1;
    QStatusBar *StatusBar1;

    QDateEdit *tp1;
    QDateEdit *tp2;
    QComboBox *ComboBox1; // Kode Sales
    QLabel *Label6;       // the sales person's name
    QPushButton *BitBtn4; // Tampil
    QPushButton *BitBtn5; // Cetak
    QPushButton *BitBtn8; // Desain
    QPushButton *BitBtn7; // Export To Excel
    QTableView *DBGrid2;
    QStatusBar *StatusBar2;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn6Click();
    void ComboBox1Select();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn8Click();
    void BitBtn7Click();

    const SqlGridModel &debts() const { return *m_debts; }
    const SqlGridModel &receivables() const { return *m_receivables; }

private:
    QWidget *debtsPage();
    QWidget *receivablesPage();
    ReportData printData() const;

    DebtsView m_debtsView;
    ReceivablesView m_receivablesView;
    SqlGridModel *m_debts;
    SqlGridModel *m_receivables;
};
