#pragma once

#include "SettlementList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SettlementModel;
class SqlGridModel;

// "List Piutang": a member's open credit sales, ticked and settled together with a
// discount. Other windows open it with openCreditList.
class TFListPenjualan final : public QWidget {
    Q_OBJECT
public:
    TFListPenjualan(const QString &memberId, const QString &memberName, QWidget *parent = nullptr);
    ~TFListPenjualan() override;

    QString MemberId;
    SettlementList List;

    // Reads the member's open sales again, keeping the ticks and amounts of those still open.
    void Reload();
    void BtnSimpanClick();
    void BitBtn3Click();
    void BitBtn2Click();

    QLabel *Label14;
    QLabel *Label15;
    QLabel *Label7;
    QLabel *Label10;
    QLabel *Label16;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QCheckBox *CheckBox1;
    QLineEdit *Etotal;
    QLineEdit *EBayar;
    QLineEdit *ESisa;
    QLineEdit *ediskon;
    QLineEdit *Esb;
    QDateEdit *tglbyr;
    QComboBox *CBVIA;
    QPushButton *BtnSimpan;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

Q_SIGNALS:
    // When the window closes, so the sales window reloads the member.
    void closed(const QString &memberId);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildTotals();
    void RecalcSettlement();
    void showLines();
    // The discount typed, 0 when empty; nothing (after a message) when it does not read.
    std::optional<Money> discount();
    void printNote(const SettlementFigures &figures, Money discount);

    SettlementModel *m_model;
    SqlGridModel *m_lines;
};

// Opens the list of the member's open credit sales without waiting.
TFListPenjualan *openCreditList(const QString &memberId, const QString &memberName,
                                QWidget *parent = nullptr);
