#pragma once

#include <QString>
#include <QTemporaryFile>

// A file that a program writes by name (a dump tool, SQLite, the workbook writer), made
// beside its final place under a temporary name and moved over the target only when
// complete: a failure never leaves a truncated file, nor destroys an older one of the
// same name. Until commit() the temporary file goes with this object.
class PendingFile {
public:
    // Throws DbError when the temporary file cannot be made there.
    explicit PendingFile(const QString &target);

    QString path() const { return m_file.fileName(); }

    // Gives the file the permissions of an ordinary file and moves it over the target in
    // one step. Throws DbError when it cannot.
    void commit();

private:
    QString m_target;
    QTemporaryFile m_file;
};
