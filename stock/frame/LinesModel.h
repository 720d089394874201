#pragma once

#include "DialogService.h"
#include "Money.h"
#include "NumberText.h"
#include "Schema.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Thrown by a cell's setter for text it does not take: the message says why, and the cell
// keeps its value.
struct CellRefused {
    QString message;
};

// A number typed into a cell, in the locale's form or else the plain one ("1.5" on any
// desktop), read by the rules but for their form.
inline NumberReading readCellNumber(const QString &text, NumberRules rules)
{
    rules.form = NumberForm::Typed;
    const NumberReading typed = readNumber(text, rules);
    if (typed.problem != NumberProblem::NotANumber)
        return typed;
    rules.form = NumberForm::Plain;
    return readNumber(text, rules);
}

// One column of an entry window's lines grid. A column with a setter is editable; the
// setter takes the typed text and leaves the line as it should read afterwards, or throws
// CellRefused. An amount
// shown rounded offers its exact value to the editor, so leaving a cell unchanged changes
// nothing.
template <typename Line> struct LineColumn {
    using Show = std::function<QString(const Line &)>;
    using Set = std::function<void(Line &, const QString &)>;
    using Value = std::function<Money(const Line &)>;

    LineColumn(QString title, Show show, bool numeric = false)
        : title(std::move(title)), show(std::move(show)), numeric(numeric)
    {
    }
    LineColumn(QString title, Show show, bool numeric, Set set, Show edit = {})
        : title(std::move(title)), show(std::move(show)), set(std::move(set)),
          edit(std::move(edit)), numeric(numeric)
    {
    }
    // An editable number shown with `decimals`: a number typed with more is refused before
    // the setter sees it, since the cell would show a value other than the one kept.
    static LineColumn number(QString title, int decimals, Value value, Set set)
    {
        LineColumn column(
            std::move(title),
            [value, decimals](const Line &l) { return value(l).toDisplay(decimals); }, true,
            std::move(set),
            [value, decimals](const Line &l) { return exactText(value(l), decimals); });
        column.decimals = decimals;
        return column;
    }

    QString title;
    Show show;
    Set set;
    Show edit;
    bool numeric;
    std::optional<int> decimals; // of a number column
};

// Throws CellRefused when a number typed into a column showing `decimals` carries more,
// unless it is the text the editor offered, handed back unchanged.
inline void refuseHiddenDecimals(const QString &typed, const QString &offered,
                                 const QString &caption, int decimals)
{
    const QString trimmed = typed.trimmed();
    if (trimmed == offered)
        return;
    const NumberRules rules{NumberForm::Typed, true, false, decimals};
    const NumberReading reading = readCellNumber(trimmed, rules);
    if (reading.problem == NumberProblem::Decimals)
        throw CellRefused{numberRefusal(reading.problem, caption, rules)};
}

// The lines of a stock document as its grid shows them, held by value; the first column,
// "No.", numbers the rows.
template <typename Line> class LinesModel final : public QAbstractTableModel {
public:
    explicit LinesModel(QList<LineColumn<Line>> columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    const QList<Line> &lines() const { return m_lines; }
    Line &line(int row) { return m_lines[row]; }
    int find(const std::function<bool(const Line &)> &match) const
    {
        for (int row = 0; row < m_lines.size(); ++row) {
            if (match(m_lines.at(row)))
                return row;
        }
        return -1;
    }
    void append(const Line &line)
    {
        beginInsertRows({}, int(m_lines.size()), int(m_lines.size()));
        m_lines.append(line);
        endInsertRows();
    }
    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        m_lines.removeAt(row);
        endRemoveRows();
    }
    void changed(int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); }
    void reset(QList<Line> lines = {})
    {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }
    // The view column of a title, or -1.
    int columnOf(const QString &title) const
    {
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_columns.at(c).title == title)
                return c + 1;
        }
        return -1;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size()) + 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size())
            return {};
        if (index.column() == 0)
            return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
        const LineColumn<Line> &column = m_columns.at(index.column() - 1);
        if (role == Qt::EditRole && column.edit)
            return column.edit(m_lines.at(index.row()));
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return column.show(m_lines.at(index.row()));
        if (role == Qt::TextAlignmentRole && column.numeric)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() == 0)
            return false;
        const LineColumn<Line> &column = m_columns.at(index.column() - 1);
        if (!column.set)
            return false;
        try {
            if (column.decimals)
                refuseHiddenDecimals(value.toString(), data(index, Qt::EditRole).toString(),
                                     column.title, *column.decimals);
            column.set(m_lines[index.row()], value.toString());
        } catch (const CellRefused &refused) {
            dialogs().warning(refused.message);
            return false;
        }
        changed(index.row());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = QAbstractTableModel::flags(index);
        if (index.column() > 0 && m_columns.at(index.column() - 1).set)
            result |= Qt::ItemIsEditable;
        return result;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? QStringLiteral("No.") : m_columns.at(section - 1).title;
    }

private:
    QList<LineColumn<Line>> m_columns;
    QList<Line> m_lines;
};

// How much a stock document's number may be: every quantity and price at least 0, and a
// quantity that moves stock above 0.
enum class AtLeast { Zero, AboveZero };

// A number typed into a cell, in the locale's form or the plain one; empty text gives
// `empty`. Text that does not read, or a number below the floor, throws CellRefused with
// the field's message.
inline Money cellNumber(const QString &text, const QString &caption, Money empty,
                        AtLeast floor = AtLeast::Zero)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return empty;
    const NumberReading reading = readCellNumber(trimmed, {NumberForm::Typed, true});
    if (!reading.value)
        throw CellRefused{numberRefusal(reading.problem, caption)};
    if (reading.value->isNegative())
        throw CellRefused{numberRefusal(NumberProblem::Negative, caption)};
    if (floor == AtLeast::AboveZero && reading.value->isZero())
        throw CellRefused{caption + QStringLiteral(" harus lebih dari 0!")};
    return *reading.value;
}

// A text typed into a cell, cut to the length of the column it is saved in.
inline QString cellText(const QString &text, QStringView table, QStringView column)
{
    const int length = columnLength(table, column);
    return length > 0 ? text.left(length) : text;
}

// A typed quantity or amount: the locale's form or the plain one; empty or unreadable
// text gives the fallback.
inline Money typedMoney(const QString &text, Money fallback)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    return readCellNumber(trimmed, {NumberForm::Typed, true}).value.value_or(fallback);
}
