/*
 * Runs the chat tab TFJabber against a live XMPP server whose port, CA file and configuration come
 * from VERDAN_TEST_XMPP_ variables, skipping every test when the port is unset. The fixture writes
 * the station's connection settings to the Koneksi section of the folder's ini file and loads them
 * into the tab; a test that changes a setting afterwards calls LoadSettings again. Peer logs in a
 * second client as another account and records what it receives, and waitUntil pumps the event
 * loop while the exchanges complete. Store messages from accounts in jallow are queued in
 * state.IncomingMessages and answered once TakeOneStoreMessage or takeStoreMessage has applied or
 * refused them.
 */
#include "BusyMachine.h"
#include "IniFile.h"
#include "JabberPassword.h"
#include "MainState.h"
#include "MessagingRegistration.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "StationRegistry.h"
#include "StoreIntake.h"
#include "tcpclient.h"
#include "ujabber.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <functional>

namespace {

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Processes events until the condition holds.
bool waitUntil(const std::function<bool()> &done)
{
    // Gives up after BusyMachineMs and returns false, leaving the caller's EXPECT or ASSERT to
    // report it; qWait lets socket and timer events run between checks.
    QDeadlineTimer deadline(BusyMachineMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

QString passwordOf(const QString &account)
{
    // The server's accounts must be set up with this prefix followed by the account name as
    // password.
    return env("VERDAN_TEST_XMPP_PASSWORD_PREFIX") + account;
}

// Another station (or a stranger) on the same server, with what it received.
struct Peer {
    explicit Peer(const QString &account)
    {
        xmpp.Host = u"127.0.0.1"_qs;
        xmpp.Port = quint16(env("VERDAN_TEST_XMPP_PORT").toInt());
        xmpp.JabberID = account + u"@localhost"_qs;
        xmpp.Password = passwordOf(account);
        xmpp.CaFile = env("VERDAN_TEST_XMPP_CA");
        // Handlers are connected before Login, and the login finishes only later while login()
        // waits, so nothing that arrives then is missed.
        QObject::connect(&xmpp, &TXmpp::OnLogin, [this] { loggedIn = true; });
        QObject::connect(&xmpp, &TXmpp::OnMessage,
                         [this](const QString &from, const QString &text, const QString &,
                                const QDateTime &, TMessageType, const QString &id) {
                             // from keeps its resource, so a message from the station reads
                             // toko1@localhost/TRW : text.
                             messages << from + u" : "_qs + text;
                             ids << id;
                         });
        QObject::connect(&xmpp, &TXmpp::OnPresence,
                         [this](const QString &type, const QString &jid, const QString &,
                                const QString &) { presences << type + u"|"_qs + jid; });
        xmpp.Login();
    }
    bool login()
    {
        return waitUntil([this] { return loggedIn; });
    }

    TXmpp xmpp;
    bool loggedIn = false;
    QStringList messages;
    QStringList ids; // of the messages, in the same order
    QStringList presences;
};

class XmppServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FAIL returns from SetUp at once, so with VERDAN_REQUIRE_XMPP set the test fails instead
        // of reaching the skip.
        if (env("VERDAN_TEST_XMPP_PORT").isEmpty()) {
            if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_XMPP"))
                FAIL() << "prosody is required but VERDAN_TEST_XMPP_PORT is not set";
            GTEST_SKIP() << "no prosody (VERDAN_TEST_XMPP_PORT)";
        }
        state.WorkFolder = folder.path();
        // The intake keeps the messages it applied in the station's database.
        createSchemaTables(database.db(), localTarget(Protocol::Sqlite),
                           {u"tpesanditerapkan"_qs});
        state.CN1.open(database.settings());
        setting(u"jid"_qs, u"toko1@localhost"_qs);
        setting(u"jhost"_qs, u"127.0.0.1"_qs);
        setting(u"jpass"_qs, passwordOf(u"toko1"_qs));
        setting(u"jport"_qs, env("VERDAN_TEST_XMPP_PORT"));
        setting(u"jca"_qs, env("VERDAN_TEST_XMPP_CA"));
        setting(u"jallow"_qs, u"toko2@localhost"_qs);
        // The tab is created only after every setting is in the ini file, and LoadSettings reads
        // them from there.
        tab = std::make_unique<TFJabber>();
        tab->LoadSettings(folder.path());
    }

    void setting(const QString &key, const QString &value)
    {
        // Each call opens the ini file anew and writes one key.
        IniFile(IniFile::pathIn(folder.path())).setValue(u"Koneksi"_qs, key, value);
    }

    bool loginTab()
    {
        tab->Button1Click();
        return waitUntil([this] { return tab->LoggedIn; });
    }

    bool logHas(const QString &text) const { return tab->Memo1->toPlainText().contains(text); }

    QString stored(const QString &key) const
    {
        return IniFile(IniFile::pathIn(folder.path())).value(u"Koneksi"_qs, key);
    }

    // "Simpan Pengaturan" by a level-1 user.
    void saveSettingsAsAdmin()
    {
        // LoggedIn with UserLevel 1 passes the save's level check; a level-2 user is refused, as
        // one test shows.
        state.LoggedIn = true;
        state.UserLevel = u"1"_qs;
        tab->BtnSimpanPengaturanClick();
    }

    // folder is declared first, so it exists before database and tab are built and is removed only
    // after both are destroyed.
    QTemporaryDir folder;
    TestDatabase database{Protocol::Sqlite};
    MainState state;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFJabber> tab;
};

TEST_F(XmppServer, LogsInOverVerifiedTlsAndChatsBothWays)
{
    ASSERT_TRUE(loginTab()) << tab->Memo1->toPlainText().toStdString();
    // Edit6 shows the full JID with the tab's resource /TRW.
    EXPECT_EQ(tab->Edit6->text(), u"toko1@localhost/TRW"_qs);
    EXPECT_EQ(tab->Button1->text(), u"Logout"_qs);
    for (const char *line : {"] Connecting...", "] TLS Negotiation...", "] SSL Negotiation...",
                             "] Logging In...", "] Logged in"})
        EXPECT_TRUE(logHas(QString::fromLatin1(line))) << line;
    // The plain password does not appear in the log, and after login jpass holds it sealed under
    // the folder's key.
    EXPECT_FALSE(logHas(passwordOf(u"toko1"_qs)));
    const QString stored =
        IniFile(IniFile::pathIn(folder.path())).value(u"Koneksi"_qs, u"jpass"_qs);
    EXPECT_TRUE(stored.startsWith(u"sb1:"_qs));
    EXPECT_EQ(openPassword(folder.path(), stored), passwordOf(u"toko1"_qs));

    Peer peer(u"toko2"_qs);
    ASSERT_TRUE(peer.login());
    EXPECT_FALSE(peer.xmpp.SendChat(u"toko1@localhost"_qs, u"halo toko1"_qs).isEmpty());
    // The logged line ends with a blank: received text gets one appended, as the intake also sees
    // it.
    EXPECT_TRUE(waitUntil([this] { return logHas(u"] toko2@localhost : halo toko1 "_qs); }));
    EXPECT_EQ(tab->ContactResources.value(u"toko2@localhost"_qs), u"/TRW"_qs);

    tab->Edit4->setText(u"toko2@localhost"_qs);
    // The angle brackets and ampersand must survive escaping on the way out and reading at the
    // peer.
    tab->edit5->setText(u"halo <toko2> & co"_qs);
    tab->Button6Click();
    EXPECT_TRUE(waitUntil(
        [&peer] { return peer.messages.contains(u"toko1@localhost/TRW : halo <toko2> & co"_qs); }));
    EXPECT_TRUE(logHas(u"Send To toko2@localhost/TRW: halo <toko2> & co"_qs));

    // Button1Click toggles: logged in, it logs out and the button reads Login again.
    tab->Button1Click();
    EXPECT_TRUE(waitUntil([this] { return !tab->LoggedIn; }));
    EXPECT_TRUE(logHas(u"] Logged out"_qs));
    EXPECT_EQ(tab->Button1->text(), u"Login"_qs);
}

TEST_F(XmppServer, GrantsSubscriptionsToAllowedAccountsAndShowsTheirPresence)
{
    ASSERT_TRUE(loginTab());
    Peer peer(u"toko2"_qs);
    ASSERT_TRUE(peer.login());
    // From no subscription, also when the server kept one from an earlier run.
    peer.xmpp.SendUnsubscribe(u"toko1@localhost"_qs);
    peer.xmpp.SendSubscribe(u"toko1@localhost"_qs);
    EXPECT_TRUE(
        waitUntil([&peer] { return peer.presences.contains(u"subscribed|toko1@localhost"_qs); }));
    // Subscribed, the station's presence reaches the peer, and the peer shows in the tree.
    EXPECT_TRUE(waitUntil([&peer] { return peer.presences.contains(u"|toko1@localhost"_qs); }));
    EXPECT_TRUE(waitUntil([this] {
        // MatchFixedString compares without case, so the tree item may carry the JID in any case.
        return !tab->tv->findItems(u"toko2@localhost"_qs, Qt::MatchFixedString).isEmpty();
    }));
}

TEST_F(XmppServer, IgnoresStoreMessagesAndSubscriptionsOfOtherAccounts)
{
    ASSERT_TRUE(loginTab());
    Peer stranger(u"toko3"_qs);
    ASSERT_TRUE(stranger.login());
    stranger.xmpp.SendUnsubscribe(u"toko1@localhost"_qs);
    stranger.xmpp.SendSubscribe(u"toko1@localhost"_qs);
    // toko3 is not in jallow, so its store message is logged as refused and not queued.
    stranger.xmpp.SendChat(u"toko1@localhost"_qs, u"tb#X1#Barang palsu"_qs);
    EXPECT_TRUE(waitUntil([this] {
        return logHas(u"toko3@localhost : tb#X1#Barang palsu  -- ditolak: akun tidak ada di Akun "
                      "Diizinkan"_qs);
    }));
    EXPECT_TRUE(logHas(u"toko3@localhost : permintaan pertemanan tidak diizinkan"_qs));
    EXPECT_TRUE(state.IncomingMessages.isEmpty());
    // A reply travels behind any grant the station might have sent.
    tab->Edit4->setText(u"toko3@localhost"_qs);
    tab->edit5->setText(u"siapa?"_qs);
    tab->Button6Click();
    EXPECT_TRUE(waitUntil(
        [&stranger] { return stranger.messages.contains(u"toko1@localhost/TRW : siapa?"_qs); }));
    EXPECT_FALSE(stranger.presences.contains(u"subscribed|toko1@localhost"_qs));
    // A stranger is not answered, so it learns nothing of the station's items.
    EXPECT_EQ(stranger.messages, QStringList{u"toko1@localhost/TRW : siapa?"_qs});
    EXPECT_TRUE(state.IncomingMessages.isEmpty());
}

TEST_F(XmppServer, HandsOnStoreMessagesOfAllowedAccountsAndAcknowledgesThemOnceApplied)
{
    ASSERT_TRUE(loginTab());
    Peer peer(u"toko2"_qs);
    ASSERT_TRUE(peer.login());
    // Answers are never taken in, so stations do not answer each other for ever.
    peer.xmpp.SendChat(u"toko1@localhost"_qs, u"opname#A1#2  telah diproses..."_qs);
    peer.xmpp.SendChat(u"toko1@localhost"_qs,
                       u"opname#A1#2  tidak diproses: Jenis pesan tidak dikenal"_qs);
    const QString id = peer.xmpp.SendChat(u"toko1@localhost"_qs, u"beli#A1#3"_qs);
    // The two answers went first, so once the store message is queued they have been read and
    // dropped, and the queue holds it alone.
    ASSERT_TRUE(waitUntil([this] { return !state.IncomingMessages.isEmpty(); }));
    ASSERT_EQ(state.IncomingMessages.size(), 1);
    // The queued text carries the appended blank; Sender is the bare JID and Id the one SendChat
    // returned.
    EXPECT_EQ(state.IncomingMessages.first().Text, u"beli#A1#3 "_qs);
    EXPECT_EQ(state.IncomingMessages.first().Sender, u"toko2@localhost"_qs);
    EXPECT_EQ(state.IncomingMessages.first().Id, id);
    EXPECT_TRUE(logHas(u"] toko2@localhost : beli#A1#3 "_qs));
    // No acknowledgement goes out before the message is applied.
    EXPECT_TRUE(peer.messages.isEmpty());

    // The applier does nothing, yet the result is Applied and the answer is sent; its text is the
    // received line, blank included, then a blank and the acknowledgement, hence two spaces.
    EXPECT_EQ(
        TakeOneStoreMessage(state, [](const MessageStation &, const IncomingMessage &) {}).result,
        IntakeResult::Applied);
    EXPECT_TRUE(waitUntil([&peer] {
        return peer.messages.contains(u"toko1@localhost/TRW : beli#A1#3  telah diproses..."_qs);
    }));
    // The answer's id marks it as one.
    EXPECT_TRUE(peer.ids.last().startsWith(u"ans"_qs)) << peer.ids.last().toStdString();
    EXPECT_TRUE(state.OutgoingMessages.isEmpty());
    EXPECT_TRUE(state.IncomingMessages.isEmpty());
}

TEST_F(XmppServer, AppliesTheNextMessageOfAStationThatConnectedAgain)
{
    ASSERT_TRUE(loginTab());
    int applied = 0;
    const StoreMessageApplier apply = [&applied](const MessageStation &, const IncomingMessage &) {
        ++applied;
    };
    const QString acknowledged = u"toko1@localhost/TRW : beli#A1#3  telah diproses..."_qs;
    QString firstId;
    {
        Peer first(u"toko2"_qs);
        ASSERT_TRUE(first.login());
        firstId = first.xmpp.SendChat(u"toko1@localhost"_qs, u"beli#A1#3"_qs);
        ASSERT_TRUE(waitUntil([this] { return !state.IncomingMessages.isEmpty(); }));
        EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Applied);
        EXPECT_TRUE(waitUntil([&] { return first.messages.contains(acknowledged); }));
    }
    // The same station on a new connection sends the same text once more: a new message.
    Peer second(u"toko2"_qs);
    ASSERT_TRUE(second.login());
    const QString secondId = second.xmpp.SendChat(u"toko1@localhost"_qs, u"beli#A1#3"_qs);
    // A new connection sends the same text under a new id, and the intake applies it again,
    // bringing applied to 2.
    EXPECT_NE(secondId, firstId);
    ASSERT_TRUE(waitUntil([this] { return !state.IncomingMessages.isEmpty(); }));
    EXPECT_EQ(state.IncomingMessages.first().Id, secondId);
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Applied);
    EXPECT_EQ(applied, 2);
    EXPECT_TRUE(waitUntil([&] { return second.messages.contains(acknowledged); }));
}

