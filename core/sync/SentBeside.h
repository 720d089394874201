#pragma once

#include <QHash>
#include <QString>

#include <optional>

// What the sending station has sent from an SQLite database, kept beside the database file
// ("<file>.terkirim") where every station that opens the file reads it: a copy of the file
// put back over the live one finds the record of the live one beside it. A JSON object:
// {"antrian": {"<source id>": <highest queue id sent under it>, ...},
//  "nomor": {"<table>.<column>": <highest number the database had given>, ...}}.
struct SentBeside {
    QHash<QString, qint64> queueIds;
    // The floored keys (numberedKeyName), as the database held them when a row went: no
    // number central holds from it is higher.
    QHash<QString, qint64> numbers;

    friend bool operator==(const SentBeside &, const SentBeside &) = default;
};

QString sentBesidePath(const QString &databaseFile);
// The record beside the file; nothing when it is missing or not whole and well formed.
std::optional<SentBeside> readSentBeside(const QString &databaseFile);
// Replaces the record whole or not at all. Throws std::runtime_error when it cannot.
void writeSentBeside(const QString &databaseFile, const SentBeside &record);
