#pragma once

#include "DocumentBrowser.h"

// "Data Penggajian Pegawai": saved payroll runs by period with their lines, reopened in a
// payroll window for editing or deleted (with the payroll edit right).
class TFDataPenggajian final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataPenggajian(QWidget *parent = nullptr);

protected:
    void editDocument(qint64 number) override;
    void deleteDocument(qint64 number) override;
    bool mayChange() const override;
};
