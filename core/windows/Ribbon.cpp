#include "Ribbon.h"

#include "RibbonButtons.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QHBoxLayout *rowOf(QWidget *w)
{
    return static_cast<QHBoxLayout *>(w->layout());
}

} // namespace

Ribbon::Ribbon(QTabWidget *tabs, QLabel *databaseLabel) : QObject(tabs), m_tabs(tabs)
{
    for (const RibbonButton &b : ribbonButtons()) {
        auto *button = new QToolButton;
        button->setObjectName(b.name);
        button->setText(b.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Keep whole captions: a crowded tab scrolls instead of squeezing its buttons.
        button->setMinimumSize(std::max(72, button->sizeHint().width()), 48);
        buttonRow(page(b.tab), b.group)->addWidget(button);
        connect(button, &QToolButton::clicked, this,
                [this, name = b.name] { Q_EMIT clicked(name); });
        m_buttons.insert(b.name, button);
    }
    sidePanel(page(QStringLiteral("&File")), "BGRAPanel9")->layout()->addWidget(databaseLabel);
    sidePanel(page(QStringLiteral("T&ransaksi")), "BGRAPanel25");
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
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidget(p);
        m_tabs->addTab(scroller, tabCaption);
        m_pages.insert(tabCaption, p);
    }
    return p;
}

QHBoxLayout *Ribbon::buttonRow(QWidget *page, const QString &groupName)
{
    QHBoxLayout *&buttons = m_groups[page][groupName];
    if (buttons)
        return buttons;
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 0);
    buttons = new QHBoxLayout;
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
        return true;
    }
    return QObject::eventFilter(watched, event);
}
