#pragma once

#include "DocumentBrowser.h"

// "Data Pembuangan": saved disposals by period, reopened for editing or deleted with their
// stock given back (with the disposal right), and exported.
class TFDataPembuangan final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataPembuangan(QWidget *parent = nullptr);

protected:
    void editDocument(qint64 number) override;
    void deleteDocument(qint64 number) override;
    bool mayChange() const override;
};
