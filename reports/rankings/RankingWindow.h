#pragma once

#include "ReportWidgets.h"

#include <QWidget>

class EnterOrder;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableView;

// What the ranking windows share: the month's period, the count of rows, the grid, print
// and export. A window adds its filters and writes its query.
class RankingWindow : public QWidget {
    Q_OBJECT
public:
    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    QLineEdit *EJumlah;
    QPushButton *BitBtn1; // Tampil
    QPushButton *BitBtn2; // Cetak
    QPushButton *BitBtn3; // Desain Laporan
    QPushButton *BitBtn6; // Export To Excel
    QTableView *DBGrid1;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn6Click();

    const SqlGridModel &model() const { return *m_model; }

protected:
    struct Setup {
        QString caption;
        QString countCaption;
        QString initialCount;
        QString emptyCountMessage;
        QString templateName;
        QString exportTitle;
        QString fileNamePrefix; // the export's proposed file, before the period
        QList<GridColumn> columns;
    };
    RankingWindow(Setup setup, QWidget *parent);
    // Called once the window's own filters are in `filters`: the layout, and the Enter order
    // for the window to add its own field actions to.
    EnterOrder &finish();

    // Writes the window's filters, the period and the count into its query.
    virtual void writeQuery(const ReportPeriod &period, int count) = 0;
    virtual QString sql() const = 0;
    virtual Binds binds() const = 0;

    QGridLayout *filters;

private:
    ReportData printData() const;

    Setup m_setup;
    SqlGridModel *m_model;
};
