#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <memory>
#include <optional>

class QThread;

// The pole display written from a thread of its own, so a scan never waits for a serial
// port (a line at 9600 baud takes ~40 ms, a port that hangs up to a second). Only the latest
// text waiting is written: a display behind the cashier skips to what the counter shows now.
class BackgroundPoleDisplay {
public:
    BackgroundPoleDisplay();
    // Writes the text still waiting, then stops the thread.
    ~BackgroundPoleDisplay();
    BackgroundPoleDisplay(const BackgroundPoleDisplay &) = delete;
    BackgroundPoleDisplay &operator=(const BackgroundPoleDisplay &) = delete;

    // Returns at once; the text counts as shown (a repeat is not sent again).
    void show(const QStringList &portNames, const QString &text);
    const QString &lastText() const { return m_lastText; }

private:
    struct Request {
        QStringList portNames;
        QString text;
    };
    void run();

    QString m_lastText;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_waiting;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread; // a QThread: the serial port needs its dispatcher
};
