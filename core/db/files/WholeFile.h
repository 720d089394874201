#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <optional>

// A file written whole: what is written here goes into a new file in the same folder, which
// is flushed and renamed over the old one only by finish() and only when every write
// succeeded, so a failed write (a full disk, a size limit, a folder that refuses a new file)
// leaves the old file as it was and no new one. The file gets `permissions` before any byte
// reaches it; without them an existing file keeps its own. Without finish() nothing is kept.
class WholeFile final : public QIODevice {
public:
    explicit WholeFile(const QString &path,
                       std::optional<QFileDevice::Permissions> permissions = {});

    // Empty when the file is in place, otherwise the message to show, naming the file and the
    // system's reason for the first failure. Writes after a failure take nothing.
    [[nodiscard]] QString finish();

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void writePending();
    void failed();

    QSaveFile m_file;
    QByteArray m_pending;
    QString m_failure;
};

// The bytes as the file's whole content, through WholeFile; empty when written, otherwise the
// message to show.
[[nodiscard]] QString writeWholeFile(const QString &path, const QByteArray &content,
                                     std::optional<QFileDevice::Permissions> permissions = {});

// For files that hold passwords or keys.
inline constexpr QFileDevice::Permissions OwnerOnly{QFileDevice::ReadOwner
                                                    | QFileDevice::WriteOwner};
