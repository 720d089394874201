#pragma once

#include "ReportData.h"

#include <QWidget>

class LabelListModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Cetak Daftar Harga": builds a list of label rows of up to four items each and prints
// or designs the price labels (Report/CetakHarga.lrf) and the barcode labels
// (Report/CetakBarcode.lrf) from it. Nothing is written to the database.
class TFCetakHarga final : public QWidget {
    Q_OBJECT
public:
    explicit TFCetakHarga(QWidget *parent = nullptr);

    // Per column Kolom I..IV: the code edit, its picker button and the labels that show
    // the item's name, price and category.
    QLineEdit *eKode[4];
    QPushButton *pickButton[4];
    QLabel *lblNama[4];
    QLabel *Lblharga[4];
    QLabel *lblKategori[4];
    QLineEdit *Edit1; // "Jumlah": copies of each row
    QPushButton *BitBtn1;
    QPushButton *BitBtn6;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;
    QPushButton *BitBtn7;
    QPushButton *BitBtn8;
    QTableView *DBGrid1;

    LabelListModel *labels() const { return m_labels; }

    void lookUpColumn(int column);
    void pickColumn(int column);
    void BitBtn1Click();
    void BitBtn6Click();
    void BitBtn2Click();
    // Prints (preview) or designs the named template with the current rows.
    void showTemplate(const QString &name, bool design);
    // The rows as the templates read them: the source "label" and the shop's name.
    ReportData reportData() const;

private:
    QWidget *buildColumn(int column);
    QWidget *buildButtons();

    LabelListModel *m_labels;
};
