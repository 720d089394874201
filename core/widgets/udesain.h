#pragma once

#include <QDialog>

class QPushButton;

// "Desain Faktur": which of two templates the designer opens. Closed any other way than by
// the first button, the second one is meant.
class TFdesain final : public QDialog {
    Q_OBJECT
public:
    explicit TFdesain(const QString &first = QStringLiteral("Faktur Jual"),
                      const QString &second = QStringLiteral("Surat Jalan"),
                      QWidget *parent = nullptr);

    QPushButton *Button1;
    QPushButton *Button2;
    bool InvoiceChosen = false;
};
