#pragma once

#include "OpeningBalances.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Saldo Awal": the opening balances of a day, added, corrected and deleted for any user
// by whoever holds the right.
class SawalPage : public QWidget {
    Q_OBJECT
public:
    explicit SawalPage(QWidget *parent = nullptr);

    QTableView *DBGrid1;
    QLabel *lblJumlah;
    QLabel *lblTotal;
    QComboBox *cbuser;
    QLineEdit *Enilai;
    QDateEdit *Tanggal;
    QPushButton *btnSimpan; // Simpan, or Update while editing
    QPushButton *btnHapus;  // Hapus, or Batal while editing
    QDateEdit *Tgl1;
    QPushButton *BitBtn2; // Edit

    void Tgl1Change();
    void BitBtn2Click();
    void btnSimpanClick();
    void btnHapusClick();

    const SqlGridModel &model() const { return *m_model; }

private:
    void showDay();
    void leaveEditMode();
    std::optional<qint64> currentId() const;

    SqlGridModel *m_model;
    std::optional<qint64> m_editedId; // the row "Edit" loaded
};
