#pragma once

#include "MasterPattern.h"
#include "QueryLines.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SqlGridModel;
struct RateEntry;

// What makes the POS tab and the JNE tab of the rates window differ.
struct RateTabSetup {
    QString courier;          // "POS" or "JNE"
    QStringList editNames;    // city, district, postal code, rate 1..3
    QStringList rateCaptions; // the three rate edits
    QStringList buttonNames;  // save, delete, edit, refresh, clear all, import
    QStringList searchNames;  // city, district, postal code
    QString gridName;
    QString countName;
    QString postalAfterSave; // "-" lets the next POS row go without a postal code
    QString clearQuestion;
};

// One courier's tab of "Data Ongkir": the master-data pattern over tongkir rows of that
// courier. The id is never typed; the update addresses the row that "Edit" loaded.
class RateTab final : public QWidget {
    Q_OBJECT
public:
    explicit RateTab(RateTabSetup setup, QWidget *parent = nullptr);

    QLineEdit *EKota;
    QLineEdit *EKec;
    QLineEdit *Ekodepos;
    QLineEdit *Etarif[3];
    QPushButton *BtnSimpan;
    QPushButton *BtnHapus;
    QPushButton *BtnEdit;
    QPushButton *BtnRefresh;
    QPushButton *BtnKosongkan;
    QPushButton *BtnImport;
    QLineEdit *eCariKota;
    QLineEdit *eCarikec;
    QLineEdit *Ecaripos;
    QTableView *DBGrid;
    QLabel *lblJumlah;

    SqlGridModel *gridModel() const { return m_model; }

    void QgridAfterOpen();
    void BtnSimpanClick();
    void BtnHapusClick();
    void BtnEditClick();
    void BtnRefreshClick();
    void BtnKosongkanClick();
    // "Import From Excel": the rows of a rate sheet, logged in the import window.
    void BtnImportClick();
    // A search edit's text, 0 city, 1 district, 2 postal code, filters the grid.
    void searchKeyUp(int search);

private:
    QWidget *buildEditPanel();
    QWidget *buildSearchPanel();
    void openGrid();
    RateEntry entry() const;
    void resetEdits(const QString &postalCode);

    RateTabSetup m_setup;
    QueryLines m_query;
    SqlGridModel *m_model;
    EditModeButtons m_mode;
    QList<QLineEdit *> m_enterOrder;
    QString m_editedId;
};
