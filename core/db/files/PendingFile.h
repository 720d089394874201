#pragma once

#include <QFileDevice>
#include <QString>
#include <QTemporaryFile>

// A file that a program writes by name (a dump tool, SQLite, the workbook writer), made
// beside its final place under a temporary name, "<target>.XXXXXX.verdan-sementara", and
// moved over the target only when complete: a failure never leaves a truncated file, nor
// destroys an older one of the same name. Until commit() the temporary file goes with this
// object, which holds it locked; one left behind by a write that was killed is no longer
// locked, and the next pending file in that folder removes it.
class PendingFile {
public:
    // Throws DbError when the temporary file cannot be made there. The file is its owner's
    // alone from the start; the finished one gets `finished`.
    explicit PendingFile(const QString &target, QFileDevice::Permissions finished = OrdinaryFile);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    static constexpr QFileDevice::Permissions OrdinaryFile{
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther};

    QString path() const { return m_file.fileName(); }

    // Gives the file its finished permissions and moves it over the target in one step.
    // Throws DbError when it cannot be moved. A file asked to be its owner's alone that the
    // disk cannot make so (a FAT stick knows no owners) is moved all the same: the warning to
    // show comes back, empty otherwise.
    QString commit();

private:
    QString m_target;
    QFileDevice::Permissions m_finished;
    QTemporaryFile m_file;
};
