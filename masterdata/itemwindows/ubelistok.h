#pragma once

#include "Money.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SupplierChoice;

// "Pembelian": the supplier and quantity of a paid purchase posted from the item list. The
// caller posts only when Confirmed; the dialog writes nothing.
class TFBelistok final : public QDialog {
    Q_OBJECT
public:
    explicit TFBelistok(QWidget *parent = nullptr);

    bool Confirmed = false;
    Money Quantity; // read from Edit1 when confirmed

    QComboBox *ComboBox1; // supplier code, typed or chosen
    QPushButton *BitBtn3; // supplier picker
    QLabel *Label2;       // supplier name
    QLineEdit *Edit1;     // "Jumlah Stok"
    QPushButton *BitBtn1; // OK
    QPushButton *BitBtn2; // "&Batal"

    QString supplierCode() const;

    void BitBtn3Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    SupplierChoice *m_supplier;
};
