/*
 * Presents a SettlementList as a Qt table: a tick column, the sale number and date, nine figure
 * columns, the amount to pay, and edit, due, user and host columns. The model holds no rows of its
 * own and reads everything through m_list. Each change to ticks or amounts emits amountsChanged so
 * the totals can be redrawn. Sorting reorders the list itself inside a model reset.
 */
#include "SettlementModel.h"

#include "NumberText.h"

#include <QLocale>

#include <array>
#include <variant>

namespace {

// The title order fixes the column numbers: 0 is the tick column and 3 to 11 are the figures from
// figuresOf.
const QStringList Titles = {
    QString(),
    QStringLiteral("Nomor Jual"),
    QStringLiteral("Tgl Jual"),
    QStringLiteral("Nilai Jual"),
    QStringLiteral("Ongkir"),
    QStringLiteral("Nilai Donasi"),
    QStringLiteral("Denda"),
    QStringLiteral("Diskon"),
    QStringLiteral("Total Nilai"),
    QStringLiteral("Bayar Tunai"),
    QStringLiteral("Bayar Saldo"),
    QStringLiteral("Sisa"),
    QStringLiteral("Nilai Bayar"),
    QStringLiteral("Tgl Edit"),
    QStringLiteral("Jatuh Tempo"),
    QStringLiteral("User ID"),
    QStringLiteral("Host"),
};

// The amount columns 3 to 11 of a sale.
std::array<Money, 9> figuresOf(const OpenSale &s)
{
    // The order must follow the titles from Nilai Jual to Sisa.
    return {s.saleValue, s.shipping, s.donation,  s.fine, s.discount,
            s.total,     s.paidCash, s.paidSaldo, s.owed};
}

QString dateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

SettlementModel::SettlementModel(SettlementList &list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

void SettlementModel::reset()
{
    // Reordering happens inside the reset so views drop row indexes that would otherwise point at
    // other sales.
    beginResetModel();
    applyOrder();
    endResetModel();
    Q_EMIT amountsChanged();
}

void SettlementModel::tickAll(bool ticked)
{
    m_list.tickAll(ticked);
    // With no rows, index(0, 0) would be invalid, so no dataChanged is sent.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT amountsChanged();
}

void SettlementModel::sort(int column, Qt::SortOrder order)
{
    // The tick column has no sort key, so a click on it leaves the order unchanged.
    if (column == TickColumn)
        return;
    m_sortColumn = column;
    m_order = order;
    reset();
}

void SettlementModel::applyOrder()
{
    const int column = m_sortColumn;
    // The amount to pay lives in the list, not in the sale.
    using SortKey = std::variant<qint64, QDate, QDateTime, QString, Money>;
    // For a given column every sale yields the same variant alternative, so the variant comparison
    // only ever compares like types.
    const auto key = [this, column](const OpenSale &s) -> SortKey {
        switch (column) {
        case 1:
            return s.number;
        case 2:
            return s.saleDate;
        case SettlementModel::EditedColumn:
            return s.editedAt;
        case SettlementModel::DueColumn:
            return s.dueDate;
        case SettlementModel::UserColumn:
            return s.userId;
        case SettlementModel::HostColumn:
            return s.host;
        case AmountColumn:
            // Sorts by the amount paid now, which is 0 for unticked sales.
            return m_list.amountOf(s.number);
        default:
            // Columns 3 to 11 index figuresOf; e.g. column 8 gives index 5, the total.
            return figuresOf(s)[column - 3];
        }
    };
    const bool ascending = m_order == Qt::AscendingOrder;
    m_list.sortBy([&](const OpenSale &a, const OpenSale &b) {
        // Descending order swaps the operands rather than negating the result, which keeps the
        // strict ordering stable_sort needs.
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
}

int SettlementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.sales().size());
}

int SettlementModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Titles.size());
}

QVariant SettlementModel::data(const QModelIndex &index, int role) const
{
    const OpenSale &s = m_list.sales().at(index.row());
    if (role == Qt::CheckStateRole && index.column() == TickColumn)
        return m_list.isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    // Right alignment covers the figure columns through the amount to pay.
    if (role == Qt::TextAlignmentRole && index.column() >= 3 && index.column() <= AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::EditRole && index.column() == AmountColumn)
        return plainNumberText(m_list.amount(index.row()));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case TickColumn:
        return {};
    case 1:
        return s.number;
    case 2:
        return dateText(s.saleDate);
    case EditedColumn:
        return s.editedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case DueColumn:
        return dateText(s.dueDate);
    case UserColumn:
        return s.userId;
    case HostColumn:
        return s.host;
    case AmountColumn:
        return m_list.amount(index.row()).toDisplay();
    default:
        return figuresOf(s)[index.column() - 3].toDisplay();
    }
}

bool SettlementModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.column() == TickColumn && role == Qt::CheckStateRole) {
        m_list.setTicked(index.row(), value.toInt() == Qt::Checked);
    } else if (index.column() == AmountColumn && role == Qt::EditRole) {
        const QString text = value.toString().trimmed();
        NumberRules rules;
        // A typed amount has no decimals the cell does not show; the exact amount its editor
        // offered may come back unchanged.
        if (text != data(index, Qt::EditRole).toString())
            rules.decimals = 0;
        const NumberReading typed = readNumber(text, rules);
        // A reading that has no value is refused as well, with numberRefusal's message for the
        // problem found.
        if (typed.problem != NumberProblem::None || !typed.value) {
            Q_EMIT refused(numberRefusal(typed.problem, QStringLiteral("Nilai Bayar"), rules));
            return false;
        }
        // setAmount may lower the amount to what is owed, so the cell can show a different figure
        // than the one typed.
        if (!m_list.setAmount(index.row(), *typed.value)) {
            Q_EMIT refused(QStringLiteral("Nilai bayar tidak boleh negatif!"));
            return false;
        }
    } else {
        return false;
    }
    // The whole row is redrawn because the stored amount can differ from the text entered.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    Q_EMIT amountsChanged();
    return true;
}

Qt::ItemFlags SettlementModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == TickColumn)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == AmountColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SettlementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