// A text of 64 KiB from outside lands in the chat tab's log as an excerpt with its size, the
// line's own tail (who refused it, why) kept: from an account not allowed, and a store message
// the intake refuses.
TEST_F(XmppServer, ALongTextFromOutsideIsLoggedAsAnExcerpt)
{
    StationRegistry registry;
    registerMessaging(registry);
    // tab.reset deletes the fixture's own tab and keeps the registry's chat page, built for the
    // same folder.
    tab.reset(static_cast<TFJabber *>(registry.chatPage(folder.path())));
    ASSERT_TRUE(loginTab());
    // 6 characters of prefix plus 65536 S make 65542, and the appended blank gives the 65.543
    // bytes the log reports.
    const QString text = u"tb#X1#"_qs + QString(64 * 1024, u'S');
    const struct {
        const char *account;
        QString tail;
    } cases[] = {
        {"toko3", u" -- ditolak: akun tidak ada di Akun Diizinkan"_qs},
        {"toko2", u" (Pesan tidak lengkap)"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account);
        Peer peer(QString::fromLatin1(c.account));
        ASSERT_TRUE(peer.login());
        peer.xmpp.SendChat(u"toko1@localhost"_qs, text);
        // Comparing with a string_view compares text, not pointers.
        if (c.account == std::string_view("toko2")) {
            ASSERT_TRUE(waitUntil([this] { return !state.IncomingMessages.isEmpty(); }));
            // toko2 is allowed, so its message is queued and refused by takeStoreMessage for too
            // few fields; the returned text is empty and the reason goes to the tab's log.
            EXPECT_EQ(registry.takeStoreMessage(state), QString());
        }
        ASSERT_TRUE(waitUntil([&] { return logHas(u"… (65.543 byte)"_qs + c.tail); }))
            << tab->Memo1->toPlainText().right(2000).toStdString();
    }
    qsizetype longest = 0;
    for (const QString &line : tab->Memo1->toPlainText().split(u'\n'))
        longest = std::max(longest, line.size());
    // No log line reaches 1000 characters, so the excerpt keeps the 64 KiB text out of the log.
    EXPECT_LT(longest, 1000);
}

