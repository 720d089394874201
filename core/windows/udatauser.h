#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The users of this shop: add, edit (a new id follows into the documents) and delete,
// each with its central copy.
class TFDataUser : public QWidget {
    Q_OBJECT
public:
    explicit TFDataUser(QWidget *parent = nullptr);

    QLineEdit *eID;
    QLineEdit *eNama;
    QLineEdit *ePass;
    QComboBox *elevel;
    QPushButton *btnSimpan; // "Simpan" adds, "Update" rewrites OldUserId
    QPushButton *btnHapus;  // "Hapus" deletes the grid's row, "Batal" ends an edit
    QPushButton *BitBtn3;   // "Edit"
    QTableWidget *DBGrid1;

    QString OldUserId;

    void btnSimpanClick();
    void BitBtn3Click();
    void btnHapusClick();

private:
    void FormCreate();
    void refreshGrid();
    void resetEdits();
};
