#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// The system temp folder pointed elsewhere while it lives, to see what a writer leaves there.
struct TempFolderScope {
    TempFolderScope() : old(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(dir.path())); }
    ~TempFolderScope()
    {
        if (old.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old);
    }
    TempFolderScope(const TempFolderScope &) = delete;
    TempFolderScope &operator=(const TempFolderScope &) = delete;

    QStringList left() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir;
    QByteArray old;
};
