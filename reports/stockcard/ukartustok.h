#pragma once

#include "KartuStokView.h"
#include "ReportData.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The stock card of one item over a period.
class TFKartuStok : public QWidget {
    Q_OBJECT
public:
    explicit TFKartuStok(QWidget *parent = nullptr);

    QLineEdit *eKodebrg;
    QPushButton *btnKodebrg; // the picker button of eKodebrg
    QLabel *lblNama;
    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    QPushButton *BitBtn1; // Tampil
    QPushButton *BitBtn2; // Cetak
    QPushButton *BitBtn3; // Desain Laporan
    QTableView *DBGrid1;
    QLabel *lblJumlah;

    // Enter in the code: the item's name, or a message when no item has the code.
    bool eKodebrgKeyDown();
    void eKodebrgButtonClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;

    SqlGridModel *m_model;
};
