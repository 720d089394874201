#pragma once

#include "DocumentBrowser.h"

// "Laporan Pecah Barang": the packs broken open by date, searchable; "Hapus" (or Esc) undoes
// the selected split after asking, with the right to edit item stock.
class TFPecahBarang final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFPecahBarang(QWidget *parent = nullptr);

    QPushButton *BitBtn4; // "&Refresh": the search dropped, the dates kept

protected:
    void deleteDocument(qint64 number) override;
};
