#pragma once

#include "Disposal.h"
#include "LinesModel.h"
#include "StockEntryWindow.h"

class QLabel;
class QLineEdit;

// "Pembuangan Barang": items written off at cost, lowering their stock; a disposal that a
// browser loads is saved again under its number.
class TFPembuangan final : public StockEntryWindow {
    Q_OBJECT
public:
    explicit TFPembuangan(QWidget *parent = nullptr);

    QDateTimeEdit *TglBuang;
    QLineEdit *EnoBuang;
    QLabel *LblTotal;
    QLineEdit *ETBarang;
    QLineEdit *ETJual;

    const QList<DisposalLine> &lines() const { return m_model.lines(); }
    LinesModel<DisposalLine> &linesModel() { return m_model; }

protected:
    void addFound(const ItemRecord &item, const QString &quantity) override;
    QString lineName(int row) const override;
    void removeLine(int row) override;
    void refreshTotals() override;
    qint64 saveDocument(qint64 loadedNumber) override;
    void loadDocument(qint64 number) override;
    void clearDocument() override;
    ReportData reportData(qint64 number) const override;
    QStringList noteLines(qint64 number) const override;

private:
    Disposal document(qint64 number) const;

    LinesModel<DisposalLine> m_model;
};
