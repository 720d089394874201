#pragma once

#include "OptionForm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class RefreshingComboBox;

// The options window: printer, receipt layout, folders, company header, the shop options
// of topsi, the pole-display ports, the categories sold without stock and the VAT per
// category. "&Apply" writes them back and gives them to the main window at once.
class TFOption : public QDialog {
    Q_OBJECT
public:
    explicit TFOption(QWidget *parent = nullptr);

    QTabWidget *PageControl1;

    // Printer & Utilitas
    RefreshingComboBox *cbPrinter;
    QComboBox *cbPaper;
    QComboBox *cbJenis;
    QLineEdit *EMC;
    QComboBox *CbFName;
    QComboBox *cbFSize;
    QLineEdit *ELM;
    QLineEdit *ETM;
    QLineEdit *DirectoryEdit1; // Folder Backup
    QLineEdit *DirectoryEdit2; // Folder Gambar
    QLineEdit *DirectoryEdit3; // Folder DB

    // Info Perusahaan
    QLineEdit *ENama;
    QLineEdit *EInfo1;
    QLineEdit *EInfo2;
    QList<QLineEdit *> footerEdits; // ef1 .. ef5

    // Transaksi: Umum
    QCheckBox *ctgl;
    QLineEdit *ejatuh;
    QCheckBox *Chj1;
    QCheckBox *Chj2;
    QCheckBox *Chj3;
    QCheckBox *ccair;
    QComboBox *cbtglcair;
    QLineEdit *Esaldo;
    QCheckBox *csatuan;
    QCheckBox *centerkode;
    // Transaksi: Pembelian
    QComboBox *cbupdatehb;
    QComboBox *cbsm;
    // Transaksi: Penjualan
    QCheckBox *cDiskon;
    QCheckBox *CHargajual;
    QCheckBox *cgojml;
    QCheckBox *cth;
    QLineEdit *Edenda;
    QComboBox *cbsistempoin;
    QComboBox *cspoin;
    QComboBox *cbcekpoin;
    QLineEdit *estandar;
    QLineEdit *epromo;
    QLineEdit *Epitem;
    QLineEdit *Enpoin;
    QCheckBox *ccetakpoin;
    QCheckBox *cprev;
    QCheckBox *ctag;
    QCheckBox *ccalamat;
    QCheckBox *clangsungcari;
    QCheckBox *ccnik;
    QCheckBox *cnokosong;
    QCheckBox *csurat;
    QCheckBox *cdisc;
    QCheckBox *ctidakrugi;
    QCheckBox *ccetakdisk;
    QCheckBox *cnoitem;
    // Transaksi: Kategori Tanpa Stok
    QComboBox *ComboBox1;
    QListWidget *ListBox2;
    QPushButton *BitBtn5; // add
    QPushButton *BitBtn6; // remove

    // Customer Display
    QListWidget *ListBox1;
    QPushButton *BitBtn3; // "Tambah"
    QPushButton *BitBtn4; // " Hapus "

    // PPN
    QComboBox *ComboBox2;
    QLineEdit *Edit3;
    QPushButton *BitBtn9;  // "Tambah"
    QPushButton *BitBtn10; // "Hapus"
    QTableWidget *DBGrid3;
    QLineEdit *eppng;

    QPushButton *BitBtn1; // "&Apply"
    QPushButton *BitBtn2; // close

    void cbPrinterSelect(int index);
    void cbJenisChange(const QString &kind);
    void ccairChange(bool ticked);
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn1Click();

private:
    QWidget *printerPage();
    QWidget *companyPage();
    QWidget *transactionPage();
    QWidget *generalPage();
    QWidget *purchasePage();
    QWidget *salesPage();
    QWidget *noStockPage();
    QWidget *displayPage();
    QWidget *vatPage();
    void connectHandlers();

    void FormCreate();
    void fill(const OptionForm &form);
    OptionForm collect() const;
    void loadPapers(int printerIndex);
    void loadCategories();
    void refreshVatGrid();
};
