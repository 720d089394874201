/*
 * Builds the ribbon from the button table. Each entry becomes a tool button in its tab's page,
 * inside its group's frame, and pages and groups are created on first use. Clicks are re-emitted
 * as clicked with the button's name. Two named side panels follow the groups; their double clicks,
 * caught by the event filter, become logPanelDoubleClicked.
 */
#include "Ribbon.h"

#include "RibbonButtons.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QHBoxLayout *rowOf(QWidget *w)
{
    // The cast holds only for widgets made by page(), which always gives them a QHBoxLayout.
    return static_cast<QHBoxLayout *>(w->layout());
}

} // namespace

Ribbon::Ribbon(QTabWidget *tabs, QLabel *databaseLabel) : QObject(tabs), m_tabs(tabs)
{
    for (const RibbonButton &b : ribbonButtons()) {
        auto *button = new QToolButton;
        button->setObjectName(b.name);
        button->setText(b.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The button is at least 72 pixels wide, or wider when its caption needs it.
        button->setMinimumWidth(std::max(72, button->sizeHint().width()));
        // Two buttons high, so that the widest tab fits a 1366 pixel screen with whole
        // captions.
        QGridLayout *grid = buttonGrid(page(b.tab), b.group);
        const int placed = grid->count();
        // Buttons fill a group column by column, two rows high. The 0th goes to (0,0), the 1st to
        // (1,0), the 2nd to (0,1) and the 5th to (1,2).
        grid->addWidget(button, placed % 2, placed / 2);
        connect(button, &QToolButton::clicked, this,
                [this, name = b.name] { Q_EMIT clicked(name); });
        m_buttons.insert(b.name, button);
    }
    // The side panels are added after every button, so they sit to the right of all groups. The
    // Transaksi panel stays empty and serves only for the double click.
    sidePanel(page(QStringLiteral("&File")), "BGRAPanel9")->layout()->addWidget(databaseLabel);
    sidePanel(page(QStringLiteral("T&ransaksi")), "BGRAPanel25");
    // The stretch is added last so it stays after every group and panel, keeping them packed to
    // the left.
    for (QWidget *p : std::as_const(m_pages))
        rowOf(p)->addStretch(1);
}

QWidget *Ribbon::page(const QString &tabCaption)
{
    QWidget *p = m_pages.value(tabCaption);
    if (!p) {
        p = new QWidget;
        auto *row = new QHBoxLayout(p);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(2);
        auto *scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        // The page scrolls only sideways; its height comes from its tallest group.
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidget(p);
        m_tabs->addTab(scroller, tabCaption);
        m_pages.insert(tabCaption, p);
    }
    return p;
}

QGridLayout *Ribbon::buttonGrid(QWidget *page, const QString &groupName)
{
    // The reference into the nested hash makes a null entry on a group's first lookup, and that
    // entry is filled below.
    QGridLayout *&buttons = m_groups[page][groupName];
    if (buttons)
        return buttons;
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 0);
    buttons = new QGridLayout;
    buttons->setSpacing(2);
    column->addLayout(buttons);
    auto *strip = new QLabel(groupName);
    strip->setAlignment(Qt::AlignCenter);
    column->addWidget(strip);
    rowOf(page)->addWidget(panel);
    return buttons;
}

QFrame *Ribbon::sidePanel(QWidget *page, const char *objectName)
{
    auto *panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(objectName));
    panel->setFrameShape(QFrame::StyledPanel);
    new QVBoxLayout(panel);
    panel->installEventFilter(this);
    rowOf(page)->addWidget(panel);
    return panel;
}

bool Ribbon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT logPanelDoubleClicked();
        // The filter is installed only on side panels, and accepting the double click keeps it
        // from going on to the panel.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
