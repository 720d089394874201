#pragma once

#include "CigaretteShare.h"
#include "SaveGridToXls.h"
#include "XlsxExport.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class RefreshingComboBox;

// The cigarette analysis: the sticks table, each company's share of the sticks sold with
// the chosen company's members and brands, and what members ordered of each item.
class TFLapRokok : public QWidget {
    Q_OBJECT
public:
    explicit TFLapRokok(QWidget *parent = nullptr);

    QTabWidget *PageControl1;

    // "Set Jumlah Stik"
    QComboBox *cbkategori2;
    RefreshingComboBox *ComboBox3; // Sub Kategori
    QPushButton *BitBtn4;          // Tambahkan
    QPushButton *BitBtn5;          // Import From Excel
    QPushButton *BitBtn7;          // Export To Excel
    QPushButton *BitBtn8;          // Refresh
    QPushButton *BitBtn9;          // Kosongkan
    QPushButton *BitBtn10;         // Hapus
    QTableView *DBGrid2;

    // "Prosentase"
    QDateEdit *Tgl3;
    QDateEdit *Tgl4;
    QComboBox *CbKategori1;
    QPushButton *BitBtn11; // Tampil
    QTableView *DBGrid3;
    QPushButton *BitBtn14; // Export To Excel
    QComboBox *CBCompeny;
    QComboBox *cbSKU;
    QLineEdit *eJmlRs, *EdAktif, *EdNon, *EC, *Er, *EWS;
    QLineEdit *Eprice, *EpenSKU, *EpenSKU1, *ESvSku, *esvcom, *eavgsku, *eavgcom, *Eshsku, *Eshcom;
    QTableWidget *StringGrid3;
    QPushButton *btnexport4;

    // "List Order Member" and "Frekuensi Transaksi Member"
    QDateEdit *tgl01, *tgl02, *tgl5, *tgl6;
    QComboBox *cbkatorder, *cbkatorder1;
    RefreshingComboBox *cbsubkatorder, *cbsubkatorder1;
    QPushButton *btntampilorder, *btntampilorder1, *btnexport2, *btnexport3;
    QTableWidget *StringGrid1;
    QTableWidget *StringGrid2;

    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn14Click();
    void CBCompenySelect();
    void cbSKUSelect();
    void btnexport4Click();
    void btntampilorderClick();
    void btntampilorder1Click();
    void btnexport2Click();
    void btnexport3Click();

private:
    QWidget *sticksTab();
    QWidget *shareTab();
    QWidget *orderTab(int which);
    void sticksEdited(int row);
    void showShares(const QList<CompanyShare> &shares);
    void showCompany(const CompanyAnalysis &analysis);
    void showOrders(int which);
    void exportOrders(int which);

    QStandardItemModel *m_sticks;
    QStandardItemModel *m_shares;
    QList<CompanyShare> m_shareRows;
    GridCells m_brandCells;
    GridCells m_orderCells[2];
    XlsxSaveDialog SaveDialog1;
    bool m_filling = false;
};
