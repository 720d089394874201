#pragma once

#include <QString>
#include <QWebEngineDownloadRequest>

// Moves a finished download, written under a name of its own beside the target, over the
// target in one step: an older file of that name stays until the new one is in place.
// Empty when moved; otherwise the message to show (the target and the system's reason),
// the download removed.
QString moveDownloadOver(const QString &part, const QString &target);

// Why a download did not finish, for the same message, in Indonesian.
QString downloadFailureText(const QString &target,
                            QWebEngineDownloadRequest::DownloadInterruptReason reason);
