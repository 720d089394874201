#pragma once

#include "QueryLines.h"
#include "SqlGridModel.h"

#include <QTimer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// A list of saved documents of one kind for a period, searchable, with the lines of the
// selected one below, its count and total; each browser adds edit, delete, print, export
// and title sorting as it has them.
class DocumentBrowser : public QWidget {
    Q_OBJECT
public:
    struct Search {
        QString caption;
        QString column; // the typed text is looked for anywhere in it
    };
    struct Setup {
        QString objectName;
        QString caption;
        QString masterTitle;
        QString detailTitle;
        QStringList masterLines; // select ... where 1=1, placeholder lines, [order line]
        int dateLine;
        QString dateColumn;
        int searchLine;
        int orderLine; // -1: titles do not sort
        QList<Search> searches;
        QList<GridColumn> masterColumns;
        QString numberField;
        QString valueField;
        QString startTotal;
        QStringList detailLines; // select ... where 1=1, placeholder line
        QString detailKey;       // the lines' column holding the document number
        QList<GridColumn> detailColumns;
        QString exportTitle; // empty: no export
        bool *changedFlag = nullptr; // polled every second; set means reopen
    };

    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    QComboBox *cbCari;
    QLineEdit *ECari;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QLabel *Label6;
    QLabel *Label7;
    QPushButton *BtnEdit;
    QPushButton *BtnHapus;
    QPushButton *BtnCetak;
    QPushButton *BtnExport;

    SqlGridModel *masterModel() const { return m_master; }
    SqlGridModel *detailModel() const { return m_detail; }
    // Reopens the list with the period and search in force.
    void OpenMaster();
    // Enter in the search text.
    void ECariEnter();
    // The number of the selected document; empty when none.
    QString selectedNumber() const;
    void BtnEditClick();
    void BtnHapusClick();
    void BtnCetakClick();
    void BtnExportClick();
    void TitleClick(int column);

protected:
    DocumentBrowser(Setup setup, QWidget *parent);

    // The browser's own actions on the selected document; a button shows only where its
    // action is given.
    virtual void editDocument(qint64 number) { Q_UNUSED(number); }
    virtual void deleteDocument(qint64 number) { Q_UNUSED(number); }
    virtual void printDocument(qint64 number) { Q_UNUSED(number); }
    // Whether the user may edit and delete; the buttons do nothing otherwise.
    virtual bool mayChange() const { return true; }
    void offer(QPushButton *button);

private:
    void buildLayout();
    void openDetail();
    void showTotals();

    Setup m_setup;
    QueryLines m_query;
    QueryLines m_lines;
    SqlGridModel *m_master;
    SqlGridModel *m_detail;
    QTimer m_poll;
};
