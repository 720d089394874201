/*
 * Covers the chat tab's send button when no session is logged in. Also checks that bytes given to
 * the TCP client's Send reach a local server even when the client is destroyed right after.
 */
#include "BusyMachine.h"
#include "MainState.h"
#include "tcpclient.h"
#include "ujabber.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ChatTab, SendLogsOnlyWhatWasSent)
{
    MainState state;
    TFJabber tab;
    tab.Edit4->setText(u"toko2@localhost"_qs);
    tab.edit5->setText(u"halo"_qs);
    // Nothing is logged in, so the log must hold only the refusal, not a Send To line for a
    // message that never left.
    tab.Button6Click();
    const QString log = tab.Memo1->toPlainText();
    EXPECT_FALSE(log.contains(u"Send To"_qs));
    EXPECT_TRUE(log.contains(u"] Pesan tidak terkirim: belum login"_qs)) << log.toStdString();
}

TEST(ChatTransport, WhatWasSentLastReachesThePeerWhenTheClientGoesAway)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto client = std::make_unique<TTCPClient>();
    client->Host = u"127.0.0.1"_qs;
    client->Port = server.serverPort();
    bool connected = false;
    QObject::connect(client.get(), &TTCPClient::OnConnected, [&connected] { connected = true; });
    client->Connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected && server.hasPendingConnections(); },
                                BusyMachineMs));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    // As on exit: the final presence and the stream's end, then the client is gone at once.
    client->Send("<presence type=\"unavailable\"/></stream:stream>");
    client.reset();
    QByteArray received;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The bytes may come in several reads, so they are gathered until the stream's end
            // arrives.
            received += peer->readAll();
            return received.endsWith("</stream:stream>");
        },
        BusyMachineMs));
    EXPECT_EQ(received, QByteArray("<presence type=\"unavailable\"/></stream:stream>"));
}

} // namespace
