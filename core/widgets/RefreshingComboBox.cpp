#include "RefreshingComboBox.h"

RefreshingComboBox::RefreshingComboBox(std::function<QStringList()> items, QWidget *parent)
    : QComboBox(parent), m_items(std::move(items))
{
}

void RefreshingComboBox::refresh()
{
    const QString chosen = currentText();
    clear();
    addItems(m_items());
    const int index = findText(chosen);
    if (index >= 0)
        setCurrentIndex(index);
}

void RefreshingComboBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}
