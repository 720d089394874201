/*
 * Builds a row with no margins that holds the given edit and a button that asks the dialog service
 * for a folder.
 */
#include "FolderField.h"

#include "DialogService.h"
#include "NamedWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

QWidget *folderField(QLineEdit *edit, const QString &caption)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    QPushButton *choose = named(new QPushButton(QStringLiteral("...")),
                                edit->objectName() + QStringLiteral("Button"));
    // Not auto-default, so Enter in a dialog's edit does not press it.
    choose->setAutoDefault(false);
    choose->setToolTip(caption);
    layout->addWidget(choose);
    // The edit is the connection's context, so the handler goes with the edit.
    QObject::connect(choose, &QPushButton::clicked, edit, [edit, caption] {
        const QString folder = dialogs().existingDirectory(caption, edit->text());
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    return row;
}
