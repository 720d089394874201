#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// Writes the bytes as the file's whole content: into a new file in the same folder, flushed
// and renamed over the old one, so a failed write (a full disk, a size limit, a folder that
// refuses a new file) leaves the old file as it was. The file gets `permissions` before any
// byte reaches it; without them an existing file keeps its own. Empty when written,
// otherwise the message to show, with the system's reason.
[[nodiscard]] QString writeWholeFile(const QString &path, const QByteArray &content,
                                     std::optional<QFileDevice::Permissions> permissions = {});

// For files that hold passwords or keys.
inline constexpr QFileDevice::Permissions OwnerOnly{QFileDevice::ReadOwner
                                                    | QFileDevice::WriteOwner};
