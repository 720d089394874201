#include "ToolOutput.h"

#include <QProcess>

#include <gtest/gtest.h>

QByteArray toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // No limit of its own: a busy machine slows the tool, and ctest's time-out ends one that hangs.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}
