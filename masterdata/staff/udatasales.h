#pragma once

#include "MasterDataWindow.h"

// "Data Sales Marketing": keeps tsales. The ribbon's "Sales M." button opens it as a tab of
// the document panel.
class TFDataSales final : public MasterDataWindow {
    Q_OBJECT
public:
    explicit TFDataSales(QWidget *parent = nullptr);

    QLineEdit *EKode;
    QLineEdit *eNama;
    QLineEdit *Ealamat;
    QLineEdit *Etelp;
    QLineEdit *eCari; // name search

    // The code of the row that "Edit" loaded.
    const QString &EditedCode() const { return editedKey(); }

protected:
    // A new code must be free; the members follow it (see salesTable()).
    std::optional<QString> saveRefusal(const RowValues &row, bool inserting) override;
    // A salesperson whom members still name stays.
    std::optional<QString> deleteRefusal(const QString &key, const QString &name) override;
};
