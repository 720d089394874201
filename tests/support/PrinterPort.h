#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// Stands in for a network receipt printer: takes the jobs CUPS sends to its port.
class PrinterPort {
public:
    explicit PrinterPort(quint16 port) { m_server.listen(QHostAddress::LocalHost, port); }
    bool listening() const { return m_server.isListening(); }

    // The bytes of the next job, or nothing when no job comes within waitMs.
    QByteArray nextJob(int waitMs = 20000)
    {
        if (!m_server.waitForNewConnection(waitMs))
            return {};
        std::unique_ptr<QTcpSocket> job(m_server.nextPendingConnection());
        QByteArray bytes;
        while (job->state() == QAbstractSocket::ConnectedState && job->waitForReadyRead(waitMs))
            bytes += job->readAll();
        return bytes + job->readAll();
    }

private:
    QTcpServer m_server;
};