TEST_F(XmppServer, AnswersARefusedMessageWithTheReasonAndLogsIt)
{
    StationRegistry registry;
    registerMessaging(registry);
    tab.reset(static_cast<TFJabber *>(registry.chatPage(folder.path())));
    ASSERT_TRUE(loginTab());
    Peer peer(u"toko2"_qs);
    ASSERT_TRUE(peer.login());
    // tb#X1#SABUN has far fewer fields than an item message needs, hence the reason Pesan tidak
    // lengkap.
    peer.xmpp.SendChat(u"toko1@localhost"_qs, u"tb#X1#SABUN"_qs);
    ASSERT_TRUE(waitUntil([this] { return !state.IncomingMessages.isEmpty(); }));
    // The chat tab is where the shop looks, not the main window's log.
    EXPECT_EQ(registry.takeStoreMessage(state), QString());
    EXPECT_TRUE(logHas(
        u"] Pesan toko tidak diproses: toko2@localhost : tb#X1#SABUN  (Pesan tidak lengkap)"_qs));
    EXPECT_TRUE(waitUntil([&peer] {
        return peer.messages.contains(
            u"toko1@localhost/TRW : tb#X1#SABUN  tidak diproses: Pesan tidak lengkap"_qs);
    }));
    EXPECT_TRUE(state.IncomingMessages.isEmpty());
}

