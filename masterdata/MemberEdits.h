#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The price groups a member can have, in order.
QStringList priceGroups();
// Only the digits 0-9 reach the edit.
void acceptDigitsOnly(QLineEdit *edit);
// The lines of a note memo; none when it is empty.
QStringList memoLines(const QPlainTextEdit *memo);

// Enter in a widget of the order moves the focus to the next one, with its text selected so
// that typing replaces it; Enter in the last one runs onLast. A memo in the order takes
// Enter as a new line; the user leaves it with Tab.
class EnterOrder final : public QObject {
public:
    EnterOrder(QList<QWidget *> order, std::function<void()> onLast, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> m_order;
    std::function<void()> m_onLast;
};
