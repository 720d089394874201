#pragma once

#include <QDialog>

class CostTab;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "List Ongkir": the cashier finds the parcel's destination and gets its shipping cost,
// from the POS or JNE rates and the weight, or types a cost and a courier. The opener
// calls setWeightGrams, shows it modally and, when Accepted is true, takes CostText (the
// cost as shown, whole rupiah), Service and Courier.
class TFListOngkir final : public QDialog {
    Q_OBJECT
public:
    explicit TFListOngkir(QWidget *parent = nullptr);

    bool Accepted = false;
    QString CostText;
    QString Service;
    QString Courier;

    // The parcel's weight in grams, as decimal text, into every tab's weight edit.
    void setWeightGrams(const QString &grams);

    QTabWidget *PageControl1;
    CostTab *TabPos;
    CostTab *TabJne;
    QComboBox *ComboBox3; // courier of the manual tab
    QPushButton *BitBtn5; // add a courier
    QPushButton *BitBtn6; // remove the chosen courier
    QLineEdit *Edit1;     // manual cost
    QLineEdit *Edit2;     // manual weight, shown only
    QPushButton *BitBtn7;

    void FormShow();
    void BitBtn5Click();
    void BitBtn6Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildManualTab();
    void take(const QString &cost, const QString &service, const QString &courier);
    void storeCourierList();
};
