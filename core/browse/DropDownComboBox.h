#pragma once

#include <QComboBox>

// A combo box whose list is filled from the table each time it opens.
class DropDownComboBox final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        Q_EMIT aboutToShowPopup();
        QComboBox::showPopup();
    }

    // Adds the values not yet listed, keeping the typed text.
    void addMissing(const QStringList &values);

Q_SIGNALS:
    void aboutToShowPopup();
};
