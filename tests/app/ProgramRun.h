#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program run as scripts run it: its exit code and what it wrote to either stream.
struct ProgramRun {
    int exitCode = -1;
    QString output;
};

// Runs the built program with the arguments, feeding it the input, in the folder (the test's
// own when empty), until it ends; a program that could not start gives exit code -1.
ProgramRun runProgram(const QStringList &arguments, const QProcessEnvironment &environment,
                      const QByteArray &input = {}, const QString &folder = {});
// The test's environment without the passwords the commands read from it.
QProcessEnvironment withoutPasswords();
