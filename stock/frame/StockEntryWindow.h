#pragma once

#include "Money.h"
#include "ReportData.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractItemModel;
class QDateTimeEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
struct ItemRecord;

// The entry window of a stock document: items come in by their code (scanned, typed or
// picked) as lines of a grid, the totals follow the lines, the save asks, writes the
// whole document at once and offers the note; F2 code box, F3 picker, F8 delete line,
// F9 save. Each document gives its lines, totals, save and note.
class StockEntryWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString objectName;
        QString caption;
        QString codeGroup;
        QString dateGroup;
        QString dateName;
        QString numberName;
        QString deleteCaption;
        QString closeCaption;
        int closeKey;
        QString defaultQuantity;
        QString emptyMessage;
        QString saveQuestion;
        QString printQuestion;
        QString templateName; // Report/<name>.lrf
        int pickerKey = Qt::Key_F3;
        int deleteKey = Qt::Key_F8; // 0: lines cannot be deleted, the button stays disabled
        int codeKey = Qt::Key_F2;   // back to the code box
        QStringList hints{QStringLiteral("F3 - List Barang"),
                          QStringLiteral("F2 - Fokus Kode Barang (Sebelum Scan Barcode)")};
    };

    QLineEdit *eKodebrg;
    QToolButton *BtnCari;
    QDateTimeEdit *Tgl;
    QGroupBox *GNobeli;
    QLineEdit *ENomor;
    QTableView *DBGrid1;
    QPushButton *BtnSimpan;
    QPushButton *BtnHapus;
    QPushButton *BtnKeluar;
    QPushButton *BitBtn1;

    // The item whose code stands in the code box, with this quantity text.
    void AddItem(const QString &quantity);
    // Enter in the code box: the picker when it is empty, else the item with the default
    // quantity.
    void eKodebrgEnter();
    void OpenPicker();
    void DeleteLine();
    void BtnSimpanClick();
    void BitBtn1Click();
    // Loads a saved document for editing, as a browser's "Edit" does.
    void openForEdit(qint64 number);
    int lineCount() const;

protected:
    StockEntryWindow(const Setup &setup, QWidget *parent);
    ~StockEntryWindow() override;
    // Lays the window out around the document's grid model and totals row.
    void build(QAbstractItemModel *model, QHBoxLayout *totals);
    // The grid's cursor on the column of that view index in the row.
    void focusCell(int row, int column);

    // Checks of the document's own before the save asks; false stops the save.
    virtual bool readyToSave() { return true; }
    // Whether the grid's quantity, rather than the code box, takes the cursor after a scan.
    virtual bool focusQuantity() const { return false; }
    // Prints the note of the saved document as the station's printer kind asks.
    virtual void printNote(qint64 number);

    // The quantity typed with a found item (1 when empty, above 0); a refusal is shown and
    // gives nothing.
    static std::optional<Money> foundQuantity(const QString &quantity);
    // Adds the item as a line or adds the quantity to its line.
    virtual void addFound(const ItemRecord &item, const QString &quantity) = 0;
    // The code as scanned, before the code box shows the item's own code.
    virtual void scanned(const QString &code) { Q_UNUSED(code); }
    // The quantity of an item scanned or picked without one.
    virtual QString entryQuantity() const { return m_setup.defaultQuantity; }
    // After the commit: by default the print question, then the window is reset.
    virtual void afterSave(qint64 number);
    virtual void codeNotFound(const QString &code);
    virtual QString lineName(int row) const = 0;
    virtual void removeLine(int row) = 0;
    virtual void refreshTotals() = 0;
    // Writes the document; throws DbError or DocumentRefused.
    virtual qint64 saveDocument(qint64 loadedNumber) = 0;
    // Documents that are reopened for editing load here.
    virtual void loadDocument(qint64 number) { Q_UNUSED(number); }
    virtual void clearDocument() = 0;
    // The note's template data (number 0: a sample for the designer) and its text lines;
    // a document that prints its note otherwise gives no lines.
    virtual ReportData reportData(qint64 number) const = 0;
    virtual QStringList noteLines(qint64 number) const
    {
        Q_UNUSED(number);
        return {};
    }

    ReportData withShop(ReportData data) const;
    void resetDocument();
    // A read-only total box.
    static QLineEdit *totalEdit(const char *name);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The delete button follows the lines, unless deleting is switched off.
    void enableDelete();

    Setup m_setup;
};
