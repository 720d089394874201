#pragma once

#include "ReturnWindow.h"

// "Transaksi Return Penjualan": goods a customer brings back against a saved sale.
class TFReturJual final : public ReturnWindow {
    Q_OBJECT
public:
    explicit TFReturJual(QWidget *parent = nullptr);

    QLineEdit *ETBarang;
    QLineEdit *eppng;
    QLineEdit *EOngkir;
    QLineEdit *EDonasi;
    QLineEdit *ETJual;
    QLineEdit *ETNilai;

protected:
    std::optional<QList<ReturnLine>> load(qint64 number) override;
    void refreshTotals() override;
    qint64 save(qint64 number) override;
    ReturnNote readNote(qint64 noreturn) override;
    void clearFooter() override;
};
