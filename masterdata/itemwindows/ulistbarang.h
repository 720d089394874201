#pragma once

#include "ItemPicker.h"
#include "Money.h"
#include "QueryLines.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTableView;
class SqlGridModel;

// "List Barang": finds items by name, code, category or note (50 at a time, expired ones
// hidden unless asked) and hands one item, the ticked items, or a pasted scanner list back
// to the window that opened it. The opener may preset Edit1, shows it modally and then
// reads pickedLines(CheckedCodes, ItemCode), or the Item* fields of the chosen row.
class TFListBarang final : public QDialog {
    Q_OBJECT
public:
    explicit TFListBarang(QWidget *parent = nullptr);

    // The chosen row; ItemCode is empty when nothing was chosen or the scanner tab was used.
    QString ItemCode;
    QString ItemName;
    QString ItemUnit;
    QString ItemCategory;
    Money ItemCost;
    Money ItemPrice;
    Money ItemStock;
    // "code=1" per ticked row, or the converted scanner lines "code=quantity".
    QStringList CheckedCodes;

    QTabWidget *PageControl1;
    QComboBox *cbCari;
    QLineEdit *Edit1;
    QCheckBox *CheckBox1;
    QTableView *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPlainTextEdit *Memo1;
    QLabel *Image1;
    QPushButton *Button1;
    QPlainTextEdit *Memo2;
    QLineEdit *Etab;
    QLineEdit *Eenter;
    QPushButton *BitBtn3;

    SqlGridModel *gridModel() const { return m_model; }

    void FormShow();
    // A typed key: the search runs once typing pauses (about 150 ms).
    void Edit1KeyUp();
    // Runs the search that waits for a pause, if any, so Enter, Down and "&OK" pick from
    // the list of the text as it stands.
    void runPendingSearch();
    void CheckBox1Change();
    void BitBtn1Click();
    void DBGrid1DblClick();
    void DBGrid1CellClick(int row, int column);
    void DataSource1DataChange();
    void Button1Click();
    void DBGrid1TitleClick(int column);
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildSearchTab();
    QWidget *buildScannerTab();
    void setExpiryLine();
    void setOrderLine();
    void search();
    // Opens the grid, with the typed text when a search still waits for its pause.
    void reopen();
    void openGrid();
    int currentRow() const;
    void takeCurrentRow();
    bool Edit1KeyDown(int key);
    bool DBGrid1KeyDown(int key);

    QueryLines m_query;
    SqlGridModel *m_model;
    QTimer *m_searchTimer;
    bool SortAscending = false;
    QString m_orderField = QStringLiteral("namabrg");
    QString m_direction; // " asc", " desc", or none before the first title click
};
