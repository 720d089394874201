#include "BackgroundPoleDisplay.h"
#include "BusyMachine.h"
#include "PoleDisplay.h"
#include "QtPrinters.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A pseudo-terminal pair made by socat: the program writes to port(), and what a
// display on the line would receive is read from the other end.
class PtyPair {
public:
    PtyPair(const QTemporaryDir &folder, const QString &name)
        : m_port(folder.filePath(name)), m_peerPath(folder.filePath(name + u"-peer"_qs))
    {
        m_socat.start(u"socat"_qs, {u"pty,raw,echo=0,link="_qs + m_port,
                                    u"pty,raw,echo=0,link="_qs + m_peerPath});
        // Bounded only so that a socat that never makes them shows as a failure.
        const QDeadlineTimer deadline(BusyMachineMs);
        while (!(QFileInfo::exists(m_port) && QFileInfo::exists(m_peerPath))
               && !deadline.hasExpired())
            QThread::msleep(20);
        m_peer.setPortName(m_peerPath);
        m_peer.open(QIODevice::ReadOnly);
    }
    ~PtyPair()
    {
        m_peer.close();
        m_socat.kill();
        m_socat.waitForFinished();
    }

    bool ready() const { return m_peer.isOpen(); }
    const QString &port() const { return m_port; }

    // Whether exactly these bytes arrive: as many as expected are waited for (socat relays
    // them when a busy machine lets it), then for the line to stay quiet a
    // moment, so that bytes beyond them show too.
    ::testing::AssertionResult receives(const QByteArray &expected)
    {
        QByteArray bytes = m_peer.readAll();
        const QDeadlineTimer deadline(BusyMachineMs);
        while (bytes.size() < expected.size()
               && m_peer.waitForReadyRead(int(deadline.remainingTime())))
            bytes += m_peer.readAll();
        while (m_peer.waitForReadyRead(300))
            bytes += m_peer.readAll();
        bytes += m_peer.readAll();
        if (bytes == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "received \"" << bytes.toStdString() << '"';
    }

private:
    QString m_port;
    QString m_peerPath;
    QProcess m_socat;
    QSerialPort m_peer;
};

class PoleDisplayOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_first = std::make_unique<PtyPair>(m_folder, u"pole1"_qs);
        m_second = std::make_unique<PtyPair>(m_folder, u"pole2"_qs);
        ASSERT_TRUE(m_first->ready() && m_second->ready()) << "socat did not make the ports";
    }

    QString missingPort() const { return m_folder.filePath(u"no-such-port"_qs); }

    static bool canOpen(const QString &portName)
    {
        QSerialPort port(portName);
        return port.open(QIODevice::WriteOnly);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<PtyPair> m_first;
    std::unique_ptr<PtyPair> m_second;
    PoleDisplay m_display;
};

TEST_F(PoleDisplayOnPty, SendsEachDistinctTextOnce)
{
    const QStringList ports = {m_first->port()};
    m_display.show(ports, u"Total 15.000"_qs);
    EXPECT_TRUE(m_first->receives("Total 15.000"));

    m_display.show(ports, u"Total 15.000"_qs);
    EXPECT_TRUE(m_first->receives({}));

    m_display.show(ports, u"Kembali 5.000"_qs);
    m_display.show(ports, u"Total 15.000"_qs);
    EXPECT_TRUE(m_first->receives("Kembali 5.000Total 15.000"));
}

TEST_F(PoleDisplayOnPty, WritesEveryPortAndKeepsTheLastOpen)
{
    m_display.show({m_first->port(), m_second->port()}, u"Selamat Datang"_qs);

    EXPECT_TRUE(m_first->receives("Selamat Datang"));
    EXPECT_TRUE(m_second->receives("Selamat Datang"));
    // The first port was closed before the second was opened, which is still held.
    EXPECT_TRUE(canOpen(m_first->port()));
    EXPECT_FALSE(canOpen(m_second->port()));
}

TEST_F(PoleDisplayOnPty, APortThatFailsIsSkippedAndTheTextCountsAsShown)
{
    m_display.show({missingPort(), m_first->port()}, u"Total 7.500"_qs);
    EXPECT_TRUE(m_first->receives("Total 7.500"));

    m_display.show({missingPort()}, u"Terima Kasih"_qs);
    EXPECT_EQ(m_display.lastText(), u"Terima Kasih"_qs);
    m_display.show({m_first->port()}, u"Terima Kasih"_qs);
    EXPECT_TRUE(m_first->receives({}));
}

TEST_F(PoleDisplayOnPty, InTheBackgroundEachTextArrivesAndTheLastIsWrittenBeforeStopping)
{
    const QStringList ports = {m_first->port()};
    {
        BackgroundPoleDisplay display;
        display.show(ports, u"Total 15.000"_qs);
        EXPECT_EQ(display.lastText(), u"Total 15.000"_qs) << "shown as soon as asked";
        EXPECT_TRUE(m_first->receives("Total 15.000"));

        display.show(ports, u"Total 15.000"_qs);
        EXPECT_TRUE(m_first->receives({})) << "a repeat is not sent";

        display.show(ports, u"Terima Kasih"_qs);
    }
    EXPECT_TRUE(m_first->receives("Terima Kasih"))
        << "the text waiting when the counter closes still reaches the display";
}

} // namespace
