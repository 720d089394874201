#pragma once

#include <QDialog>

class QPushButton;

// "Desain Faktur": which template to design; "Faktur Jual" marks the note, "Surat Jalan" or
// closing leaves the delivery note.
class TFdesain final : public QDialog {
    Q_OBJECT
public:
    explicit TFdesain(QWidget *parent = nullptr);

    QPushButton *BtnFaktur;
    QPushButton *BtnSuratJalan;
    bool Faktur = false;
};
