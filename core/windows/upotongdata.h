#pragma once

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QPushButton;

// "Pemotongan Database": deletes the ticked groups of documents dated before a day,
// locally and, through the request queue, on the central database.
class TFPotongData : public QWidget {
    Q_OBJECT
public:
    explicit TFPotongData(QWidget *parent = nullptr);

    QDateEdit *tgl2;
    QCheckBox *cso;
    QCheckBox *cbeli;
    QCheckBox *csawal;
    QCheckBox *cjual;
    QCheckBox *cbuang;
    QCheckBox *cgaji;
    QCheckBox *ckeluar;
    QCheckBox *cpecah;
    QCheckBox *cdatadeposit;
    QCheckBox *cmanualrj;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    void BitBtn1Click();
    void BitBtn3Click();

private:
    void FormCreate();
};
