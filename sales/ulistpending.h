#pragma once

#include "QueryLines.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class SqlGridModel;

// "List Pending Order": the parked sales of one kind, searched, deleted or chosen. The
// sales window shows it modally and reads ChosenNumber (empty: nothing chosen).
class TFListPending final : public QDialog {
    Q_OBJECT
public:
    explicit TFListPending(QWidget *parent = nullptr);

    QString DocumentKind = QStringLiteral("PENJUALAN");
    QString ChosenNumber;

    QTabWidget *PageControl1;
    QComboBox *cbCari;
    QLineEdit *ECari;
    QPushButton *BitBtn1; // "&Refresh"
    QPushButton *BitBtn2; // "Hapus"
    QPushButton *BitBtn3; // close
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QLabel *Label7;

    SqlGridModel *masterModel() const { return m_master; }
    SqlGridModel *detailModel() const { return m_detail; }

    void FormShow();
    void ECariKeyDown();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1KeyDown();
    void DBGrid1TitleClick(int column);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildLocal();
    void openMaster();
    void DataSource1DataChange();
    QString currentNumber() const;

    QueryLines m_query;
    SqlGridModel *m_master;
    SqlGridModel *m_detail;
};
