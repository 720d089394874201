#include "RenameOver.h"

#include "FileProblem.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

QString renameOver(const QString &from, const QString &target)
{
    // Removing the older file first would lose both when the rename then fails.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData())
        == 0)
        return {};
    return fileProblemText(errno);
}
