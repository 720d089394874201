#pragma once

#include "PurchaseLine.h"

#include <QAbstractTableModel>

class QTableView;

// The lines of one entry grid of the purchase window: "PEMBELIAN 1" (units, amounts and
// selling prices) or "PEMBELIAN 2" (base units at a unit price). An edited cell is read as
// the user typed it and the line is worked out again at once; the document totals are
// taken from the lines held here.
class PurchaseLinesModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field {
        No,
        Code,
        Name,
        Quantity,
        Unit,
        Total,
        Cost,
        Stock,
        OldCost,
        NewCost,
        Contents,
        BaseUnit,
        Price1,
        Price2,
        Price3,
        Price4,
        Price5,
        UnitPrice,
        Note,
    };

    PurchaseLinesModel(LineGrid grid, QObject *parent = nullptr);

    LineGrid grid() const { return m_grid; }
    const QList<PurchaseLine> &lines() const { return m_lines; }
    void setLines(QList<PurchaseLine> lines);
    void append(const PurchaseLine &line);
    void replace(int row, const PurchaseLine &line);
    void removeLine(int row);
    // The document discount and VAT and "Manual HPP Baru"; every line is worked out again.
    void setTerms(const Percentages &percent, bool manualCost);
    const Percentages &terms() const { return m_percent; }

    int columnOf(Field field) const;
    // Column widths and the editable columns of the grid's kind.
    void applyTo(QTableView *view) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
    void linesChanged();

private:
    struct Column {
        QString title;
        Field field;
        int width;
        bool editable;
    };
    // The decimals a number column shows; a number typed into it may carry no more.
    int shownDecimals(Field field) const;
    // The value of a number column.
    static std::optional<Money> number(const PurchaseLine &line, Field field);
    QString text(const PurchaseLine &line, int row, Field field) const;
    bool store(PurchaseLine &line, const Column &column, const QString &typed);
    void recalc(int row);

    LineGrid m_grid;
    QList<Column> m_columns;
    QList<PurchaseLine> m_lines;
    Percentages m_percent;
    bool m_manualCost = false;
};
