#pragma once

#include "LinesModel.h"
#include "StockEntryWindow.h"
#include "Transfer.h"

#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

// "Pindah Barang": items taken out of stock for a member or outlet at cost. Scanned or
// picked items become lines (same code merged when the shop says so, checked against the
// stock the item and its packs can supply), serial numbers are listed, the customer
// display follows; F9 or F8 saves, F12 deletes a line, F6 and F7 open the pickers. A
// transfer opened from the browser is saved as its new version.
class TFPindah final : public StockEntryWindow {
    Q_OBJECT
public:
    explicit TFPindah(QWidget *parent = nullptr);

    QLineEdit *eIDMember;
    QToolButton *BtnMember;
    QLineEdit *ENamamember;
    QLineEdit *ealias;
    QLineEdit *ealamat;
    QDateTimeEdit *TglJual;
    QGroupBox *GNojual;
    QLineEdit *EnoJual;
    QLineEdit *ejml;
    QListWidget *lsn;
    QPushButton *Button2;
    QLabel *LblTotal;
    QLineEdit *ETJual;
    QLabel *lblnama;
    QPlainTextEdit *Memo1;
    QPushButton *bReset;
    QPushButton *BitBtn7;
    QPushButton *BitBtn8;
    QSpinBox *SpinEdit1;
    QCheckBox *ccetak2;
    QTimer Timer2;

    const QList<TransferLine> &lines() const { return m_model.lines(); }
    LinesModel<TransferLine> &linesModel() { return m_model; }
    Money TransferTotal() const;

    void LoadMember();
    void OpenMemberPicker(const QString &name = {}, const QString &address = {});
    void ejmlEnter();
    void bResetClick();
    void Button2Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void DesignClick();

protected:
    void addFound(const ItemRecord &item, const QString &quantity) override;
    void codeNotFound(const QString &code) override;
    void scanned(const QString &code) override;
    QString entryQuantity() const override;
    bool focusQuantity() const override;
    bool readyToSave() override;
    void afterSave(qint64 number) override;
    QString lineName(int row) const override;
    void removeLine(int row) override;
    void refreshTotals() override;
    qint64 saveDocument(qint64 loadedNumber) override;
    void loadDocument(qint64 number) override;
    void clearDocument() override;
    ReportData reportData(qint64 number) const override;
    QStringList noteLines(qint64 number) const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<LineColumn<TransferLine>> columns();
    void setQuantity(TransferLine &line, const QString &text);
    void logMissing(const QString &text);
    void printAfterSave(qint64 number);

    LinesModel<TransferLine> m_model;
    QStringList m_secondCopy;
    bool m_memberShown = false;
};
