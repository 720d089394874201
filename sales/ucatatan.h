#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Catatan Member": the member's dated notes and the shop's list of note items.
class TFCatatan final : public QDialog {
    Q_OBJECT
public:
    // The member's notes from the stored comma text.
    TFCatatan(const QString &memberId, const QString &memberName, const QString &notes,
              QWidget *parent = nullptr);

    QLabel *lid;
    QLabel *lnama;
    QDateEdit *tgl;
    QComboBox *cbitem;
    QPushButton *Button5; // "+"
    QPushButton *Button6; // "-"
    QLineEdit *eisi;
    QLineEdit *epram;
    QPushButton *Button7; // "Tambah"
    QListWidget *lc;
    QPushButton *Button1; // "Hapus"
    QPushButton *Button2; // "Clear"
    QPushButton *Button3; // "Simpan"
    QPushButton *Button4; // "Close"

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

private:
    QStringList items() const;
    QString m_memberId;
};
