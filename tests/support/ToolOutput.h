#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The standard output of a command-line tool; a failing tool fails the test.
QByteArray toolOutput(const QString &program, const QStringList &arguments);
