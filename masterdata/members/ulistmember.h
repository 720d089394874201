#pragma once

#include "QueryLines.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class SqlGridModel;

// "List Member": finds a member by name and address and picks it, or adds one on the spot.
// The opener may preset Edit1 (name) or Edit3 (address), shows it modally and reads
// MemberId, MemberName and MemberAddress; an empty MemberId means nothing was picked.
class TFListMember final : public QDialog {
    Q_OBJECT
public:
    explicit TFListMember(QWidget *parent = nullptr);

    QString MemberId;
    QString MemberName;
    QString MemberAddress;

    QLineEdit *Edit1; // name filter
    QLineEdit *Edit3; // address filter
    QPushButton *BitBtn2;
    QTableView *DBGrid1;
    QPlainTextEdit *epos; // the note of the current member, and of a quick add
    QFrame *BGRAPanel2;
    QPushButton *Button1;
    QLineEdit *EID;
    QLineEdit *eNama;
    QLineEdit *Ealamat;
    QLineEdit *EKota;
    QLineEdit *Etelp;
    QComboBox *CbKategori;
    QComboBox *cbKodeSales;
    QLabel *LblNamaSales;
    QLineEdit *Edit2; // spend per point
    QLineEdit *ENIK;
    QCheckBox *ctlahir;
    QDateEdit *tlahir;
    QPushButton *BtnSimpan;

    SqlGridModel *gridModel() const { return m_model; }

    void FormShow();
    void Edit1Change();
    void Edit3Change();
    void DBGrid1DblClick();
    void DataSource1DataChange();
    void BitBtn2Click();
    void Button1Click();
    void cbKodeSalesChange();
    void ctlahirChange();
    void BtnSimpanClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildQuickAdd();
    void openGrid();
    bool filterKeyDown(int key);
    bool DBGrid1KeyDown(int key);

    QueryLines m_query;
    SqlGridModel *m_model;
};
