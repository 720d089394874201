#include "SalaryDelegate.h"

#include <QKeyEvent>

QWidget *SalaryDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    auto *editor =
        qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!editor)
        return nullptr;
    editor->setObjectName(QStringLiteral("eGaji"));
    m_editor = editor;
    m_row = index.row();
    // Qt makes editors in a const call; the editor's signals still change this delegate.
    auto *self = const_cast<SalaryDelegate *>(this);
    connect(editor, &QLineEdit::textChanged, self, [self] { Q_EMIT self->typing(); });
    connect(editor, &QObject::destroyed, self, [self] {
        self->m_row = -1;
        Q_EMIT self->typing();
    });
    return editor;
}

void SalaryDelegate::take()
{
    if (QLineEdit *editor = m_editor) {
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor);
    }
}

void SalaryDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Forgotten at once, not when deleted later: a take() in between would hand the view an
    // editor it no longer knows, and the text typed in it would be lost.
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool SalaryDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == m_editor) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = m_row;
            take();
            Q_EMIT entered(row);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
