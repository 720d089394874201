/*
 * Keeps the label list. Each in-memory row is a flat list of the 17 item fields for each of four
 * label columns, in the order fieldNames gives, so value() and the report source can find a value
 * by name. appendRows reads one record per column into that layout and repeats it. The grid shows
 * only a row number plus the code, name and price of each column; the full row goes to the
 * templates through source().
 */
#include "LabelList.h"

#include "Database.h"
#include "Money.h"

#include <QSqlQuery>

namespace {

// Per column: code, name, category, five prices, four thresholds, five units.
const QStringList ItemFields{u"kodebrg"_qs,    u"namabrg"_qs,    u"kategori"_qs,   u"hargajual"_qs,
                             u"hargajual2"_qs, u"hargajual3"_qs, u"hargajual4"_qs, u"hargajual5"_qs,
                             u"s2"_qs,         u"s3"_qs,         u"s4"_qs,         u"s5"_qs,
                             u"satuan"_qs,     u"satuan2"_qs,    u"satuan3"_qs,    u"satuan4"_qs,
                             u"satuan5"_qs};

// True for the five hargajual fields and for two-letter names starting with s (the thresholds s2
// to s5). appendRows stores these as Money SQL text and everything else as plain text.
bool isAmount(const QString &itemField)
{
    return itemField.startsWith(u"hargajual") || (itemField.size() == 2 && itemField[0] == u's');
}

struct ShownColumn {
    const char *title;
    const char *field;
    int column;
};
// Twelve grid columns follow "No.", three per label column, so grid column n maps to Shown[n - 1]
// and grid columns 3, 6, 9 and 12 are prices.
const ShownColumn Shown[] = {
    {"Kode Barang I", "kodebrg", 0},   {"Nama Barang I", "namabrg", 0},
    {"Harga Jual I", "hargajual", 0},  {"Kode Barang II", "kodebrg", 1},
    {"Nama Barang II", "namabrg", 1},  {"Harga Jual II", "hargajual", 1},
    {"Kode Barang III", "kodebrg", 2}, {"Nama Barang III", "namabrg", 2},
    {"Hargajual III", "hargajual", 2}, {"Kode Barang IV", "kodebrg", 3},
    {"Nama Barang IV", "namabrg", 3},  {"Harga Jual IV", "hargajual", 3},
};

} // namespace

namespace LabelList {

QString fieldName(const QString &itemField, int column)
{
    if (column == 0)
        return itemField;
    const QString digit = QString::number(column + 1);
    if (itemField.startsWith(u"hargajual")) {
        // A bare hargajual is level 1. For example, hargajual3 at column index 3 takes digit 4 and
        // becomes h34, and satuan5 at index 1 becomes satuan52 below.
        const QString level = itemField.size() > 9 ? itemField.mid(9) : u"1"_qs;
        return u'h' + level + digit;
    }
    if (itemField.startsWith(u"satuan")) {
        const QString level = itemField.size() > 6 ? itemField.mid(6) : u"1"_qs;
        return u"satuan"_qs + level + digit;
    }
    return itemField + digit; // kodebrg2, namabrg2, kategori2, s22
}

const QStringList &fieldNames()
{
    // Built once on first use: 4 columns times 17 fields, Kolom I's names first, in the same order
    // appendRows fills a row.
    static const QStringList names = [] {
        QStringList all;
        for (int c = 0; c < Columns; ++c) {
            for (const QString &field : ItemFields)
                all << fieldName(field, c);
        }
        return all;
    }();
    return names;
}

std::optional<QSqlRecord> readItem(Database &db, const QString &code)
{
    // An empty code returns no record without querying.
    if (code.isEmpty())
        return std::nullopt;
    // The match rule comes from the dialect's sameCode and the code is bound as :k; only the first
    // returned row is used.
    QSqlQuery q =
        db.exec(QStringLiteral("select * from tm_barang where ")
                    + db.dialect().sameCode(QStringLiteral("kodebrg"), QStringLiteral(":k")),
                {{QStringLiteral(":k"), code}});
    if (!q.next())
        return std::nullopt;
    return q.record();
}

} // namespace LabelList

LabelListModel::LabelListModel(QObject *parent) : QAbstractTableModel(parent) {}

void LabelListModel::appendRows(const QList<std::optional<QSqlRecord>> &items, int copies)
{
    QVariantList row;
    for (int c = 0; c < LabelList::Columns; ++c) {
        // QList::value gives nullopt past the list's end, so fewer than four items leave the
        // remaining columns empty. A missing item still adds 17 nulls so later columns keep their
        // positions.
        const std::optional<QSqlRecord> item = items.value(c);
        for (const QString &field : ItemFields) {
            if (!item) {
                row << QVariant();
                continue;
            }
            const QVariant value = item->value(field);
            row << (value.isNull()    ? QVariant()
                    : isAmount(field) ? QVariant(Money::fromVariant(value).toSqlText())
                                      : QVariant(value.toString()));
        }
    }
    // The row is built first, but zero or negative copies insert nothing.
    if (copies <= 0)
        return;
    // Rows go on the end: with 3 rows present and copies 2, rows 3 and 4 are announced.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()) + copies - 1);
    for (int i = 0; i < copies; ++i)
        m_rows << row;
    endInsertRows();
}

void LabelListModel::removeLabelRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void LabelListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant LabelListModel::value(int row, const QString &field) const
{
    // An unknown field name gives index -1 and an out-of-range row gives an empty list; either way
    // the result is an invalid QVariant.
    return m_rows.value(row).value(LabelList::fieldNames().indexOf(field));
}

RowSource LabelListModel::source() const
{
    return {LabelList::fieldNames(), m_rows};
}

int LabelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LabelListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + int(std::size(Shown));
}

QVariant LabelListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() > 0
        && index.column() % 3 == 0) // the price columns
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return index.row() + 1;
    const ShownColumn &shown = Shown[index.column() - 1];
    const QVariant v =
        value(index.row(), LabelList::fieldName(QString::fromLatin1(shown.field), shown.column));
    if (v.isNull())
        return {};
    // Only the grid formats prices for display; the stored value stays SQL text for the templates.
    if (QLatin1String(shown.field) == QLatin1String("hargajual"))
        return Money::fromVariant(v).toDisplay();
    return v;
}

QVariant LabelListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("No.") : QString::fromLatin1(Shown[section - 1].title);
}
