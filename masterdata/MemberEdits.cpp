/*
 * Small helpers for the member edit windows: the price group names, a digits-only validator, memo
 * lines, and EnterOrder. EnterOrder is an event filter that moves Enter through a fixed list of
 * widgets and runs a callback after the last one.
 */
#include "MemberEdits.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace {

QWidget *ownerOf(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // An editable combo's keys reach its inner line edit, so that edit is mapped back to the combo
    // to find the combo's place in the order.
    if (auto *combo = qobject_cast<QComboBox *>(widget ? widget->parentWidget() : nullptr);
        combo && combo->lineEdit() == widget)
        return combo;
    return widget;
}

void focusAndSelect(QWidget *widget)
{
    // The focus moves with the Tab reason, as if the user had pressed Tab. A line edit, or an
    // editable combo's edit, then gets its text selected.
    widget->setFocus(Qt::TabFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->isEditable())
        combo->lineEdit()->selectAll();
}

} // namespace

QStringList priceGroups()
{
    return {QStringLiteral("Harga 1"), QStringLiteral("Harga 2"), QStringLiteral("Harga 3"),
            QStringLiteral("Harga 4"), QStringLiteral("Harga 5")};
}

void acceptDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // An empty memo yields no lines rather than one empty line; otherwise the text splits at each
    // newline.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

EnterOrder::EnterOrder(QList<QWidget *> order, std::function<void()> onLast, QObject *parent)
    : QObject(parent), m_order(std::move(order)), m_onLast(std::move(onLast))
{
    for (QWidget *widget : m_order) {
        // Memos get no filter, so Enter still inserts a line break there.
        if (qobject_cast<QPlainTextEdit *>(widget))
            continue;
        widget->installEventFilter(this);
        // The combo's own line edit also gets the filter, because that edit, not the combo,
        // receives the key presses.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->isEditable())
            combo->lineEdit()->installEventFilter(this);
    }
}

bool EnterOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // A widget that is not in the order gets index -1, and its key is let through.
    const qsizetype position = m_order.indexOf(ownerOf(watched));
    if (position < 0)
        return false;
    if (position + 1 < m_order.size())
        focusAndSelect(m_order[position + 1]);
    else
        m_onLast();
    // Returning true consumes the Enter, so the watched widget does not handle it as well.
    return true;
}
