#pragma once

#include "QueryLines.h"

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class SqlGridModel;

// "List Supplier": finds a supplier by name and picks it, or adds one on the spot. The
// opener shows it modally; an empty SupplierCode afterwards means nothing was picked.
class TFListSupplier final : public QDialog {
    Q_OBJECT
public:
    explicit TFListSupplier(QWidget *parent = nullptr);

    QString SupplierCode;
    QString SupplierName;
    QString SupplierAddress;
    QString SupplierPhone;

    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QTableView *DBGrid1;
    QFrame *BGRAPanel2;
    QLineEdit *EKode;
    QLineEdit *eNama;
    QLineEdit *Ealamat;
    QLineEdit *Etelp;
    QPushButton *BtnSimpan;
    QPushButton *Button1;

    SqlGridModel *gridModel() const { return m_model; }

    void FormShow();
    void Edit1KeyUp();
    void DBGrid1DblClick();
    void BitBtn1Click();
    void Button1Click();
    void BtnSimpanClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildQuickAdd();
    void openGrid();
    bool Edit1KeyDown(int key);
    bool DBGrid1KeyDown(int key);

    QueryLines m_query;
    SqlGridModel *m_model;
};
