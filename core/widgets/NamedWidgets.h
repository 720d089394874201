#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QString>

// New widgets with the object names that handlers and tests find them by.

template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename W> W *named(W *widget, const char *name)
{
    return named(widget, QString::fromLatin1(name));
}

inline QCheckBox *checkBox(const char *name, const QString &caption)
{
    return named(new QCheckBox(caption), name);
}

inline QPushButton *button(const char *name, const QString &caption)
{
    return named(new QPushButton(caption), name);
}

// A button of a dialog that Enter in an edit does not press.
inline QPushButton *plainButton(const char *name, const QString &caption, QWidget *parent)
{
    QPushButton *result = named(new QPushButton(caption, parent), name);
    result->setAutoDefault(false);
    return result;
}