TEST_F(XmppServer, SettingsSavedInTheTabTakeEffectAtOnce)
{
    // An empty jallow logs a warning at login and turns away even toko2's store message.
    setting(u"jallow"_qs, QString());
    tab->LoadSettings(folder.path());
    ASSERT_TRUE(loginTab());
    EXPECT_TRUE(logHas(u"Akun Diizinkan kosong"_qs));
    Peer peer(u"toko2"_qs);
    ASSERT_TRUE(peer.login());
    peer.xmpp.SendChat(u"toko1@localhost"_qs, u"beli#A1#1"_qs);
    EXPECT_TRUE(waitUntil([this] { return logHas(u"beli#A1#1  -- ditolak"_qs); }));

    // The text mixes case, spacing and a semicolon; the admin save stores it lower-cased and
    // comma-separated as toko2@localhost,toko3.
    tab->EAllow->setText(u"Toko2@localhost; toko3"_qs);
    state.LoggedIn = true;
    state.UserLevel = u"2"_qs;
    tab->BtnSimpanPengaturanClick();
    EXPECT_EQ(dialogs.last(),
              u"info: Pengaturan Koneksi Toko hanya dapat disimpan oleh user level 1!"_qs);
    // The level-2 attempt writes nothing.
    EXPECT_EQ(stored(u"jallow"_qs), QString());
    saveSettingsAsAdmin();
    EXPECT_EQ(stored(u"jallow"_qs), u"toko2@localhost,toko3"_qs);
    // Changing only jallow leaves the connection up, unlike a change of CA or fingerprint.
    EXPECT_TRUE(tab->LoggedIn);

    peer.xmpp.SendChat(u"toko1@localhost"_qs, u"beli#A1#2"_qs);
    ASSERT_TRUE(waitUntil([this] { return !state.IncomingMessages.isEmpty(); }));
    EXPECT_EQ(state.IncomingMessages.first().Text, u"beli#A1#2 "_qs);
}

