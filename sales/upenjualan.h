#pragma once

#include "SaleCart.h"
#include "SaleDocument.h"
#include "SaleMember.h"
#include "SaleTotals.h"

#include <QWidget>

class MessagePanel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;

// "Transaksi Penjualan": the counter. Codes become priced rows of the cart, the member sets
// the price level and the points, and the totals, tax, points and pole display follow every
// change. The cart, pricing and totals live in cart/; this window only shows them.
class TFPenjualan final : public QWidget {
    Q_OBJECT
public:
    explicit TFPenjualan(QWidget *parent = nullptr);
    ~TFPenjualan() override;

    QLineEdit *eIDMember;
    QPushButton *btnMember;
    QLineEdit *ENamamember; // Enter: the member search by name
    QLineEdit *ealias;      // the buyer's alias on the sale and its receipt
    QLineEdit *ealamat;     // Enter: the member search by address
    QLineEdit *ETag;
    QLineEdit *Edit2; // "Kel. Poin"
    QLineEdit *Edit1; // "Poin Awal"
    QLineEdit *enawal;
    QLineEdit *Edit3; // "Saldo"
    QDateTimeEdit *TglJual;
    QComboBox *cbTipeBayar;
    QDateEdit *TglTempo;
    QComboBox *cbspj;
    QLineEdit *ejml;
    QLineEdit *eKodebrg;
    QPushButton *btnBarang;
    QLabel *LblTotal;
    QLabel *lblnama;
    QPlainTextEdit *Memo1;
    QTableWidget *SG1;
    QListWidget *lsn; // serial numbers of the sale
    QPushButton *Button2;
    QLineEdit *ETBarang;
    QLineEdit *ETberat;
    QLineEdit *EOngkir;
    QLineEdit *EPoin;
    QLineEdit *EnPoin;
    QLineEdit *ETotalPoin;
    QLineEdit *ETNPoin;
    QLineEdit *ETJual;
    QLineEdit *eppng;
    QLineEdit *Ediskon;
    QLineEdit *ETNilai;
    QPushButton *BtnSimpan;
    QSpinBox *SpinEdit1; // the sale to reprint
    QPushButton *BitBtn8;
    MessagePanel *Panel4;           // the web messaging window's host
    QSplitter *Splitter1;           // the cart and, collapsed at start, Panel4
    QCheckBox *CheckBox2;           // "wa", hidden: Panel4 at 300 pixels or collapsed
    QGroupBox *GNojual = nullptr;   // shown while the cart is an edit of a saved sale
    QLineEdit *EnoJual = nullptr;   // the saved sale's number
    QPushButton *BitBtn2 = nullptr; // "Lihat": the member's open credit sales
    QPushButton *BitBtn4;           // "Pending"
    QPushButton *BitBtn5;           // "Load Pending"
    // The commands' row, made by buildCommands.
    QPushButton *btnHapus = nullptr; // "Hapus (F12)"
    QPushButton *bReset = nullptr;
    QPushButton *BitBtn3 = nullptr; // "Reset Poin"
    QPushButton *Button1 = nullptr; // "Tukar Poin dg saldo"
    QCheckBox *CheckBox1 = nullptr; // "Hadiah"
    QPushButton *BitBtn6 = nullptr; // shipping-rate calculator
    QPushButton *BitBtn7 = nullptr; // "Memo"
    QPushButton *Button3 = nullptr; // "Cara Pemesanan"
    QPushButton *Button4 = nullptr; // "Katalog"
    QPushButton *Button5 = nullptr; // "Form Pemesanan"
    QPushButton *Button6 = nullptr; // "Catatan"
    QPushButton *BitBtn1 = nullptr; // "Desain Faktur"

    const SaleCart &cart() const { return m_cart; }
    const SaleMember &member() const { return m_member; }
    const SaleTotals &totals() const { return m_totals; }

