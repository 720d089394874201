/*
 * Table model of the purchase window's lines, with one of two column layouts chosen by the grid.
 * An edit goes through `setData`: `store` reads the typed value into a copy of the line, which is
 * checked and written back. `recalc` then derives the line again under the current percentages and
 * manual-cost flag before `dataChanged` and `linesChanged` are emitted. `setTerms` applies new
 * discount, VAT and manual-cost settings to every line through a model reset. The column list
 * gives each column its title, width and whether it can be edited.
 */
#include "PurchaseLinesModel.h"

#include "DialogService.h"
#include "NumberText.h"
#include "PurchaseEntry.h"
#include "PurchaseMath.h"
#include "Schema.h"

#include <QTableView>

namespace {

using F = PurchaseLinesModel::Field;

} // namespace

PurchaseLinesModel::PurchaseLinesModel(LineGrid grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
    // Column order is the layout, and `columnOf` looks fields up in it. The Plain grid has no
    // Cost, Contents, BaseUnit or selling-price columns; its total is shown but not edited, and
    // its unit price is edited instead.
    if (grid == LineGrid::Units)
        m_columns = {
            {u"No."_qs, F::No, 50, false},
            {u"Kode Barang"_qs, F::Code, 120, false},
            {u"Nama Barang"_qs, F::Name, 150, false},
            {u"Jumlah"_qs, F::Quantity, 55, true},
            {u"Satuan"_qs, F::Unit, 70, false},
            {u"Total Nett"_qs, F::Total, 85, true},
            {u"H.Beli Baru"_qs, F::Cost, 80, false},
            {u"Stok Lama"_qs, F::Stock, 75, false},
            {u"Hpp Lama"_qs, F::OldCost, 75, false},
            {u"HPP Baru"_qs, F::NewCost, 75, true},
            {u"Isi @"_qs, F::Contents, 40, false},
            {QString(), F::BaseUnit, 40, false},
            {u"H. Jual 1"_qs, F::Price1, 65, true},
            {u"H. Jual 2"_qs, F::Price2, 65, true},
            {u"H. Jual 3"_qs, F::Price3, 65, true},
            {u"H. Jual 4"_qs, F::Price4, 65, true},
            {u"H. Jual 5"_qs, F::Price5, 65, true},
            {u"Keterangan"_qs, F::Note, 100, true},
        };
    else
        m_columns = {
            {u"NO."_qs, F::No, 32, false},
            {u"KODE BARANG"_qs, F::Code, 103, false},
            {u"NAMA BARANG"_qs, F::Name, 204, false},
            {u"STOK"_qs, F::Stock, 55, false},
            {u"JML"_qs, F::Quantity, 56, true},
            {u"SATUAN"_qs, F::Unit, 64, false},
            {u"HARGA"_qs, F::UnitPrice, 64, true},
            {u"TOTAL RP"_qs, F::Total, 78, false},
            {u"HPP LAMA"_qs, F::OldCost, 81, false},
            {u"HPP BARU"_qs, F::NewCost, 79, true},
            {u"KETERANGAN"_qs, F::Note, 157, true},
        };
}

void PurchaseLinesModel::setLines(QList<PurchaseLine> lines)
{
    // Each line is recalculated inside the reset, so views only see derived values that match the
    // current terms.
    beginResetModel();
    m_lines = std::move(lines);
    for (PurchaseLine &line : m_lines)
        recalcLine(line, m_percent, m_manualCost);
    endResetModel();
    Q_EMIT linesChanged();
}

void PurchaseLinesModel::append(const PurchaseLine &line)
{
    beginInsertRows({}, int(m_lines.size()), int(m_lines.size()));
    m_lines.append(line);
    endInsertRows();
    // Recalculated after the row is inserted, so `dataChanged` covers the new row.
    recalc(int(m_lines.size()) - 1);
}

void PurchaseLinesModel::replace(int row, const PurchaseLine &line)
{
    // `row` must be a valid row; the model is not reset, and `recalc` signals the row's change.
    m_lines[row] = line;
    recalc(row);
}

void PurchaseLinesModel::removeLine(int row)
{
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    Q_EMIT linesChanged();
}

void PurchaseLinesModel::setTerms(const Percentages &percent, bool manualCost)
{
    m_percent = percent;
    m_manualCost = manualCost;
    // `m_lines` is passed by value, so `setLines` gets a copy and recalculates every line under
    // the new terms.
    setLines(m_lines);
}

int PurchaseLinesModel::columnOf(Field field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field == field)
            return c;
    // -1 when the field is not in this grid's layout, e.g. Price1 in the Plain grid.
    return -1;
}

void PurchaseLinesModel::applyTo(QTableView *view) const
{
    // Widths are set by position, so the view must show this model's columns in this order.
    for (int c = 0; c < m_columns.size(); ++c)
        view->setColumnWidth(c, m_columns[c].width);
}

int PurchaseLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int PurchaseLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int PurchaseLinesModel::shownDecimals(Field field) const
{
    switch (field) {
    case F::Quantity:
    case F::Cost:
        return 2;
    case F::OldCost:
    case F::NewCost:
        // Old and new cost show 2 decimals in the Units grid and none in the Plain grid.
        return m_grid == LineGrid::Plain ? 0 : 2;
    default:
        return 0;
    }
}

