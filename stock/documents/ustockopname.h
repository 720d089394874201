#pragma once

#include "LinesModel.h"
#include "StockCount.h"
#include "StockEntryWindow.h"

class QLineEdit;
class QPlainTextEdit;

// "Stock Opname": counted quantities against the stock recorded when each item was
// scanned; the save moves each item's stock by the difference. A count is never reopened.
class TFStockOpname final : public StockEntryWindow {
    Q_OBJECT
public:
    explicit TFStockOpname(QWidget *parent = nullptr);

    QLineEdit *ETBarang; // value of the counted stock
    QLineEdit *ETNilai;  // value of the differences
    QPlainTextEdit *Memo2;

    const QList<StockCountLine> &lines() const { return m_model.lines(); }
    LinesModel<StockCountLine> &linesModel() { return m_model; }

protected:
    void addFound(const ItemRecord &item, const QString &quantity) override;
    void codeNotFound(const QString &code) override;
    QString lineName(int row) const override;
    void removeLine(int row) override;
    void refreshTotals() override;
    qint64 saveDocument(qint64 loadedNumber) override;
    void clearDocument() override;
    ReportData reportData(qint64 number) const override;
    QStringList noteLines(qint64 number) const override;

private:
    void refuse(const QString &message);
    StockCount document() const;

    LinesModel<StockCountLine> m_model;
};