    void AddItemByCode();
    // False, with a message, when the id in eIDMember is no member; the last one stays.
    bool LoadMember();
    void RecalcTotals();
    void SetRowPriceLevel(int level);
    void RepriceByMemberGroup();
    void OpenMemberPicker();
    // The member picker searching the text of ENamamember (by name) or ealamat (by address).
    void SearchMember(QLineEdit *from);
    void OpenItemPicker();
    void lsnDelete();
    // F9: the payment dialog, then the sale saved in one transaction, the window reset
    // for the next customer, the receipt, outbox message, delivery note and total window.
    void BtnSimpanClick();
    // Prints the receipt of the sale numbered in SpinEdit1 again, from the database.
    void BitBtn8Click();
    // Loads the saved sale into the cart for an edit (the sales browser has checked that
    // it may be edited); false, with a message, when it cannot be loaded.
    bool openForEdit(qint64 number);
    // The saved sale the cart replaces when saved; 0 outside edit mode.
    qint64 editedSale() const { return m_editing; }
    // Parks the cart (replacing the parked sales it took up) and clears the window.
    void BitBtn4Click();
    // A parked sale chosen in TFListPending, instead of the cart or added to it.
    void BitBtn5Click();
    // Deletes the current row with the serials scanned for its item, on Yes.
    void btnHapusClick();
    // Empties the cart for the walk-in member, on Yes.
    void bResetClick();
    // The member's points to 0 (with the right).
    void BitBtn3Click();
    // The member's open credit sales in their own window; closing it reloads the member.
    void BitBtn2Click();
    // The member's points into the deposit (with the right).
    void Button1Click();
    void CheckBox1Click();
    void CheckBox2Change();
    // Enter in "Kel. Poin": the typed spend per point becomes the member's, on Yes; until
    // then it counts for this cart only.
    void Edit2Saved();
    void cbTipeBayarSelect();
    void BitBtn6Click();
    // "Memo Pesanan": the cart as a text to copy.
    void BitBtn7Click();
    // The working folder's file, as lines, onto the clipboard; nothing when it is missing.
    void ClipboardText(const QString &fileName);
    void Button6Click();
    // The invoice or delivery-note template in the designer (with the right).
    void BitBtn1Click();
    const QString &courier() const { return m_courier; }
    // Parked sales taken up into the cart, in loading order; the save deletes them.
    const QList<qint64> &loadedParkedSales() const { return m_loadedParkedSales; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitWidths();
    QWidget *buildMember();
    QWidget *buildMode();
    QWidget *buildEntry();
    QWidget *buildTotals();
    void wireKeys();
    bool enterIn(QObject *watched);
    bool quantityKey(int key);
    bool codeKey(int key, bool keypad);
    void memberChosen();
    void refuse(const QString &message);
    void showCart();
    void cellEdited(QTableWidgetItem *item);
    void amountEdited(QLineEdit *edit);
    // "Poin Awal": the member's points before this cart.
    Money startPoints() const;
    // "Tagihan": the member's open credit; none while a sale is edited, whose own debt the
    // save replaces.
    Money bill() const;
    TotalsInput totalsInput() const;
    QWidget *buildSaveButtons();
    QWidget *buildCommands();
    // The payment dialog over the cart; nothing when it was not confirmed.
    std::optional<SaleDocument> askPayment();
    void resetForNextCustomer();
    // Sale date now, due date after the default days, "Lunas".
    void resetSaleDates();
    void endEdit();

    SaleCart m_cart;
    SaleMember m_member;
    SaleTotals m_totals;
    int m_promoItemCount = 0;
    Money m_editedSalePoints;
    std::optional<Money> m_typedMultiple; // "Kel. Poin" typed for this cart
    Money m_paidTotal;
    Money m_donation;
    QList<qint64> m_loadedParkedSales;
    QString m_courier = QStringLiteral("-");
    QString m_courierService = QStringLiteral("-");
    bool m_showing = false; // the grid is being filled, not edited
    bool m_shownOnce = false;
    bool m_saving = false;
    qint64 m_editing = 0;
    QString m_editMember;    // the replaced sale's member
    Money m_editDepositBack; // what the replaced sale's reversal gives back to the deposit
    QList<PaymentLine> m_editPayments; // the replaced sale's own payment lines
    Money m_editChangeKept;            // the replaced sale's change put into the deposit
};
