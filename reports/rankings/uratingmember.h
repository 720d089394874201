#pragma once

#include "RankingViews.h"
#include "RankingWindow.h"

class QComboBox;
class QLabel;
class QToolButton;

// The members with the largest sales value in a period.
class TFRatingMember : public RankingWindow {
    Q_OBJECT
public:
    explicit TFRatingMember(QWidget *parent = nullptr);

    QComboBox *CbKategori;
    QLineEdit *Ekode;
    QToolButton *EkodeButton; // opens the item picker
    QLabel *Label6;           // the chosen item's name
    QComboBox *cbpromo;

    void EkodeButtonClick();
    void EkodeKeyDown();

protected:
    void writeQuery(const ReportPeriod &period, int count) override;
    QString sql() const override { return m_view.sql(); }
    Binds binds() const override { return m_view.binds(); }

private:
    MemberRatingView m_view;
};
