#pragma once

#include "DocumentBrowser.h"

// "Data Manual RJ": manual sales returns by period with their lines; a return is opened for
// an edit (with the sales-return right) or deleted with its stock taken back (with the
// sales right), its note reprinted, the list printed and exported.
class TFDataManualRJ final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataManualRJ(QWidget *parent = nullptr);

protected:
    void editDocument(qint64 number) override;
    void deleteDocument(qint64 number) override;
    void printDocument(qint64 number) override;
    bool mayChange() const override;
    bool mayDelete() const override;
};
