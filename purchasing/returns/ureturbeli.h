#pragma once

#include "ReturnWindow.h"

// "Transaksi Return Pembelian": goods sent back to the supplier against a saved purchase.
class TFRB final : public ReturnWindow {
    Q_OBJECT
public:
    explicit TFRB(QWidget *parent = nullptr);

    QLineEdit *ETotal;

protected:
    std::optional<QList<ReturnLine>> load(qint64 number) override;
    void refreshTotals() override;
    qint64 save(qint64 number) override;
    ReturnNote readNote(qint64 noreturn) override;
    QStringList questionsBeforeSave() const override;
    void clearFooter() override;
};
