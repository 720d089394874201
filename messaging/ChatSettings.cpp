/*
 * Reads, checks and writes the chat connection settings in the [Koneksi] section of the folder's
 * ini file, and matches accounts against the allow-list. Typed text goes through checkChatSettings
 * before writeChatSettings stores it, and typedOf turns stored settings back into text for the
 * edits. Accounts are split and lowercased the same way on read and on check.
 */
#include "ChatSettings.h"

#include "IniFile.h"
#include "NumberText.h"
#include "tcpclient.h"

#include <QRegularExpression>
#include <QSslCertificate>

namespace {

const QString section = QStringLiteral("Koneksi");

QStringList accountsOf(const QString &text)
{
    // Commas, semicolons and whitespace all separate entries, and empty ones are dropped. For
    // example, "Shop1@Host; shop2,," gives "shop1@host" and "shop2".
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList accounts;
    for (const QString &account : text.split(separators, Qt::SkipEmptyParts))
        accounts << account.toLower();
    return accounts;
}

std::optional<quint16> portOf(const QString &text)
{
    const NumberReading reading = readNumber(text, {NumberForm::Plain, false, true});
    // Text that does not read, or a number outside 1..65535, gives no port. Both "0" and "70000"
    // fail.
    if (!reading.value || *reading.value < Money(1) || *reading.value > Money(65535))
        return std::nullopt;
    return quint16(reading.value->toWhole());
}

ChatSettingsCheck refused(const QString &message)
{
    return {std::nullopt, message};
}

} // namespace

ChatSettings readChatSettings(const QString &folder)
{
    const IniFile ini(IniFile::pathIn(folder));
    ChatSettings settings;
    settings.port = portOf(ini.value(section, QStringLiteral("jport"))).value_or(5222);
    settings.allowed = accountsOf(ini.value(section, QStringLiteral("jallow")));
    settings.caFile = ini.value(section, QStringLiteral("jca"));
    settings.fingerprint = ini.value(section, QStringLiteral("jfinger"));
    return settings;
}

ChatSettingsCheck checkChatSettings(const TypedChatSettings &typed)
{
    ChatSettings settings;
    const std::optional<quint16> port = portOf(typed.port);
    // Checks run in order: port, then CA file, then fingerprint. The first failure is the only
    // refusal returned, and it carries no settings.
    if (!port)
        return refused(QStringLiteral("Port harus berupa angka 1 sampai 65535!"));
    settings.port = *port;
    settings.allowed = accountsOf(typed.allowed);
    settings.caFile = typed.caFile.trimmed();
    if (!settings.caFile.isEmpty() && QSslCertificate::fromPath(settings.caFile).isEmpty())
        return refused(QStringLiteral("File CA tidak berisi sertifikat: ") + settings.caFile);
    settings.fingerprint = typed.fingerprint.trimmed();
    // The normalised fingerprint must have size 32, the byte length of a SHA-256 digest.
    if (!settings.fingerprint.isEmpty() && normalisedFingerprint(settings.fingerprint).size() != 32)
        return refused(QStringLiteral(
            "Fingerprint harus berupa sidik SHA-256 sertifikat server (64 digit heksadesimal)!"));
    return {settings, {}};
}

void writeChatSettings(const QString &folder, const ChatSettings &settings)
{
    IniFile ini(IniFile::pathIn(folder));
    // Accounts are stored joined with commas, while typedOf joins them with ", " for display;
    // accountsOf reads both forms back the same way.
    ini.setValues({{section, QStringLiteral("jport"), QString::number(settings.port)},
                   {section, QStringLiteral("jallow"), settings.allowed.join(QLatin1Char(','))},
                   {section, QStringLiteral("jca"), settings.caFile},
                   {section, QStringLiteral("jfinger"), settings.fingerprint}});
}

TypedChatSettings typedOf(const ChatSettings &settings)
{
    return {QString::number(settings.port), settings.allowed.join(QStringLiteral(", ")),
            settings.caFile, settings.fingerprint};
}

bool allowedAccount(const QStringList &allowed, const QString &bareJid, const QString &ownDomain)
{
    const QString jid = bareJid.toLower();
    const QString user = jid.section(QLatin1Char('@'), 0, 0);
    const QString domain = ownDomain.toLower();
    for (const QString &entry : allowed) {
        // An entry with "@" must equal the whole account. An entry without "@" matches only the
        // user part of an account on ownDomain. For example, entry "shop" accepts "Shop@own" when
        // ownDomain is "own", but not "shop@other".
        if (entry == jid
            || (!entry.contains(QLatin1Char('@')) && entry == user
                && jid.section(QLatin1Char('@'), 1) == domain))
            return true;
    }
    return false;
}
