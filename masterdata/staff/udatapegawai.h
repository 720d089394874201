#pragma once

#include "MasterDataWindow.h"

class QComboBox;

// "Data Pegawai": keeps tpegawai, the shop's employees with their job titles. The ribbon's
// "Pegawai" button opens it as a tab of the document panel.
class TFDataPegawai final : public MasterDataWindow {
    Q_OBJECT
public:
    explicit TFDataPegawai(QWidget *parent = nullptr);

    QLineEdit *EKode;
    QLineEdit *eNama;
    QLineEdit *Ealamat;
    QLineEdit *Etelp;
    QComboBox *cbJabatan; // free text, offering the titles already stored
    QLineEdit *eCari;     // name search
};
