#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

// The sales window's host of the web messaging window: a double click opens the window
// inside it, once; later double clicks bring that one back. The sales window sets its
// width. The program registers how the
// window is made, so the sales library and its tests do without the web engine.
class MessagePanel final : public QFrame {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(QWidget *panel)>;

    explicit MessagePanel(QWidget *parent = nullptr);

    static void setWindowFactory(Factory create);
    QWidget *messagingWindow() const { return m_window; }
    void Panel4DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_window;
};
