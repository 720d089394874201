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
    // Filling the list must not choose for the user: nothing chosen stays nothing, and a
    // typed text stays as typed.
    const int index = findText(chosen);
    setCurrentIndex(index);
    if (index < 0 && isEditable())
        setEditText(chosen);
}

void RefreshingComboBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}
