#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

// A page on 127.0.0.1 for the web window: "/" sets a session cookie and shows an image,
// "/gambar.png" is served only to that session, anything else is not found.
class PageServer final : public QObject {
    Q_OBJECT
public:
    PageServer();

    QUrl url(const QString &path = QStringLiteral("/")) const;
    // The image's bytes as served.
    const QByteArray &image() const { return m_image; }

private:
    void answer(class QTcpSocket *socket);

    QTcpServer m_server;
    QByteArray m_image;
};
