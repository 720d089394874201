#pragma once

#include "LinesModel.h"
#include "ReturnLine.h"
#include "ReturnNote.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The entry window of a return against a saved document: the document's number loads its
// lines with what is still returnable, the user types the quantities coming back, F9 saves
// a new return and offers its note, F10 closes. The sales and purchase returns give their
// columns, totals, save and note.
class ReturnWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString objectName;
        QString caption;
        QString numberCaption; // "Nomor Jual"
        QString numberName;    // "ENoJual"
        QString partnerCodeCaption;
        QString partnerCodeName;
        QString partnerNameCaption;
        QString partnerNameName;
        QString documentDateCaption;
        QString documentDateName;
        QString notFound;     // "Nomor Jual tidak ditemukan!"
        QString saveQuestion; // "Yakin Simpan Return Penjualan?"
        QString printQuestion;
        QString templateName;
    };

    QLineEdit *ENomor;
    QLineEdit *EPartnerCode;
    QLineEdit *EPartnerName;
    QComboBox *cbTipeBayar;
    QDateEdit *TglTempo;
    QDateEdit *TglDokumen;
    QDateTimeEdit *TglReturn;
    QLabel *LblTotal;
    QTableView *DBGrid1;
    QLineEdit *eBayar;
    QLineEdit *ESisa;
    QLineEdit *ETR;
    QPushButton *BtnSimpan;
    QPushButton *BitBtn1;
    QPushButton *BtnKeluar;

    // Enter in the number: loads the document of the digits typed.
    void LoadDocument();
    void BtnSimpanClick();
    void BitBtn1Click();
    void BtnKeluarClick();
    void cbTipeBayarSelect();
    // The document the lines were loaded from, if any.
    std::optional<qint64> loadedNumber() const { return m_loaded; }
    const QList<ReturnLine> &lines() const { return m_model->lines(); }
    LinesModel<ReturnLine> *model() const { return m_model; }

protected:
    ReturnWindow(const Setup &setup, QWidget *parent);
    ~ReturnWindow() override;
    // Lays the window out around the grid's columns; `footer` gets the document's totals.
    void build(QList<LineColumn<ReturnLine>> columns);
    QLineEdit *footerEdit(const char *name, const QString &caption, bool editable = false);
    void setBalance(Money balance, Money returned);
    // The loaded document's partner, payment and dates.
    void showDocument(const DocumentForReturn &document);

    // Fills the header and returns the lines, or nothing when the document is not found.
    virtual std::optional<QList<ReturnLine>> load(qint64 number) = 0;
    virtual void refreshTotals() = 0;
    // Writes the return of the loaded document; throws PurchaseError or DbError.
    virtual qint64 save(qint64 number) = 0;
    virtual ReturnNote readNote(qint64 noreturn) = 0;
    // What to ask before the save question; any No keeps the window as it is.
    virtual QStringList questionsBeforeSave() const { return {}; }
    // The footer back to zero after a save.
    virtual void clearFooter() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *header();
    QWidget *footer();
    // Opens the row's quantity for typing.
    void editQuantity(int row);
    void offerNote(qint64 noreturn);
    void resetForNext();

    Setup m_setup;
    LinesModel<ReturnLine> *m_model = nullptr;
    QGridLayout *m_footer = nullptr;
    int m_footerFields = 0;
    std::optional<qint64> m_loaded;
    Money m_balance;
};

// Quantities in a return's lines show two decimals.
constexpr int ReturnQuantityDecimals = 2;

// The quantity coming back ("Direturn"), opened for typing as the column shows it; typed
// empty it takes 1, more than is left takes what is left.
LineColumn<ReturnLine> returnedColumn();
