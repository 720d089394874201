/*
 * Adds only non-empty values not yet listed, then restores the text the user typed.
 */
#include "DropDownComboBox.h"

void DropDownComboBox::addMissing(const QStringList &values)
{
    const QString typed = currentText();
    for (const QString &value : values) {
        if (!value.isEmpty() && findText(value) < 0)
            addItem(value);
    }
    if (isEditable())
        setEditText(typed);
}
