#pragma once

#include "LinesModel.h"
#include "ManualReturn.h"
#include "StockEntryWindow.h"

#include <QPointer>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;

// "Transaksi Manual Return Jual": goods a customer brings back without their sale, priced at
// the member's level from the selling or the wholesale prices (F1..F5 reprice a line); the
// save puts them back into stock and offers the note, once or twice. The browser opens a
// saved return here for an edit.
class TFManualRJ final : public StockEntryWindow {
    Q_OBJECT
public:
    explicit TFManualRJ(QWidget *parent = nullptr);

    QLineEdit *eIDMember;
    QToolButton *BtnMember;
    QLineEdit *ENamamember;
    QLineEdit *ealamat;
    QComboBox *cbGol;
    QDateTimeEdit *TglJual;
    QGroupBox *GNojual;
    QLineEdit *EnoJual;
    QLabel *lblnama;
    QLabel *LblTotal;
    QLineEdit *ETJual;
    QCheckBox *ccetak2;
    QPushButton *btnHapus;
    QPushButton *BitBtn6; // "Reset"
    QTimer *Timer2;       // the note's second copy

    // Reads the member of eIDMember and takes their price group and price columns.
    void LoadMember();
    void OpenMemberPicker();
    // F1..F5: the current line at that level.
    void SetPriceLevel(int level);
    void BitBtn6Click();
    void Timer2Timer();

    const QList<ManualReturnLine> &lines() const { return m_model.lines(); }
    LinesModel<ManualReturnLine> &linesModel() { return m_model; }
    const QString &priceGroup() const { return m_priceGroup; }

protected:
    // The main window is hidden while this window is shown and shown again when it closes.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool readyToSave() override;
    bool focusQuantity() const override;
    void printNote(qint64 number) override;
    void addFound(const ItemRecord &item, const QString &quantity) override;
    QString lineName(int row) const override;
    void removeLine(int row) override;
    void refreshTotals() override;
    qint64 saveDocument(qint64 loadedNumber) override;
    void loadDocument(qint64 number) override;
    void clearDocument() override;
    ReportData reportData(qint64 number) const override;

private:
    QWidget *memberPanel();
    bool wholesale() const;
    int currentRow() const;
    void currentLineChanged();

    LinesModel<ManualReturnLine> m_model;
    QString m_priceGroup;
    QString m_secondCopy;
    QPointer<QWidget> m_hiddenMain;
};
