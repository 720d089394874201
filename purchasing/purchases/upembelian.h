#pragma once

#include "PurchaseLine.h"

#include <QWidget>

#include <optional>

class PurchaseLinesModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

// "Transaksi Pembelian": a purchase from a supplier, entered on "PEMBELIAN 1" (any unit,
// line amounts, selling prices) or "PEMBELIAN 2" (base units at a unit price), with serial
// numbers, document discount and VAT, and the amount paid. F9 saves it in one transaction
// and offers the note; a window opened on a saved purchase (openForEdit) replaces it.
class TFPembelian final : public QWidget {
    Q_OBJECT
public:
    explicit TFPembelian(QWidget *parent = nullptr);
    ~TFPembelian() override;

    // Loads the saved purchase for an edit and shows its number; a purchase that cannot be
    // edited is refused with a message and the window stays empty.
    bool openForEdit(qint64 number);
    // The purchase as entered, for the save.
    PurchaseDocument document() const;

    QLineEdit *eKodeSupp;
    QPushButton *btnSupplier;
    QLineEdit *ENamaSupp;
    QLineEdit *eNoNota;
    QLineEdit *ediskon;
    QLineEdit *EPPN;
    QComboBox *cbTipeBayar;
    QDateEdit *TglTempo;
    QDateTimeEdit *TglBeli;
    QComboBox *cbsm;
    QCheckBox *CheckBox2;
    QLabel *lNobeli;
    QLineEdit *Enobeli;
    QCheckBox *CheckBox1;
    QLineEdit *Esn;
    QDateEdit *tglexp;
    QLineEdit *eKodebrg;
    QPushButton *btnBarang;
    QLabel *lblnama;
    QLabel *LblTotal;
    QPlainTextEdit *Memo1;
    QTabWidget *PageControl1;
    QTableView *DBGrid1;
    QTableView *SG1;
    QTableWidget *DBGrid2;
    QLineEdit *Etotal;
    QLineEdit *ETBeli;
    QLineEdit *ETNilai;
    QLineEdit *eBayar;
    QLineEdit *ESisa;
    QLineEdit *ETBarang;
    QPushButton *BtnSimpan;
    QPushButton *btnHapus;
    QPushButton *BitBtn1;
    QPushButton *BtnKeluar;

    PurchaseLinesModel *units() const { return m_units; }
    PurchaseLinesModel *plain() const { return m_plain; }
    const QList<SerialEntry> &serials() const { return m_serials; }

    void AddItemLine(const QString &quantity);
    void EsnEnter();
    void EsnDelete();
    void UseUnit(int unit);
    void RecalcTotals();
    void cbTipeBayarSelect();
    void btnHapusClick();
    void LookupSupplier();
    void OpenSupplierPicker();
    void OpenItemPicker();
    void BtnSimpanClick();
    void BitBtn1Click();
    void BtnKeluarClick();
    void CheckBox1Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildGrids();
    QWidget *buildTotals();
    void wireKeys();
    void applyTerms();
    // A discount above 100 % is refused as it is typed: the field and the totals go back to
    // what they were before the typing began.
    void discountEdited();
    bool enterIn(QObject *watched);
    void gridEnter();
    void resetForNext();
    void offerNote(qint64 number);
    void showSerials();
    PurchaseLinesModel *showingModel() const;
    QTableView *showingGrid() const;

    PurchaseLinesModel *m_units;
    PurchaseLinesModel *m_plain;
    QList<SerialEntry> m_serials;
    std::optional<qint64> m_editNumber; // edit mode: the saved number being replaced
    Money m_grossAdjustment;            // edit mode: PurchaseDocument::grossAdjustment
    std::optional<PaidAndReturned> m_loadedFigures; // edit mode: as loaded
    Money m_net;
    Money m_paid;
    QString m_discountShown; // ediskon's text as it was when it took the focus
};
