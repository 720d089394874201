#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

// While it lives, what the process writes to stderr goes into a file of its own, which text()
// reads back at any time; the terminal gets stderr again afterwards.
class TerminalCapture {
public:
    TerminalCapture()
    {
        EXPECT_TRUE(m_file.open());
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        EXPECT_GE(dup2(m_file.handle(), STDERR_FILENO), 0);
    }
    ~TerminalCapture()
    {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    TerminalCapture(const TerminalCapture &) = delete;
    TerminalCapture &operator=(const TerminalCapture &) = delete;

    // What was written so far.
    QString text() const
    {
        QFile written(m_file.fileName());
        return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};
