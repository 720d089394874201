#pragma once

#include "DocumentBrowser.h"

// "Data Outbox": the receipt messages the sales save queues for the web messaging client,
// by period and destination number; a message can be put back into the queue or deleted.
// Nothing here sends: the rows are taken up outside the program.
class TFOutbox final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFOutbox(QWidget *parent = nullptr);

    QPushButton *BitBtn2; // "Hapus Semua"
    QPushButton *BitBtn4; // "&Refresh"
    QPushButton *Button1; // "Kirim Ulang"

    void Button1Click();
    // Deletes every message of the period, those a search hides too, after saying how many.
    void BitBtn2Click();

protected:
    void deleteDocument(qint64 id) override;
};
