#pragma once

#include "CashBookWindow.h"

class QToolButton;

// "Laporan Pemasukan": the book of the shop's other income, from whom (typed, or a member
// picked with the button or F2), the address, category, amount and date; it lives in the
// second tab of the expenses book.
class TFPemasukan final : public CashBookWindow {
    Q_OBJECT
public:
    explicit TFPemasukan(QWidget *parent = nullptr);

    QLineEdit *EDari;
    QToolButton *EDariButton;
    QLineEdit *Ealamat;

    void EDariButtonClick();

protected:
    void showEntry(const CashEntry &entry) override;
    void readEntry(CashEntry &entry) const override;
    void clearEntry() override;
    QString mainText() const override;
    QString saveQuestion() const override;
    QString deleteQuestion(int row) const override;
    QWidget *firstField() const override { return EDari; }
};
