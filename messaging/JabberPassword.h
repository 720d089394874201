#pragma once

#include <QString>

// The chat password in Setting.ini is sealed (libsodium secretbox) with a random key of this
// station kept owner-readable in "Jabber.key" beside it, so a copied Setting.ini does not give
// the password away. A value written in plain text before is read as it stands.
// A damaged key (of another length) protects nothing: sealing replaces it with a new one.
QString sealPassword(const QString &folder, const QString &password);
// Whether the station's key file is there but of the wrong length.
bool stationKeyDamaged(const QString &folder);
// Empty when the sealed value does not open with this station's key.
QString openPassword(const QString &folder, const QString &stored);
