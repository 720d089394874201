#pragma once

#include "Money.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Total Nilai": what the saved sale came to, shown until Enter, F10 or the button.
class TFTotal final : public QDialog {
    Q_OBJECT
public:
    explicit TFTotal(QWidget *parent = nullptr);

    QLabel *LblID;
    QLabel *LblNama;
    QLabel *lblBarang;
    QLabel *lblNilai;
    QLabel *lblBayar;
    QLabel *lblSisa;
    QLabel *ldepo;
    QLineEdit *EDepo;
    QPushButton *BitBtn1;

    // Fills the labels; the deposit line shows only when change went into the deposit.
    void fill(const QString &memberId, const QString &memberName, const QString &items,
              Money amountDue, Money paid, Money remainder, bool toDeposit, Money deposit);

protected:
    void showEvent(QShowEvent *event) override;
};
