#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

// The customer pole displays on serial ports (9600 baud, 8N1, no flow control).
class PoleDisplay {
public:
    // Writes text unchanged to each port in order, unless it is the text shown last.
    // A port that cannot be opened or written is passed over; the text counts as shown.
    // The last port written stays open until the next text.
    void show(const QStringList &portNames, const QString &text);

    const QString &lastText() const { return m_lastText; }

private:
    void writeTo(const QString &portName, const QByteArray &bytes);

    QSerialPort m_port;
    QString m_lastText;
};