TEST_F(XmppServer, SettingsThatDoNotReadAreRefused)
{
    const struct {
        const char *field;
        QString text;
        QString refusal;
    } cases[] = {
        {"EPort", u"0"_qs, u"info: Port harus berupa angka 1 sampai 65535!"_qs},
        {"EPort", u"70000"_qs, u"info: Port harus berupa angka 1 sampai 65535!"_qs},
        {"EPort", u"52a2"_qs, u"info: Port harus berupa angka 1 sampai 65535!"_qs},
        {"ECa", folder.filePath(u"tidak-ada.pem"_qs),
         u"info: File CA tidak berisi sertifikat: "_qs + folder.filePath(u"tidak-ada.pem"_qs)},
        {"EFinger", u"AB:CD"_qs,
         u"info: Fingerprint harus berupa sidik SHA-256 sertifikat server (64 digit "
         "heksadesimal)!"_qs},
    };
    const QString port = stored(u"jport"_qs);
    for (const auto &c : cases) {
        // Reloading first undoes the previous case's text, so each case has exactly one bad field.
        tab->LoadSettings(folder.path());
        tab->findChild<QLineEdit *>(QString::fromLatin1(c.field))->setText(c.text);
        saveSettingsAsAdmin();
        EXPECT_EQ(dialogs.last(), c.refusal) << c.field;
        // jport keeping its value shows the refused save stored nothing.
        EXPECT_EQ(stored(u"jport"_qs), port) << c.field;
    }
}

