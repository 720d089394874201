#pragma once

#include "CashBookWindow.h"

class QTabWidget;
class TFPemasukan;

// "Laporan Pengeluaran": the book of the shop's expenses by purpose, category, amount and
// date, with the income book in its second tab.
class TFPengeluaran final : public CashBookWindow {
    Q_OBJECT
public:
    explicit TFPengeluaran(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QLineEdit *Eperlu;
    TFPemasukan *FPemasukan;

protected:
    void showEntry(const CashEntry &entry) override;
    void readEntry(CashEntry &entry) const override;
    void clearEntry() override;
    QString mainText() const override;
    QString saveQuestion() const override;
    QString deleteQuestion(int row) const override;
    QWidget *firstField() const override { return Eperlu; }
};
