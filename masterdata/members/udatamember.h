#pragma once

#include "MasterPattern.h"
#include "MemberRecord.h"
#include "QueryLines.h"
#include "XlsxExport.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class SqlGridModel;

// "Data Member": keeps tmember on the master-data pattern with an edit panel of its own
// (price group, salesperson, note, gift flag, birth date). The ribbon's "Member" button
// opens it as a tab of the document panel.
class TFDataMember final : public QWidget {
    Q_OBJECT
public:
    explicit TFDataMember(QWidget *parent = nullptr);

    QLineEdit *EID;
    QLineEdit *eNama;
    QLineEdit *Ealamat;
    QLineEdit *EKota;
    QLineEdit *Etelp;
    QLineEdit *Enik;
    QLineEdit *Edit1; // sequence number
    QLineEdit *EKel;  // spend per point
    QComboBox *CbKategori;
    QComboBox *cbKodeSales;
    QLabel *LblNamaSales;
    QPlainTextEdit *egol; // the note
    QCheckBox *CheckBox1; // gift received
    QCheckBox *ctlahir;
    QDateEdit *TLahir;
    QPushButton *BtnSimpan;
    QPushButton *BtnHapus;
    QPushButton *BitBtn4;
    QComboBox *cbCari;
    QLineEdit *eCari;
    QPushButton *BitBtn3;
    QPushButton *BitBtn6;
    QPushButton *BitBtn5; // "Import From Excel"
    QTableView *DBGrid1;
    QMenu *PopupMenu1;
    QLabel *lblJumlah;

    SqlGridModel *gridModel() const { return m_model; }
    const QueryLines &gridQuery() const { return m_query; }
    // The id of the member that "Edit" loaded; the update addresses it.
    const QString &EditedId() const { return m_loaded.idmember; }

    void QgridAfterOpen();
    void eCariKeyUp();
    void BitBtn3Click();
    void BitBtn4Click();
    void BtnSimpanClick();
    void BtnHapusClick();
    void BitBtn6Click();
    void BitBtn5Click();
    void cbKodeSalesChange();
    void ctlahirChange();
    void DBGrid1TitleClick(int column);
    // Reopens the grid with the search in force.
    void refreshGrid() { openGrid(); }

private:
    QWidget *buildEditPanel();
    QWidget *buildSearchPanel();
    void buildPopupMenu();
    void openGrid();
    int currentRow() const;
    void selectMember(const QString &id);
    MemberRecord typedMember() const;
    void showMember(const MemberRecord &member);
    void resetPanel();
    void DBGrid1MouseDown(const QPoint &position);

    QueryLines m_query;
    SqlGridModel *m_model;
    EditModeButtons m_mode;
    MemberRecord m_loaded;
    XlsxSaveDialog m_saveDialog;
};
