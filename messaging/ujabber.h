#pragma once

#include <QWidget>

class QLineEdit;

// The chat tab "Koneksi Toko": the store's chat account.
class TFJabber : public QWidget {
    Q_OBJECT
public:
    explicit TFJabber(QWidget *parent = nullptr);

    QLineEdit *Eid;
    QLineEdit *ehost;
    QLineEdit *Epass;
    int AutoConnect = 0;
};
