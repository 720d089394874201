#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class SupplierChoice;

// "FTambahSN": the serial numbers of goods that come in, as a run of numbers ("Urut") or a
// list scanned one by one ("Acak"), with the supplier and the expiry date. The dialog writes
// nothing; SaveMode tells the caller which tab to save (0 nothing, 1 "Urut", 2 "Acak").
class TFtambahSN final : public QDialog {
    Q_OBJECT
public:
    explicit TFtambahSN(QWidget *parent = nullptr);

    int SaveMode = 0;

    QTabWidget *PageControl1;
    // "Urut"
    QLineEdit *Edit1; // "SN AWAL"
    QLineEdit *Edit2; // "SN AKHIR"
    QLineEdit *Edit3; // "TOTAL"
    QComboBox *ComboBox1;
    QLabel *Label5;
    QDateEdit *tgl;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    // "Acak"
    QLineEdit *esn2;
    QListWidget *lsn;
    QLineEdit *Edit4; // "TOTAL"
    QComboBox *ComboBox2;
    QLabel *Label9;
    QDateEdit *tgl1;
    QPushButton *Hapus;
    QPushButton *Button1; // "Hapus Semua"
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;

    // What the chosen tab gives, once SaveMode is set.
    QStringList serials() const;
    QString supplierCode() const;
    QDate expiry() const;
    bool numericRun() const { return SaveMode == 1; }

    void Edit1Change();
    void esn2KeyDown(); // Enter
    void HapusClick();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn3Click();

private:
    QWidget *buildRunTab();
    QWidget *buildListTab();
    QStringList listed() const;
    // The checks of both tabs' "Simpan"; sets SaveMode and closes on Yes.
    void save(int mode, const QStringList &serials, const QString &supplier);

    SupplierChoice *m_runSupplier;
    SupplierChoice *m_listSupplier;
};
