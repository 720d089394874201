#pragma once

#include "QueryLines.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class SqlGridModel;

// "Data SN": the serial numbers of the purchases of a period with their expiry date, supplier
// and sale; a serial's expiry can be changed, a serial deleted and ticked as checked ("Sudah").
class TFDataSN final : public QWidget {
    Q_OBJECT
public:
    explicit TFDataSN(QWidget *parent = nullptr);

    // "Olah Data"
    QLineEdit *EKode;
    QLineEdit *eNama;
    QDateEdit *tgl;
    QPushButton *BtnSimpan; // "Update"
    QPushButton *BtnHapus;
    // "Periode Pembelian"
    QDateEdit *tgl1;
    QDateEdit *tgl2;
    QPushButton *Button1; // "Tampil"
    // "Pencarian Data"
    QLineEdit *eCari;
    QPushButton *BitBtn4; // "Edit"
    QPushButton *BitBtn3; // "&Refresh"
    QTableView *DBGrid1;
    QLabel *lblJumlah;

    SqlGridModel *gridModel() const { return m_model; }

    void Button1Click();
    void eCariKeyUp();
    void BitBtn3Click();
    void BitBtn4Click();
    void BtnSimpanClick();
    void BtnHapusClick();
    void DBGrid1CellClick(const QModelIndex &index);
    void DBGrid1TitleClick(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildEditPanel();
    QWidget *buildPeriodPanel();
    QWidget *buildSearchPanel();
    void openGrid();
    int currentRow() const;
    void toggleChecked(int row);

    QueryLines m_query;
    SqlGridModel *m_model;
};
