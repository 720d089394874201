#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

// "Tukar Poin": records an exchange of a member's points. The opener fills the member's
// id, name and points (EPoin and ESisa) and shows it modally; the exchange is saved here.
class TFTukarPoin final : public QDialog {
    Q_OBJECT
public:
    explicit TFTukarPoin(QWidget *parent = nullptr);

    QLineEdit *EIDMember;
    QLineEdit *ENama;
    QLineEdit *EPoin;
    QLineEdit *ETukar;
    QLineEdit *ESisa;
    QLineEdit *ENpoin;
    QLineEdit *Enilai;
    QDateEdit *TglTukar;
    QPushButton *BitBtn1; // "Simpan"
    QPushButton *BitBtn2; // "&Keluar"

    void ETukarKeyUp();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
