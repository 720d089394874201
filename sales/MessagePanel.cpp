/*
 * Hosts the messaging window and creates it lazily. One factory is shared by every panel through a
 * function-local static. The first double click calls the factory and adds the widget to the
 * panel's zero-margin layout. While no factory is registered, double clicks do nothing.
 */
#include "MessagePanel.h"

#include <QVBoxLayout>

namespace {

MessagePanel::Factory &factory()
{
    static MessagePanel::Factory create;
    return create;
}

} // namespace

MessagePanel::MessagePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel4"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void MessagePanel::setWindowFactory(Factory create)
{
    factory() = std::move(create);
}

void MessagePanel::Panel4DblClick()
{
    // m_window is a QPointer, so once the window is deleted it reads as null and the next double
    // click builds a new one.
    if (!m_window && factory()) {
        m_window = factory()(this);
        layout()->addWidget(m_window);
    }
    if (m_window)
        m_window->show();
}

void MessagePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QFrame::mouseDoubleClickEvent(event);
    Panel4DblClick();
}
