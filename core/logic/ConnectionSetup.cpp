/*
 * Turns the connection window's local and online settings into connection values, tests them and
 * stores them. A local form goes through settingsOf into a ConnectionSettings for
 * testLocalConnection, which opens its own probe connection. takeTestedConnection and
 * saveLocalConnection copy the same fields into MainState and into the Koneksi section of the ini
 * file. On the online side, a test request is built from the web address and branch code, and the
 * endpoint's reply is classified. saveOnlineSettings then writes the three online values to the
 * shop options and the ini file before handing them to MainState.
 */
#include "ConnectionSetup.h"

#include "DbError.h"
#include "IniFile.h"
#include "MainState.h"
#include "NumberText.h"
#include "Quoted.h"
#include "RemoteQueue.h"
#include "SchemaCheck.h"
#include "ShopOptions.h"
#include "Transaction.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The ini section that both saveLocalConnection and saveOnlineSettings write their keys into.
const QString Koneksi = QStringLiteral("Koneksi");

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The typed port as a number; grouping ("3,306") is dropped so Setting.ini keeps the plain
// digits, and what is no port reads as 0, the default.
int portOf(const LocalConnectionForm &form)
{
    const auto port = readNumber(form.port, {NumberForm::Typed, false, true}).value;
    // A port above 65535, or text that is no number, gives 0. For example, "3,306" is kept as 3306
    // and "70000" becomes 0.
    return port && *port <= Money(65535) ? int(port->toWhole()) : 0;
}

PcSettings settingsOf(const LocalConnectionForm &form)
{
    PcSettings s;
    s.Protocol = form.protocol;
    s.DbHost = form.host;
    s.DbUser = form.user;
    s.DbPassword = form.password;
    s.DbName = form.database;
    s.DbPort = portOf(form);
    return s;
}

} // namespace

ConnectionSettings connectionSettingsOf(const LocalConnectionForm &form, const QString &workFolder)
{
    return connectionSettingsOf(settingsOf(form), workFolder);
}

LocalConnectionTest testLocalConnection(const ConnectionSettings &settings)
{
    LocalConnectionTest result;
    // The file check comes before any open: a missing SQLite file fails the test with its path in
    // the message, and no connection is tried.
    if (settings.protocol == Protocol::Sqlite && !QFileInfo(settings.database).isFile()) {
        result.failure = QStringLiteral("File database tidak ditemukan: ") + settings.database;
        return result;
    }
    Database probe(QStringLiteral("KoneksiTest"));
    // A DbError from either the open or the schema check becomes the failure text; if
    // schemaPresent throws, connected is already true while failure is also set.
    try {
        probe.open(settings);
        result.connected = true;
        result.hasSchema = schemaPresent(probe);
    } catch (const DbError &e) {
        result.failure = e.message();
    }
    return result;
}

void takeTestedConnection(MainState &state, const LocalConnectionForm &form)
{
    if (state.CN1.isOpen())
        return;
    // These are the same fields settingsOf fills, and the port is read the same way, so the state
    // matches what was tested.
    state.DbHost = form.host;
    state.DbUser = form.user;
    state.DbPassword = form.password;
    state.DbName = form.database;
    state.DbPort = portOf(form);
    state.Protocol = form.protocol;
}

void saveLocalConnection(IniFile &ini, const LocalConnectionForm &form)
{
    // The port is written as portOf reads it, so an unreadable port is stored as 0; KonekDB gets
    // Yes or No.
    ini.setValues({{Koneksi, QStringLiteral("Host"), form.host},
                   {Koneksi, QStringLiteral("User"), form.user},
                   {Koneksi, QStringLiteral("Pass"), form.password},
                   {Koneksi, QStringLiteral("DB"), form.database},
                   {Koneksi, QStringLiteral("port"), QString::number(portOf(form))},
                   {Koneksi, QStringLiteral("prot"), form.protocol},
                   {Koneksi, QStringLiteral("KonekDB"), yesNo(form.connectAtStart)}});
}

QString webUrlOf(const QString &memoText)
{
    QString url;
    for (const QString &line : memoText.split(u'\n'))
        url += line.trimmed();
    return url;
}

const QString OnlineTestId = QStringLiteral("9876543211");

QString onlineTestUrl(const QString &webUrl, const QString &branchCode)
{
    // The request selects the branch row by the quoted code and carries OnlineTestId as its
    // transaction id, so onlineTestResult can tell its answer from others.
    return syncRequestUrl(syncBaseUrl(webUrl),
                          QStringLiteral("select kodecabang from tcabang where kodecabang=")
                              + quoted(branchCode),
                          QStringLiteral("open"), OnlineTestId);
}

OnlineTestResult onlineTestResult(const QString &reply, const QString &branchCode)
{
    // Checks run in order: an empty reply, then a reply with another transaction id, then rows
    // that are not a JSON array, then a row whose kodecabang equals the code.
    if (reply.isEmpty())
        return OnlineTestResult::NoAnswer;
    if (replyIdtrx(reply) != OnlineTestId)
        return OnlineTestResult::ForeignAnswer;
    const QJsonDocument rows = QJsonDocument::fromJson(replyRows(reply).toUtf8());
    if (!rows.isArray())
        return OnlineTestResult::ForeignAnswer;
    for (const QJsonValue &row : rows.array()) {
        const QJsonValue code = row.toObject().value(u"kodecabang");
        // An empty branch code never counts as registered, even when a row holds an empty code;
        // the column's value is compared as text.
        if (!branchCode.isEmpty() && code.toVariant().toString() == branchCode)
            return OnlineTestResult::BranchRegistered;
    }
    return OnlineTestResult::BranchUnknown;
}

void saveOnlineSettings(MainState &state, IniFile &ini, const OnlineSettingsForm &form)
{
    const QString online = yesNo(form.online);
    const auto writeFile = [&] {
        ini.setValues({{Koneksi, QStringLiteral("KDCabang"), form.branchCode},
                       {Koneksi, QStringLiteral("Urlweb"), form.webUrl},
                       {Koneksi, QStringLiteral("KonekDBweb"), online}});
    };
    if (state.DbReady) {
        Transaction t(state.CN1);
        storeShopOption(state.CN1, QStringLiteral("KDCabang"), form.branchCode);
        storeShopOption(state.CN1, QStringLiteral("Urlweb"), form.webUrl);
        storeShopOption(state.CN1, QStringLiteral("KonekDBweb"), online);
        // Before the commit: a file that cannot be written keeps the shop's options too.
        writeFile();
        t.commit();
    } else {
        // Without a ready database only the file is written.
        writeFile();
    }
    // The running station's state changes only after both stores succeeded, so a throw leaves it
    // as it was.
    state.BranchCode = form.branchCode;
    state.WebUrl = form.webUrl;
    state.OnlineSyncWanted = form.online;
    // Synchronisation runs only when it is wanted and the main connection is open; the wish alone
    // is kept in OnlineSyncWanted.
    state.OnlineSync = form.online && state.CN1.isOpen();
    state.BaseUrl = syncBaseUrl(form.webUrl);
}