std::optional<Money> PurchaseLinesModel::number(const PurchaseLine &l, Field field)
{
    switch (field) {
    case F::Quantity:
        return l.jumlah;
    case F::Total:
        return l.total;
    case F::Cost:
        return l.hargabeli;
    case F::OldCost:
        return l.hpplama;
    case F::NewCost:
        return l.hppbaru;
    case F::Price1:
    case F::Price2:
    case F::Price3:
    case F::Price4:
    case F::Price5:
        // The five selling prices map to hargajual by their distance from Price1, e.g. Price3 to
        // index 2.
        return l.hargajual[int(field) - int(F::Price1)];
    case F::UnitPrice:
        return l.price;
    default:
        return std::nullopt;
    }
}

QString PurchaseLinesModel::text(const PurchaseLine &l, int row, Field field) const
{
    // Numeric fields are shown with the decimals of their cell; the rest are handled below.
    if (const std::optional<Money> value = number(l, field))
        return value->toDisplay(shownDecimals(field));
    switch (field) {
    case F::No:
        return QString::number(row + 1);
    case F::Code:
        return l.kodebrg;
    case F::Name:
        return l.namabrg;
    case F::Unit:
        return l.satuan;
    case F::Stock:
        // Stock and contents use `plainNumberText`, not the cell's fixed decimals.
        return plainNumberText(l.stoklama);
    case F::Contents:
        return plainNumberText(l.kali);
    case F::BaseUnit:
        return l.baseUnit;
    case F::Note:
        return l.keterangan;
    default:
        return {};
    }
}

QVariant PurchaseLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Field field = m_columns[index.column()].field;
    const PurchaseLine &line = m_lines[index.row()];
    // The editor offers every decimal the value holds: a cell left as offered keeps it.
    if (role == Qt::EditRole)
        if (const std::optional<Money> value = number(line, field))
            return exactText(*value, shownDecimals(field));
    // Non-numeric fields give the same text for display and for editing.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(line, index.row(), field);
    // Every column but the five text columns is right-aligned, the row number included.
    if (role == Qt::TextAlignmentRole && field != F::Code && field != F::Name && field != F::Unit
        && field != F::BaseUnit && field != F::Note)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PurchaseLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers have titles; the BaseUnit column's title is empty.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].title;
    return {};
}

Qt::ItemFlags PurchaseLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const Column &c = m_columns[index.column()];
    // The typed new cost counts only under "Manual HPP Baru".
    if (c.editable && (c.field != F::NewCost || m_manualCost))
        f |= Qt::ItemIsEditable;
    return f;
}

bool PurchaseLinesModel::store(PurchaseLine &line, const Column &column, const QString &typed)
{
    const Field field = column.field;
    if (field == F::Note) {
        // The note is cut to the length of its tbeli_d column.
        line.keterangan = typed.left(columnLength(u"tbeli_d", u"keterangan"));
        return true;
    }
    // A number with more decimals than its cell shows would be kept other than shown.
    NumberRules rules;
    rules.decimals = shownDecimals(field);
    const NumberReading reading =
        typedNumber(typed.isEmpty() && field == F::Quantity ? u"1"_qs : typed, rules);
    // Too many decimals gets its own message naming the column and the limit; any other failure
    // gets the general message below.
    if (reading.problem == NumberProblem::Decimals) {
        dialogs().warning(numberRefusal(reading.problem, column.title, rules));
        return false;
    }
    const std::optional<Money> number = reading.value;
    if (!number) {
        dialogs().warning(QStringLiteral("'%1' bukan angka!").arg(typed));
        return false;
    }
    switch (field) {
    case F::Quantity:
        // Zero is refused; a negative quantity is accepted, since `typedNumber` always allows a
        // sign.
        if (number->isZero()) {
            dialogs().warning(QStringLiteral("Jumlah tidak boleh 0!"));
            return false;
        }
        line.jumlah = *number;
        break;
    case F::Total:
        line.total = *number;
        break;
    case F::UnitPrice:
        line.price = *number;
        break;
    case F::NewCost:
        line.hppbaru = *number;
        break;
    default:
        // Only the five selling prices reach this branch: every other editable field is handled
        // above.
        line.hargajual[int(field) - int(F::Price1)] = *number;
        break;
    }
    return true;
}

bool PurchaseLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Cells that cannot be edited are refused here, including the new cost without "Manual HPP
    // Baru".
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString typed = value.toString().trimmed();
    // Left as offered: nothing changes, decimals the cell does not show included.
    if (typed == data(index, Qt::EditRole).toString())
        return true;
    const Field field = m_columns[index.column()].field;
    // The edit works on a copy, so a refused value leaves the stored line as it was.
    PurchaseLine line = m_lines[index.row()];
    if (!store(line, m_columns[index.column()], typed))
        return false;
    // A quantity whose sign turns is taken: its total may follow in the next cell, and the
    // save refuses the line until it does.
    const std::optional<CostCell> cell = field == F::Total ? std::optional(CostCell::TotalNett)
                                         : field == F::UnitPrice ? std::optional(CostCell::Price)
                                         : field == F::NewCost   ? std::optional(CostCell::NewCost)
                                                                 : std::nullopt;
    // Only total, unit price and new cost are checked for a negative cost.
    if (cell)
        if (const auto refusal = negativeCostRefusal(line, *cell)) {
            dialogs().warning(*refusal);
            return false;
        }
    m_lines[index.row()] = line;
    recalc(index.row());
    return true;
}

void PurchaseLinesModel::recalc(int row)
{
    recalcLine(m_lines[row], m_percent, m_manualCost);
    // The whole row is signalled, because recalculating can change derived cells such as the cost.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    Q_EMIT linesChanged();
}
