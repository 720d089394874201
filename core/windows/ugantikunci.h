#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The logged-in user changes his own password.
class TFGantiKunci : public QDialog {
    Q_OBJECT
public:
    explicit TFGantiKunci(QWidget *parent = nullptr);

    QLineEdit *ELama;
    QLineEdit *EBaru;
    QLineEdit *EBaru2;
    QPushButton *BitBtn1; // Ganti
    QPushButton *BitBtn2; // Tutup

    void BitBtn1Click();
};
