#pragma once

#include "DocumentBrowser.h"

// "Data Pindah Barang": transfers by period with their versions in colour; the current
// version is reopened for editing or cancelled with a reversing document (with the right
// "Edit Pindah"), its note reprinted, the list printed and exported.
class TFDataPindah final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataPindah(QWidget *parent = nullptr);

protected:
    void editDocument(qint64 number) override;
    void deleteDocument(qint64 number) override;
    void printDocument(qint64 number) override;
    bool mayChange() const override;
};
