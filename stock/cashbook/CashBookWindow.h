#pragma once

#include "CashBook.h"
#include "ReportData.h"
#include "SqlGridModel.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RefreshingComboBox;

// A cash book: the row being entered or edited above ("Olah Data"), the rows of a period
// below ("Tampil Data") with a category filter, a text search, the count and the total,
// and the list report. "Edit" loads the selected row; the save writes that row, wherever
// the list has moved since; Esc presses "Hapus", or "Batal" while editing. Writing needs
// the cash-book right. Each book gives its own fields and texts.
class CashBookWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        CashBook book;
        QString objectName;
        QString caption;
        QString searchCaption;
        QString totalLabel; // before the sum: "Total Pengeluaran = Rp "
        QString templateName;
        QList<GridColumn> columns;
    };

    QComboBox *cbKategori;
    QLineEdit *Enilai;
    QDateEdit *Tanggal;
    QPushButton *btnSimpan;
    QPushButton *btnHapus;
    QPushButton *BitBtn3; // "Cetak"
    QPushButton *BitBtn4; // "Desain"
    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    RefreshingComboBox *cbCari;
    QLineEdit *eCari;
    QPushButton *BitBtn2; // "Edit"
    QTableView *DBGrid1;
    QLabel *lblJumlah;
    QLabel *lblTotal;

    SqlGridModel *gridModel() const { return m_model; }
    // Reopens the list under the period, category and search in force.
    void OpenList();
    void BitBtn2Click();
    void btnSimpanClick();
    void btnHapusClick();
    void BitBtn3Click();
    void BitBtn4Click();
    bool editing() const { return m_loadedId > 0; }
    // What the list report reads: the listed rows as frDBDataSet1, the period, the shop.
    // The list's print data, read beside the window; nothing when stopped or failed.
    std::optional<ReportData> listData();

protected:
    explicit CashBookWindow(Setup setup, QWidget *parent);
    // A field of the book's own; `row`, when given, is what the form shows for it (the field
    // with a button beside it).
    struct OwnField {
        QString caption;
        QWidget *field;
        QWidget *row = nullptr;
    };
    // Lays the book out on the page (the window itself, or its first tab), its own fields in
    // Enter order before the category, amount and date.
    void build(const QList<OwnField> &ownFields, QWidget *page);

    // The book's own fields: filled from a row, read into one, emptied.
    virtual void showEntry(const CashEntry &entry) = 0;
    virtual void readEntry(CashEntry &entry) const = 0;
    virtual void clearEntry() = 0;
    // The required text of the book's own (its purpose or its payer).
    virtual QString mainText() const = 0;
    virtual QString saveQuestion() const = 0;
    virtual QString deleteQuestion(int row) const = 0;
    virtual QWidget *firstField() const = 0;

private:
    void resetEntry();
    bool mayWrite() const;
    qint64 selectedId() const;

    Setup m_setup;
    CashList m_list;
    SqlGridModel *m_model;
    qint64 m_loadedId = 0;
    // The caption of the book's own required field, for the refusal naming it.
    QString m_mainCaption;
};
