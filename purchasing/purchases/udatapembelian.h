#pragma once

#include "DocumentBrowser.h"

// "Data Pembelian": purchases by period, coloured by status, with their lines; a current
// version is opened for an edit, cancelled by its reversal or given its tax-invoice number
// (with the purchase right); the note is reprinted, the list printed and exported. The
// list follows the purchase saves through the station's PurchasesChanged flag.
class TFDataPembelian final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataPembelian(QWidget *parent = nullptr);

    QPushButton *Button1; // "No. Faktur Pajak"
    QPushButton *BitBtn3; // "Pembayaran"

    void Button1Click();
    // Opens the supplier payment of the current purchase; the list follows a saved payment.
    void BitBtn3Click();

protected:
    void editDocument(qint64 number) override;
    void deleteDocument(qint64 number) override;
    void printDocument(qint64 number) override;
    bool mayChange() const override;
    // Says so when the right to change purchases is missing.
    void documentSelected() override;
};