TEST_F(XmppServer, RefusesAWrongCertificateAndSaysWhichSettingAcceptsIt)
{
    // With the other CA file the handshake fails before SSL Negotiation... is logged.
    setting(u"jca"_qs, env("VERDAN_TEST_XMPP_OTHER_CA"));
    tab->LoadSettings(folder.path());
    tab->Button1Click();
    EXPECT_TRUE(waitUntil([this] { return logHas(u"] ERROR: SSL connection failed!"_qs); }));
    EXPECT_TRUE(waitUntil([this] { return !tab->Xmpp->Connected(); }));
    EXPECT_FALSE(tab->LoggedIn);
    EXPECT_FALSE(logHas(u"SSL Negotiation..."_qs));
    const QList<QSslCertificate> server = QSslCertificate::fromPath(env("VERDAN_TEST_XMPP_CA"));
    ASSERT_EQ(server.size(), 1);
    // The log names both settings that can accept the server and prints its fingerprint in the
    // form fingerprintText gives, the same form EFinger takes below.
    EXPECT_TRUE(logHas(u"File CA (jca)"_qs));
    EXPECT_TRUE(logHas(u"Fingerprint (jfinger)"_qs));
    EXPECT_TRUE(logHas(fingerprintText(server.first())));

    tab->ECa->setText(env("VERDAN_TEST_XMPP_CA"));
    saveSettingsAsAdmin();
    EXPECT_EQ(stored(u"jca"_qs), env("VERDAN_TEST_XMPP_CA"));
    EXPECT_TRUE(loginTab());
}

TEST_F(XmppServer, ReconnectsWhenTheTrustChangesWhileLoggedIn)
{
    ASSERT_TRUE(loginTab());
    const QList<QSslCertificate> server = QSslCertificate::fromPath(env("VERDAN_TEST_XMPP_CA"));
    ASSERT_EQ(server.size(), 1);
    tab->ECa->clear();
    tab->EFinger->setText(fingerprintText(server.first()));
    // Saving a new trust setting while logged in logs out and back in, giving two Logged in lines.
    saveSettingsAsAdmin();
    EXPECT_TRUE(waitUntil([this] { return logHas(u"] Logged out"_qs); }));
    EXPECT_TRUE(waitUntil([this] { return tab->LoggedIn; }))
        << tab->Memo1->toPlainText().toStdString();
    EXPECT_EQ(tab->Memo1->toPlainText().count(u"] Logged in"_qs), 2);
}

TEST_F(XmppServer, StaysLoggedOutWhenThePasswordCannotBeSealed)
{
    // Jabber.key cannot be written where a folder of that name stands.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Jabber.key"_qs));
    // CheckBox1 is set to show that a failed seal clears it and stops Timer1, so no timed retry
    // follows.
    tab->CheckBox1->setChecked(true);
    tab->Button1Click();
    EXPECT_TRUE(waitUntil([this] { return logHas(u"] Login dibatalkan: "_qs); }));
    EXPECT_TRUE(waitUntil([this] { return !tab->Xmpp->Connected(); }));
    EXPECT_FALSE(tab->LoggedIn);
    EXPECT_FALSE(tab->CheckBox1->isChecked());
    EXPECT_FALSE(tab->Timer1->isActive());
    EXPECT_FALSE(logHas(u"] Logged in"_qs));
}

