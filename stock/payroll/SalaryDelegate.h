#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

// The payroll grid's salary editor: tells the window what is being typed, so the total
// follows every key, and Enter takes the salary and goes on to the next line.
class SalaryDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

    // The line being typed in; -1 when no salary is open.
    int typingRow() const { return m_editor ? m_row : -1; }
    // The amount typed so far.
    QString typedText() const { return m_editor ? m_editor->text() : QString(); }
    // Writes what is typed into the line and closes the editor.
    void take();
    // The view closed the editor: it is no longer there to take from.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

Q_SIGNALS:
    void typing();
    void entered(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    mutable QPointer<QLineEdit> m_editor;
    mutable int m_row = -1;
};
