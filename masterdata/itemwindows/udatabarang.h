#pragma once

#include "ItemEntry.h"
#include "MasterPattern.h"
#include "QueryLines.h"
#include "XlsxExport.h"

#include <QWidget>

#include <array>
#include <functional>

class BarcodePanel;
class DropDownComboBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class SqlGridModel;
struct ItemFlag;

// "Data Barang": lists the items with filters and search, loads one into the edit panel,
// saves it with the price checks against its cost, gives it a new code carried to every
// table that refers to it, deletes it, shows its picture, and prints, designs and exports
// the list. The ribbon's "Barang" button opens it as a tab of the document panel.
class TFDataBarang final : public QWidget {
    Q_OBJECT
public:
    explicit TFDataBarang(QWidget *parent = nullptr);

    // The code of the item loaded into the edits; an update addresses it.
    QString EditedCode;
    // The codes of the ticked rows, in ticking order.
    QStringList CheckedCodes;

    // Edit panel "Olah Data"; price levels 1..5 are indexes 0..4, contents and thresholds
    // exist for levels 2..5 (indexes 0..3).
    QLineEdit *EKode;
    QLineEdit *eNama;
    DropDownComboBox *cbKategori;
    DropDownComboBox *cbsubkat;
    QLineEdit *eBeli;
    std::array<QLineEdit *, 5> EJual;
    std::array<DropDownComboBox *, 5> cbSatuan;
    std::array<QLineEdit *, 4> Eisi;
    std::array<QLineEdit *, 4> Es;
    QLineEdit *Ediskon;
    QLineEdit *eStokMin;
    QLineEdit *EPecahan;
    QLineEdit *EKet;
    QLineEdit *eMaster;
    QPushButton *btnMaster;
    QLabel *lblNamaBrg;
    QComboBox *cbsistem;
    QLineEdit *eberat;
    QLineEdit *egambar;
    QDateEdit *exp;
    QCheckBox *cppn;
    QCheckBox *cjr;
    QPushButton *btnSimpan;
    QPushButton *btnHapus;
    QPushButton *BitBtn2;

    // Search panel "Pencarian Data".
    QComboBox *cbCari;
    QLineEdit *eCari;
    DropDownComboBox *cbcarikategori;
    DropDownComboBox *cbcarikategori1;
    QComboBox *ComboBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn6;
    QPushButton *BitBtn5;
    QPushButton *BitBtn4;
    QPushButton *BitBtn3; // "Import Excel"

    QLabel *Image1;
    QTableView *DBGrid1;
    QLabel *lblJumlah;
    QLabel *lblJumlah1;
    QLabel *pnama;
    std::array<QLabel *, 4> ps; // "Syarat Harga 2" .. "Syarat Harga 5"

    SqlGridModel *gridModel() const { return m_model; }
    // The current row's item code; empty on an empty list.
    QString currentCode() const;
    // Reopens the list (filter, order, count and total as they are) on the current item.
    void refreshInPlace();

    void QgridAfterOpen();
    void DataSource1DataChange();
    void cbKategoriDropDown();
    void cbsubkatDropDown();
    void cbSatuanDropDown(int level);
    void cbcarikategoriDropDown();
    void cbcarikategori1DropDown();
    void cbcarikategoriSelect();
    void cbcarikategori1Select();
    void ComboBox1Select();
    void eCariKeyDown(); // Enter
    void BitBtn1Click();
    void DBGrid1TitleClick(int column);
    void DBGrid1CellClick(const QModelIndex &index);
    void BitBtn2Click();
    void EKodeKeyDown(); // Enter
    void btnSimpanClick();
    void btnHapusClick();
    void egambarChange();
    void eMasterButtonClick();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn3Click();
    void EKetKeyDown(); // F5: the category update from a sheet

    // The grid's popup: flags, bulk edits, the purge and the cost correction; the stock
    // postings add their entries from the stock side. A right click makes the row current.
    QMenu *PopupMenu1;
    BarcodePanel *barcodePanel;
    void PopupMenu1Popup();
    void MenuItem25Click(); // "Aktif"
    void MenuItem26Click(); // "Expired"
    void MenuItem27Click(); // "Aktif Semua Terpilih"
    void MenuItem28Click(); // "Expired Semua Terpilih"
    void MenuItem2Click();  // "Promo"
    void MenuItem3Click();  // "Standar"
    void MenuItem5Click();  // "Promokan Semua"
    void MenuItem6Click();  // "Standarkan Semua"
    void MenuItem11Click(); // "Manual"
    void MenuItem12Click(); // "Otomatis"
    void MenuItem13Click(); // "Manual All"
    void MenuItem14Click(); // "Otomatis All"
    void MenuItem4Click();  // "Set Auto Harga Jual"
    void MenuItem16Click(); // "Hapus Data Transaksi"
    void MenuItem17Click(); // "Update Harga Beli di Data Penjualan"
    void MenuItem18Click(); // "Hapus semua barang terpilih"
    void MenuItem20Click(); // PPN "YA"
    void MenuItem21Click(); // PPN "TIDAK"
    void MenuItem22Click(); // PPN "YA" for the current category
    void MenuItem23Click(); // PPN "TIDAK" for the current category
    void MenuItem31Click(); // "Singkron Data Oline"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildEditPanel();
    QWidget *buildPriceTable();
    QWidget *buildSearchPanel();
    QWidget *buildStatusBar();
    void connectHandlers();
    void setEnterOrder();
    // Counts the rows and shows the page around the item of aroundKey (the first page
    // without one), that item current. A new order of the same rows keeps count and total.
    void openGrid(const QString &aroundKey = {}, bool recount = true);
    int currentRow() const;
    void showPicture(const QString &name);
    void applyCostRight();
    void fillFromColumn(DropDownComboBox *combo, const QString &column);

    ItemEntry entry() const;
    void showEntry(const ItemEntry &entry);
    void loadItem(const ItemRecord &item);
    void resetEdits();
    void deleteCurrentRow();
    void buildPopupMenu();
    QString currentField(const QString &field) const;
    // Runs a popup write on the current item and reopens the list on it; a database error
    // is shown instead.
    void editCurrentItem(const std::function<void(const QString &code)> &write);
    void setAllItems(const ItemFlag &flag, const QString &question);
    void setTickedItemsLife(bool active);

    QueryLines m_query;
    SqlGridModel *m_model;
    QString m_orderField = QStringLiteral("namabrg");
    bool m_descending = false;
    EditModeButtons m_mode{nullptr, nullptr};
    XlsxSaveDialog m_saveDialog;
};
