/*
 * Serves a tiny HTTP site on the loopback interface for the web window tests. The constructor
 * renders a small solid PNG into memory and listens on a free port. Every accepted socket is sent
 * to answer on each readyRead. answer gathers the request until the header ends, replies by path,
 * and then closes the connection, so each connection carries one request.
 */
#include "PageServer.h"

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>

namespace {

const QByteArray Cookie = "sesi=rahasia";

// The extra text must be whole header lines ending in CRLF, because it is pasted in just before
// Connection. Content-Length is body.size(), so "tidak ada" gives 9.
QByteArray reply(const QByteArray &status, const QByteArray &type, const QByteArray &body,
                 const QByteArray &extra = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
}

} // namespace

PageServer::PageServer()
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer buffer(&m_image);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    // Listening without a port takes any free one, and url() reads it back with serverPort().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several sockets, so the loop drains every pending
        // one.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            // The socket is freed only once it disconnects, which answer starts after writing its
            // reply.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl PageServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void PageServer::answer(QTcpSocket *socket)
{
    // A request can arrive in several reads, so the bytes so far are kept on the socket until the
    // blank line that ends the headers shows up.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the second space-separated token, so "GET /gambar.png HTTP/1.1" gives
    // "/gambar.png" and a query string makes it miss.
    const QByteArray path = request.split(' ').value(1);
    if (path == "/") {
        socket->write(reply("200 OK", "text/html",
                            "<html><head><title>Halo</title></head><body style='margin:0'>"
                            "<img id='gambar' src='/gambar.png' width='80' height='60'>"
                            "<p>Pesan</p></body></html>",
                            "Set-Cookie: " + Cookie + "; Path=/\r\n"));
    } else if (path == "/gambar.png" && request.contains("Cookie: " + Cookie)) {
        // The cookie test is a substring match anywhere in the request, so only a client holding
        // the cookie set by "/" gets the image.
        socket->write(reply("200 OK", "image/png", m_image));
    } else if (path == "/gambar.png") {
        socket->write(reply("403 Forbidden", "text/plain", "bukan sesinya"));
    } else {
        socket->write(reply("404 Not Found", "text/plain", "tidak ada"));
    }
    socket->disconnectFromHost();
}
