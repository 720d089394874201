#pragma once

#include "MasterDataWindow.h"

// "Data Supplier": keeps tsupplier. The ribbon's "Supplier" button opens it as a tab of
// the document panel.
class TFDataSupplier final : public MasterDataWindow {
    Q_OBJECT
public:
    explicit TFDataSupplier(QWidget *parent = nullptr);

    QLineEdit *EKode;
    QLineEdit *eNama;
    QLineEdit *Ealamat;
    QLineEdit *Etelp;
    QLineEdit *Edit1;     // code search
    QLineEdit *eCari;     // name search
    QPushButton *BitBtn5; // "Import From Excel"

    void BitBtn5Click();

protected:
    // A supplier saved without a code gets the Unix seconds of the moment as its code.
    void fillEmptyKey(QLineEdit *key) override;
};
