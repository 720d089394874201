#pragma once

#include <QHash>
#include <QObject>

class QFrame;
class QGridLayout;
class QLabel;
class QTabWidget;
class QToolButton;

// The ribbon of the main window: a tab per ribbon tab, on each the groups of buttons,
// built from the ribbon's button table.
class Ribbon : public QObject {
    Q_OBJECT
public:
    // Adds the tabs to the page control; databaseLabel goes into the File tab.
    Ribbon(QTabWidget *tabs, QLabel *databaseLabel);

    QToolButton *button(const QString &name) const { return m_buttons.value(name); }

Q_SIGNALS:
    void clicked(const QString &buttonName);
    // A double click on the File tab's database panel or on the Transaksi tab's side panel.
    void logPanelDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *page(const QString &tabCaption);
    QGridLayout *buttonGrid(QWidget *page, const QString &groupName);
    QFrame *sidePanel(QWidget *page, const char *objectName);

    QTabWidget *m_tabs;
    QHash<QString, QWidget *> m_pages;
    QHash<QWidget *, QHash<QString, QGridLayout *>> m_groups;
    QHash<QString, QToolButton *> m_buttons;
};
