/*
 * Writes text to serial displays through one reused port, reopened at 9600 baud 8N1 for each port
 * name.
 */
#include "PoleDisplay.h"

namespace {
constexpr int writeTimeoutMs = 1000;
}

void PoleDisplay::show(const QStringList &portNames, const QString &text)
{
    if (text == m_lastText)
        return;
    m_lastText = text;
    const QByteArray bytes = text.toUtf8();
    for (const QString &portName : portNames)
        writeTo(portName, bytes);
}

void PoleDisplay::writeTo(const QString &portName, const QByteArray &bytes)
{
    // One port object serves every name, so a port left open by the previous write is closed
    // first.
    if (m_port.isOpen())
        m_port.close();
    m_port.setPortName(portName);
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::WriteOnly))
        return;
    // The display wants DTR and RTS held low; a port without these lines still shows text.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    // Waits, up to one second, only when the whole text was queued; a short write is not waited
    // for.
    if (m_port.write(bytes) == bytes.size())
        m_port.waitForBytesWritten(writeTimeoutMs);
}
