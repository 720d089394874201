#pragma once

#include "RankingViews.h"
#include "RankingWindow.h"

class QComboBox;
class QLabel;

// The items sold in the largest quantity in a period.
class TFFastMoving : public RankingWindow {
    Q_OBJECT
public:
    explicit TFFastMoving(QWidget *parent = nullptr);

    QComboBox *CbKategori;
    QComboBox *ComboBox1; // Sub Kategori
    QComboBox *cbsales;
    QLabel *Label8; // the chosen sales person's name
    QLineEdit *ENama;

    void cbsalesSelect();

protected:
    void writeQuery(const ReportPeriod &period, int count) override;
    QString sql() const override { return m_view.sql(); }
    Binds binds() const override { return m_view.binds(); }

private:
    FastMovingView m_view;
};
