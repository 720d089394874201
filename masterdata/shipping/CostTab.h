#pragma once

#include "QueryLines.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class SqlGridModel;

// Object names of one courier's tab of the calculator.
struct CostTabNames {
    QStringList searches; // city, district, postal code
    QString grid;
    QString service;
    QString rate;
    QString secondRate; // empty: the courier has no second rate
    QString weight;
    QString total;
    QString ok;
    QString cancel;
};

// A courier's tab of "List Ongkir": finds the destination among the courier's rates and
// computes the cost of the chosen service for the weight.
class CostTab final : public QWidget {
    Q_OBJECT
public:
    CostTab(const QString &courier, const CostTabNames &names, QWidget *parent = nullptr);

    QLineEdit *eCariKota;
    QLineEdit *eCarikec;
    QLineEdit *Ecaripos;
    QTableView *DBGrid;
    QComboBox *ComboBox;
    QLineEdit *Erp;
    QLineEdit *Erp2; // nullptr without a second rate
    QLineEdit *Eberat;
    QLineEdit *Etotal;
    QPushButton *BtnOk;
    QPushButton *BtnBatal;

    const QString &courier() const { return m_courier; }
    SqlGridModel *gridModel() const { return m_model; }
    void ComputeCost();
    void searchKeyUp(int search);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFigures();
    void openGrid();

    QString m_courier;
    QueryLines m_query;
    SqlGridModel *m_model;
};
