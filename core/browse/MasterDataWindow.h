#pragma once

#include "MasterPattern.h"
#include "MasterTable.h"
#include "QueryLines.h"
#include "SqlGridModel.h"

#include <QMap>
#include <QWidget>

class DbError;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// A search edit of the window and the query line its text fills.
struct MasterSearch {
    QString label; // shown before the edit
    QString editName;
    QString column;
    int line = 1;
};

// What a master-data window shows: its grid query as numbered lines (the select ending in a
// true condition, one "and 1=1" per search, the order line), its searches and columns.
struct MasterWindowLayout {
    QString objectName;
    QString caption;
    QStringList queryLines;
    QList<MasterSearch> searches;
    int orderLine = 0;
    bool sortByTitle = false;
    QList<GridColumn> columns;
};

// The shared layout and behaviour of the windows that keep one partner or reference table:
// edits in Enter order with save and delete, searches, a grid over the query, and the edit
// mode held in the captions of the save and delete buttons ("Simpan"/"Hapus" to insert,
// "Update"/"Batal" to update the row that "Edit" loaded).
class MasterDataWindow : public QWidget {
    Q_OBJECT
public:
    QLineEdit *edit(const QString &column) const;
    // The combo box of a listed field; nullptr for a plain edit.
    QComboBox *list(const QString &column) const;
    QLineEdit *searchEdit(int search) const { return m_searchEdits.at(search); }
    SqlGridModel *gridModel() const { return m_model; }
    const QueryLines &gridQuery() const { return m_query; }
    // The key of the row that "Edit" loaded; the update addresses it.
    const QString &editedKey() const { return m_editedKey; }

    QPushButton *BtnSimpan;
    QPushButton *BtnHapus;
    QPushButton *BitBtn4;
    QPushButton *BitBtn3;
    QTableView *DBGrid1;
    QLabel *lblJumlah;

    void QgridAfterOpen();
    void searchKeyUp(int search);
    void BitBtn3Click();
    void BitBtn4Click();
    void BtnSimpanClick();
    void BtnHapusClick();
    void DBGrid1TitleClick(int column);

protected:
    MasterDataWindow(const MasterTable &table, MasterWindowLayout layout, QWidget *parent);

    // Called when the key edit is empty at save; by default the key stays empty and the
    // required check refuses it.
    virtual void fillEmptyKey(QLineEdit *key);
    // Why the typed row cannot be saved beyond the checks every window makes, asked before
    // the confirmation; nothing by default.
    virtual std::optional<QString> saveRefusal(const RowValues &row, bool inserting);
    // Why the row cannot be deleted, asked before the confirmation; nothing by default.
    virtual std::optional<QString> deleteRefusal(const QString &key, const QString &name);

private:
    QWidget *buildEditPanel();
    QWidget *buildSearchPanel();
    void openGrid();
    int currentRow() const;
    void setInsertMode();
    RowValues editValues() const;
    void showError(const DbError &error);
    void addStoredValues();

    const MasterTable &m_table;
    MasterWindowLayout m_layout;
    QueryLines m_query;
    SqlGridModel *m_model;
    EditModeButtons m_mode;
    QList<QLineEdit *> m_edits;
    QMap<QString, QComboBox *> m_lists; // column -> combo box of a listed field
    QList<QLineEdit *> m_searchEdits;
    QString m_editedKey;
};
