#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The chat tab's connection settings in Setting.ini [Koneksi]: jport, jallow (the accounts
// whose store messages are applied and whose subscription requests are granted), jca (a CA
// file) and jfinger (the SHA-256 fingerprint of the server's certificate).
struct ChatSettings {
    quint16 port = 5222;
    QStringList allowed; // lower case; an entry without "@" is an account of the own server
    QString caFile;
    QString fingerprint;
};

// The settings as their edits show them.
struct TypedChatSettings {
    QString port;
    QString allowed;
    QString caFile;
    QString fingerprint;
};

struct ChatSettingsCheck {
    std::optional<ChatSettings> settings;
    QString refusal;
};

// The stored settings; a port that does not read is 5222.
ChatSettings readChatSettings(const QString &folder);
// Refuses a port outside 1..65535, a CA file without a certificate and a fingerprint that
// is no SHA-256 digest; empty CA file and fingerprint are allowed.
ChatSettingsCheck checkChatSettings(const TypedChatSettings &typed);
void writeChatSettings(const QString &folder, const ChatSettings &settings);
TypedChatSettings typedOf(const ChatSettings &settings);

// Whether the bare account is on the allow-list; ownDomain is the station's chat domain.
bool allowedAccount(const QStringList &allowed, const QString &bareJid, const QString &ownDomain);
