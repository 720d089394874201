#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

// "GROUP BARCODE" on the right edge of the items window: the further barcodes of the
// current item, added and deleted one at a time. Hidden until "<" is pressed.
class BarcodePanel final : public QWidget {
    Q_OBJECT
public:
    explicit BarcodePanel(QWidget *parent = nullptr);

    QPushButton *Button1; // "<" shows the list, ">" hides it
    QPushButton *btnTambah;
    QPushButton *BitBtn8; // "Hapus"
    QTableWidget *DBGrid2;

    bool listShown() const;
    // The item the list is about; while shown, its plain barcodes are listed.
    void setItem(const QString &itemCode);

    void Button1Click();
    void btnTambahClick();
    void BitBtn8Click();

private:
    void list(bool withSerials);

    QWidget *m_list;
    QString m_itemCode;
};
