#pragma once

#include "SettlementList.h"

#include <QAbstractTableModel>

// The grid of the settlement list: a tick in front, the sale's figures, and "Nilai Bayar"
// typed per sale. Every change goes through the list, which keeps its rules.
class SettlementModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SettlementModel(SettlementList &list, QObject *parent = nullptr);

    static constexpr int TickColumn = 0;
    static constexpr int AmountColumn = 12;
    static constexpr int EditedColumn = 13;
    static constexpr int DueColumn = 14;
    static constexpr int UserColumn = 15;
    static constexpr int HostColumn = 16;

    // Shows the list anew after it was loaded or cleared, in the order last asked for.
    void reset();
    void tickAll(bool ticked);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A title click: the list by that column, ascending or descending.
    void sort(int column, Qt::SortOrder order) override;

Q_SIGNALS:
    // A tick or an amount changed.
    void amountsChanged();
    // A typed amount was refused; the message is for the cashier.
    void refused(const QString &message);

private:
    void applyOrder();

    SettlementList &m_list;
    int m_sortColumn = 1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
