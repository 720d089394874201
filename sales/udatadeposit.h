#pragma once

#include "DocumentBrowser.h"

class QLabel;

// "History Transfer Deposit": every movement of the members' deposits in the period,
// searched by member or user, with its count and totals in and out, printed through the
// template DataDeposit and exported to a workbook.
class TFDataDep final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataDep(QWidget *parent = nullptr);

    QPushButton *BitBtn2; // "&Refresh"
    QLabel *Label6Keluar; // "Total Keluar = "

private:
    void showOutTotal();
};
