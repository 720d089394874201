#pragma once

#include "BusyMachine.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

// Stands in for a network receipt printer: takes the jobs CUPS sends to its port. The port
// and its queue are shared by every test program, so a case that listens must hold the
// printers' lock (SHARED_PRINTERS in the test's CMake file); the full test run checks it.
class PrinterPort {
public:
    explicit PrinterPort(quint16 port)
    {
        if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_CUPS")
            && !qEnvironmentVariableIsSet("VERDAN_TEST_PRINTERS_LOCKED"))
            ADD_FAILURE() << "this case uses the shared test printers: name it in SHARED_PRINTERS";
        m_server.listen(QHostAddress::LocalHost, port);
    }
    bool listening() const { return m_server.isListening(); }

    // The bytes of the next job, or nothing when no job comes within waitMs: by default as
    // long as a busy machine takes, as CUPS on one takes seconds to pass a job on.
    QByteArray nextJob(int waitMs = BusyMachineMs)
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
