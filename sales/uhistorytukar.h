#pragma once

#include "DocumentBrowser.h"

// "History Tukar Poin": the members' point exchanges by exchange date, searched by member
// name; a row is deleted (with its right) without giving the points back.
class TFDataTukar final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataTukar(QWidget *parent = nullptr);

    QPushButton *BitBtn1; // "&Refresh"

protected:
    void deleteDocument(qint64 id) override;
    bool mayChange() const override;
};