TEST_F(XmppServer, ADamagedKeyIsReplacedAtLoginAndTheNewOneSealsThePassword)
{
    QFile key(folder.filePath(u"Jabber.key"_qs));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    // Five bytes make the key damaged; login writes a 32-byte key and seals jpass with it.
    key.write("12345");
    key.close();
    ASSERT_TRUE(loginTab()) << tab->Memo1->toPlainText().toStdString();
    EXPECT_TRUE(logHas(u"] Jabber.key rusak; kunci baru dibuat"_qs));
    EXPECT_FALSE(logHas(u"Login dibatalkan"_qs));
    EXPECT_EQ(QFileInfo(key).size(), 32);
    EXPECT_EQ(openPassword(folder.path(), stored(u"jpass"_qs)), passwordOf(u"toko1"_qs));
}

TEST_F(XmppServer, TrustsTheServerByItsFingerprint)
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(env("VERDAN_TEST_XMPP_CA"));
    ASSERT_EQ(certs.size(), 1);
    setting(u"jca"_qs, QString());
    // The digest is written as colon-separated hex, the form the tab reads from jfinger.
    setting(u"jfinger"_qs,
            QString::fromLatin1(certs.first().digest(QCryptographicHash::Sha256).toHex(':')));
    tab->LoadSettings(folder.path());
    EXPECT_TRUE(loginTab());
}

bool serverListening()
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_qs, quint16(env("VERDAN_TEST_XMPP_PORT").toInt()));
    // A one-second connect attempt; waitUntil calls it again and again until the restarted server
    // accepts.
    return socket.waitForConnected(1000);
}

TEST_F(XmppServer, ReconnectsWhenTheServerIsBack)
{
    tab->CheckBox1->setChecked(true);
    ASSERT_TRUE(loginTab());
    const QString dir = QFileInfo(env("VERDAN_TEST_XMPP_CONFIG")).path();
    QFile pidFile(dir + u"/pid"_qs);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    // The server's pid is read from the pid file in its configuration folder.
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    // kill with signal 0 only tests for the process, failing once it has exited.
    EXPECT_TRUE(waitUntil([pid] { return ::kill(pid, 0) != 0; }));
    EXPECT_TRUE(waitUntil([this] { return !tab->LoggedIn; }));

    // While the server is down a retry fails and is logged.
    tab->Timer1Timer();
    EXPECT_TRUE(waitUntil([this] { return logHas(u"] ERROR: "_qs); }));
    EXPECT_FALSE(tab->LoggedIn);

    QProcess prosody;
    prosody.setProgram(u"prosody"_qs);
    prosody.setArguments({u"--config"_qs, env("VERDAN_TEST_XMPP_CONFIG")});
    prosody.setStandardOutputFile(QProcess::nullDevice());
    prosody.setStandardErrorFile(QProcess::nullDevice());
    // The restarted server is detached so it outlives this test and serves the ones after it.
    ASSERT_TRUE(prosody.startDetached());
    ASSERT_TRUE(waitUntil(serverListening));

    // Timer1Timer is called directly in place of the timer firing.
    tab->Timer1Timer();
    EXPECT_TRUE(waitUntil([this] { return tab->LoggedIn; }));
}

TEST_F(XmppServer, GivesUpALoginThatStallsAndStartsAnother)
{
    // The listener accepts connections but never sends anything, so the login stalls after
    // Connecting....
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    setting(u"jport"_qs, QString::number(silent.serverPort()));
    tab->LoadSettings(folder.path());
    tab->CheckBox1->setChecked(true);
    tab->Timer1Timer();
    ASSERT_TRUE(waitUntil(
        [this, &silent] { return silent.hasPendingConnections() && tab->Xmpp->Connected(); }));
    // Holding the accepted socket keeps the connection open from the listener's side, so only the
    // tab can drop it.
    std::unique_ptr<QTcpSocket> first(silent.nextPendingConnection());
    // Tick 2 leaves the stalled attempt alone, tick 3 drops it and tick 4 starts a new one, giving
    // two Connecting... lines.
    tab->Timer1Timer();
    EXPECT_TRUE(tab->Xmpp->Connected());
    tab->Timer1Timer();
    EXPECT_TRUE(waitUntil([this] { return !tab->Xmpp->Connected(); }));
    tab->Timer1Timer();
    EXPECT_TRUE(waitUntil([&silent] { return silent.hasPendingConnections(); }));
    EXPECT_EQ(tab->Memo1->toPlainText().count(u"] Connecting..."_qs), 2);
    EXPECT_FALSE(tab->LoggedIn);
}

} // namespace
