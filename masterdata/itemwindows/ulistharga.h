#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

// "CEK HARGA": a customer or clerk scans a code and reads the item's name and its first
// three prices with their units in large letters. Each press of the ribbon button opens
// another one.
class TFCekHarga final : public QWidget {
    Q_OBJECT
public:
    explicit TFCekHarga(QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QLabel *Panel3;                 // code
    QLabel *Panel4;                 // name
    std::array<QLabel *, 3> levels; // Panel5 .. Panel7: price levels 1 to 3

    void Edit1KeyDown(); // Enter

protected:
    void showEvent(QShowEvent *event) override;
};
