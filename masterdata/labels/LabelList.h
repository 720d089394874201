#pragma once

#include "ReportData.h"

#include <QAbstractTableModel>
#include <QSqlRecord>

#include <optional>

class Database;

// The price and barcode label list: each row carries up to four items side by side
// ("Kolom I" to "Kolom IV") and lives in memory only, while the window is open.
namespace LabelList {

inline constexpr int Columns = 4;

// An item field's name in label column 0..3: Kolom I keeps the item's names; the others
// take the column's digit: kodebrg2, h12 (price level 1), s23 (threshold of level 2),
// satuan14 (base unit).
QString fieldName(const QString &itemField, int column);
// The 68 fields of a row, Kolom I first.
const QStringList &fieldNames();

// The item with exactly this code; nullopt when the code is empty or unknown.
std::optional<QSqlRecord> readItem(Database &db, const QString &code);

} // namespace LabelList

// The label rows as a grid ("No." and code, name and price of each column) and as the
// row source "label" the templates print.
class LabelListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LabelListModel(QObject *parent = nullptr);

    // Appends copies rows holding the items (nullopt leaves a column empty).
    void appendRows(const QList<std::optional<QSqlRecord>> &items, int copies);
    void removeLabelRow(int row);
    void clear();
    QVariant value(int row, const QString &field) const;
    RowSource source() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<QVariantList> m_rows;
};
