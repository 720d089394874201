/*
 * Builds one horizontal row of widgets, each after a caption label unless its caption is empty,
 * then a stretch.
 */
#include "LabaRugiLayout.h"

#include <QHBoxLayout>
#include <QLabel>

QHBoxLayout *captionedRow(std::initializer_list<std::pair<QString, QWidget *>> fields)
{
    auto *row = new QHBoxLayout;
    for (const auto &[caption, widget] : fields) {
        if (!caption.isEmpty())
            row->addWidget(new QLabel(caption));
        row->addWidget(widget);
    }
    row->addStretch();
    return row;
}
