#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

// A combo box that lists its items afresh each time it drops down. The item chosen
// before stays chosen while the new list still holds it; otherwise nothing is chosen, or
// an editable box keeps its text.
class RefreshingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit RefreshingComboBox(std::function<QStringList()> items, QWidget *parent = nullptr);

    void refresh();
    void showPopup() override;

private:
    std::function<QStringList()> m_items;
};
