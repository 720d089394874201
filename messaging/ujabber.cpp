/*
 * Builds the chat tab that runs this station's XMPP client: login and connection settings, a chat
 * line, the contact tree and a log. LoadSettings reads the ini file and chat settings. Login
 * copies the fields into the client, and XmppLogin saves the sealed password and marks the tab
 * logged in. Personal messages from allowed accounts are queued in the main state's
 * IncomingMessages for the store intake, and Timer4 sends queued answers from OutgoingMessages,
 * one per tick. Timer1 retries the login every ten seconds while Auto Connect is checked, and the
 * single-shot Timer2 starts a login a second after creation when the saved jauto is 1.
 */
#include "ujabber.h"

#include "DialogService.h"
#include "IniFile.h"
#include "JabberPassword.h"
#include "LogExcerpt.h"
#include "MainState.h"
#include "StoreIntake.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString ConnectionSection = QStringLiteral("Koneksi");

QString now()
{
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

// The timer is parented to owner, so it is deleted with the tab. It is not started here.
QTimer *makeTimer(QObject *owner, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(interval);
    return timer;
}

} // namespace

// Timer1 ticks every 10 s for reconnecting, Timer2 once after 1 s for the first auto connect, and
// Timer4 every 100 ms for the answer queue.
TFJabber::TFJabber(QWidget *parent)
    : QWidget(parent), Xmpp(new TXmpp(this)), Eid(new QLineEdit), ehost(new QLineEdit),
      Epass(new QLineEdit), Button1(new QPushButton(QStringLiteral("Login"))),
      CheckBox1(new QCheckBox(QStringLiteral("Auto Connect"))), Edit6(new QLineEdit),
      EPort(new QLineEdit), EAllow(new QLineEdit), ECa(new QLineEdit), EFinger(new QLineEdit),
      BtnSimpanPengaturan(new QPushButton(QStringLiteral("Simpan Pengaturan"))),
      Edit4(new QLineEdit), edit5(new QLineEdit), Button6(new QPushButton(QStringLiteral("Send"))),
      Button3(new QPushButton(QStringLiteral("Add"))),
      Button4(new QPushButton(QStringLiteral("Acc"))), tv(new QTreeWidget),
      Memo1(new QPlainTextEdit), Timer1(makeTimer(this, 10000)), Timer2(makeTimer(this, 1000)),
      Timer4(makeTimer(this, 100))
{
    Eid->setObjectName(QStringLiteral("Eid"));
    ehost->setObjectName(QStringLiteral("ehost"));
    Epass->setObjectName(QStringLiteral("Epass"));
    Epass->setEchoMode(QLineEdit::Password);
    Edit6->setReadOnly(true);
    EPort->setObjectName(QStringLiteral("EPort"));
    EAllow->setObjectName(QStringLiteral("EAllow"));
    ECa->setObjectName(QStringLiteral("ECa"));
    EFinger->setObjectName(QStringLiteral("EFinger"));
    BtnSimpanPengaturan->setObjectName(QStringLiteral("BtnSimpanPengaturan"));
    EPort->setMaxLength(5);
    EAllow->setPlaceholderText(QStringLiteral("toko2@server, toko3@server"));
    ECa->setPlaceholderText(QStringLiteral("kosong: CA sistem"));
    EFinger->setPlaceholderText(QStringLiteral("SHA-256, mis. AB:CD:..."));
    Memo1->setReadOnly(true);
    // The log keeps only the last 5000 lines, dropping the oldest.
    Memo1->setMaximumBlockCount(5000);
    tv->setHeaderLabels({QStringLiteral("Kontak"), QStringLiteral("Status")});

    auto *login = new QGroupBox(QStringLiteral("Login"));
    auto *loginForm = new QFormLayout(login);
    loginForm->addRow(QStringLiteral("ID"), Eid);
    loginForm->addRow(QStringLiteral("Host"), ehost);
    loginForm->addRow(QStringLiteral("Password"), Epass);
    auto *loginButtons = new QHBoxLayout;
    loginButtons->addWidget(Button1);
    loginButtons->addWidget(CheckBox1);
    loginForm->addRow(loginButtons);
    loginForm->addRow(QStringLiteral("Full ID"), Edit6);

    // Who may change this station's data, and how the server is trusted.
    auto *settings = new QGroupBox(QStringLiteral("Pengaturan"));
    auto *settingsForm = new QFormLayout(settings);
    settingsForm->addRow(QStringLiteral("Port"), EPort);
    settingsForm->addRow(QStringLiteral("Akun Diizinkan"), EAllow);
    settingsForm->addRow(QStringLiteral("File CA"), ECa);
    settingsForm->addRow(QStringLiteral("Fingerprint"), EFinger);
    settingsForm->addRow(BtnSimpanPengaturan);

    auto *chat = new QGroupBox(QStringLiteral("Chat"));
    auto *chatForm = new QFormLayout(chat);
    chatForm->addRow(QStringLiteral("Tujuan"), Edit4);
    chatForm->addRow(QStringLiteral("Pesan"), edit5);
    auto *chatButtons = new QHBoxLayout;
    chatButtons->addWidget(Button6);
    chatButtons->addWidget(Button3);
    chatButtons->addWidget(Button4);
    chatForm->addRow(chatButtons);

    auto *left = new QVBoxLayout;
    left->addWidget(login);
    left->addWidget(settings);
    left->addWidget(chat);
    left->addWidget(tv, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(Memo1, 2);

    // Enter moves through the login fields and then presses Login; in the chat it sends.
    connect(Eid, &QLineEdit::returnPressed, ehost, [this] {
        ehost->setFocus();
        ehost->selectAll();
    });
    connect(ehost, &QLineEdit::returnPressed, Epass, [this] {
        Epass->setFocus();
        Epass->selectAll();
    });
    connect(Epass, &QLineEdit::returnPressed, this, &TFJabber::Button1Click);
    const QList<QLineEdit *> settingsOrder{EPort, EAllow, ECa, EFinger};
    // Each settings field passes focus to the next. The last one, EFinger, is left out of the loop
    // and saves instead.
    for (qsizetype i = 0; i + 1 < settingsOrder.size(); ++i) {
        QLineEdit *next = settingsOrder[i + 1];
        connect(settingsOrder[i], &QLineEdit::returnPressed, next, [next] {
            next->setFocus();
            next->selectAll();
        });
    }
    connect(EFinger, &QLineEdit::returnPressed, this, &TFJabber::BtnSimpanPengaturanClick);
    connect(Edit4, &QLineEdit::returnPressed, edit5, [this] {
        edit5->setFocus();
        edit5->selectAll();
    });
    connect(edit5, &QLineEdit::returnPressed, this, &TFJabber::Button6Click);

    connect(Button1, &QPushButton::clicked, this, &TFJabber::Button1Click);
    connect(BtnSimpanPengaturan, &QPushButton::clicked, this, &TFJabber::BtnSimpanPengaturanClick);
    connect(Button3, &QPushButton::clicked, this, &TFJabber::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFJabber::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TFJabber::Button6Click);
    // toggled also follows a setChecked from code, such as in Timer2Timer or after a failed
    // password save, while clicked below fires only on the user's click, so only a click writes
    // jauto.
    connect(CheckBox1, &QCheckBox::toggled, Timer1,
            [this](bool on) { on ? Timer1->start() : Timer1->stop(); });
    connect(CheckBox1, &QCheckBox::clicked, this, &TFJabber::CheckBox1Click);
    connect(Timer1, &QTimer::timeout, this, &TFJabber::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFJabber::Timer2Timer);
    connect(Timer4, &QTimer::timeout, this, &TFJabber::Timer4Timer);
    connect(tv, &QTreeWidget::itemDoubleClicked, this, &TFJabber::tvDblClick);

    connect(Xmpp, &TXmpp::OnLogin, this, &TFJabber::XmppLogin);
    connect(Xmpp, &TXmpp::OnLogout, this, &TFJabber::XmppLogout);
    connect(Xmpp, &TXmpp::OnError, this, &TFJabber::XmppError);
    connect(Xmpp, &TXmpp::OnDebugXML, this, &TFJabber::XmppDebugXML);
    connect(Xmpp, &TXmpp::OnMessage, this,
            [this](const QString &from, const QString &text, const QString &,
                   const QDateTime &stamp, TMessageType type,
                   const QString &id) { XmppMessage(from, text, stamp, type, id); });
    connect(Xmpp, &TXmpp::OnPresence, this,
            [this](const QString &type, const QString &jid, const QString &,
                   const QString &status) { XmppPresence(type, jid, status); });
    connect(Xmpp, &TXmpp::OnRosterItem, this,
            [this](const QString &jid, const QString &, const QString &subscription) {
                XmppRosterItem(jid, subscription);
            });
    // Timer2 fires once, a second after construction, and reads AutoConnect as it is by then.
    Timer2->setSingleShot(true);
    Timer2->start();
    Timer4->start();
}

TFJabber::~TFJabber()
{
    // The client logs out as it goes; the tab is no longer there to hear of it.
    Xmpp->disconnect(this);
}

void TFJabber::LoadSettings(const QString &folder)
{
    m_folder = folder;
    IniFile ini(IniFile::pathIn(folder));
    Eid->setText(ini.value(ConnectionSection, QStringLiteral("jid")));
    ehost->setText(ini.value(ConnectionSection, QStringLiteral("jhost")));
    // The stored jpass is the sealed form written by XmppLogin, opened with the folder's key.
    Epass->setText(openPassword(folder, ini.value(ConnectionSection, QStringLiteral("jpass"))));
    // A missing or non-numeric jauto gives 0, so auto connect stays off.
    AutoConnect = ini.value(ConnectionSection, QStringLiteral("jauto")).toInt();
    applySettings(readChatSettings(folder));
}

void TFJabber::applySettings(const ChatSettings &settings)
{
    // Settings holds the values in force. The fields show them back as typedOf gives them.
    Settings = settings;
    Xmpp->CaFile = settings.caFile;
    Xmpp->Fingerprint = settings.fingerprint;
    const TypedChatSettings typed = typedOf(settings);
    EPort->setText(typed.port);
    EAllow->setText(typed.allowed);
    ECa->setText(typed.caFile);
    EFinger->setText(typed.fingerprint);
}

void TFJabber::BtnSimpanPengaturanClick()
{
    const MainState &state = mainState();
    // Only a logged-in user of level 1 may save. UserLevel is compared as the text "1".
    if (!state.LoggedIn || state.UserLevel != u"1") {
        dialogs().information(
            QStringLiteral("Pengaturan Koneksi Toko hanya dapat disimpan oleh user level 1!"));
        return;
    }
    const ChatSettingsCheck check =
        checkChatSettings({EPort->text(), EAllow->text(), ECa->text(), EFinger->text()});
    if (!check.settings) {
        dialogs().information(check.refusal);
        return;
    }
    const ChatSettings &changed = *check.settings;
    // Only a change of port, CA file or fingerprint needs a new connection. A changed allow-list
    // takes effect at once, since IsAllowed reads Settings on each message.
    const bool reconnect = changed.port != Settings.port || changed.caFile != Settings.caFile
                           || changed.fingerprint != Settings.fingerprint;
    // Without a folder, the settings are applied for this run only.
    if (!m_folder.isEmpty())
        writeChatSettings(m_folder, changed);
    applySettings(changed);
    LogEvent(QStringLiteral("Pengaturan disimpan"));
    warnWhenNobodyIsAllowed();
    // A connection opened under the old port or trust is made again under the new.
    if (reconnect && Xmpp->Connected()) {
        // The flag makes XmppLogout start Button1Click once the logout completes, so the new port
        // and trust are used.
        m_loginAfterLogout = true;
        Xmpp->Logout();
    }
}

void TFJabber::warnWhenNobodyIsAllowed()
{
    if (Settings.allowed.isEmpty())
        LogEvent(QStringLiteral("Akun Diizinkan kosong: pesan toko dari stasiun lain tidak "
                                "diproses. Isi akunnya di Pengaturan lalu Simpan Pengaturan."));
}

bool TFJabber::IsAllowed(const QString &bareJid) const
{
    return allowedAccount(Settings.allowed, bareJid, Xmpp->Domain());
}

void TFJabber::LogEvent(const QString &text)
{
    log(QStringLiteral("[") + now() + QStringLiteral("] ") + text);
}

void TFJabber::log(const QString &line)
{
    Memo1->appendPlainText(line);
}

void TFJabber::Button1Click()
{
    // The button reads "Logout" while logged in, so its caption chooses between the two actions.
    if (Button1->text() != u"Login") {
        Xmpp->Logout();
        return;
    }
    LogEvent(QStringLiteral("Connecting..."));
    // The trimmed id is written back, so the same text is used to log in and is saved by
    // XmppLogin.
    Eid->setText(Eid->text().trimmed());
    Xmpp->Host = ehost->text().trimmed();
    // The port comes from the saved settings, so an unsaved edit of the Port field is not used.
    Xmpp->Port = Settings.port;
    Xmpp->JabberID = Eid->text();
    Xmpp->Password = Epass->text();
    Xmpp->Login();
}

void TFJabber::XmppLogin()
{
    // Only the first login after a logout saves the credentials and logs, since LoggedIn is reset
    // only in XmppLogout.
    if (!LoggedIn) {
        if (!m_folder.isEmpty()) {
            try {
                // Read before sealPassword, which makes a new key, so the damaged key can still be
                // reported.
                const bool keyDamaged = stationKeyDamaged(m_folder);
                const QString sealed = sealPassword(m_folder, Epass->text());
                if (keyDamaged)
                    LogEvent(QStringLiteral("Jabber.key rusak; kunci baru dibuat"));
                // The password is written only after a login has succeeded with it.
                IniFile(IniFile::pathIn(m_folder))
                    .setValues({{ConnectionSection, QStringLiteral("jpass"), sealed},
                                {ConnectionSection, QStringLiteral("jid"), Eid->text()},
                                {ConnectionSection, QStringLiteral("jhost"), ehost->text()}});
            } catch (const std::exception &e) {
                // Logging in again would only fail the same way: stay out until it is mended.
                LogEvent(QStringLiteral("Login dibatalkan: ") + QString::fromUtf8(e.what())
                         + QStringLiteral(" (periksa hak tulis folder program)"));
                // Unchecking stops Timer1 through the toggled connection, so no retry follows.
                CheckBox1->setChecked(false);
                Xmpp->Logout();
                return;
            }
        }
        LogEvent(QStringLiteral("Logged in"));
        warnWhenNobodyIsAllowed();
    }
    // Runs on every login, so the field shows the full JID of the current session.
    Edit6->setText(Xmpp->FullJid());
    Button1->setText(QStringLiteral("Logout"));
    LoggedIn = true;
}

void TFJabber::XmppLogout()
{
    LogEvent(QStringLiteral("Logged out"));
    Button1->setText(QStringLiteral("Login"));
    LoggedIn = false;
    // The tree and the list are emptied; roster and presence events fill them again through
    // setContact.
    tv->clear();
    Contacts.clear();
    if (m_loginAfterLogout) {
        m_loginAfterLogout = false;
        // Once the socket has finished closing.
        QTimer::singleShot(0, this, &TFJabber::Button1Click);
    }
}

void TFJabber::XmppError(const QString &message)
{
    LogEvent(QStringLiteral("ERROR: ") + message);
}

void TFJabber::XmppDebugXML(const QString &text)
{
    // Only these debug lines reach the log, as progress steps; all others are dropped.
    if (text.startsWith(u"Kirim : <starttls"))
        LogEvent(QStringLiteral("TLS Negotiation..."));
    else if (text.startsWith(u"Kirim : <auth xmlns"))
        LogEvent(QStringLiteral("SSL Negotiation..."));
    else if (text == u"***Logging In")
        LogEvent(QStringLiteral("Logging In..."));
}

void TFJabber::XmppMessage(const QString &from, const QString &text, const QDateTime &,
                           TMessageType type, const QString &id)
{
    if (type != TMessageType::mtPersonal)
        return;
    // "a@b/res" gives the bare "a@b" and the resource "/res" with its slash. The resource is kept
    // under the lower-case bare JID, so Button6Click can write back to the same session.
    const QString bare = from.section(QLatin1Char('/'), 0, 0);
    const qsizetype slash = from.indexOf(QLatin1Char('/'));
    ContactResources.insert(bare.toLower(), slash < 0 ? QString() : from.mid(slash));
    // Messages from this account's own other sessions are not processed.
    if (bare.compare(Xmpp->BareJid(), Qt::CaseInsensitive) == 0)
        return;
    // The queued text has each line followed by a blank, so "CEK" arrives as "CEK ".
    const IncomingMessage message = receivedMessage(bare, text, id);
    const QString &queued = message.Text;
    // A text of any length may come: the log shows its start and its size.
    const QString line = bare + QStringLiteral(" : ") + logExcerpt(queued);
    // Answers are never taken in, so two stations cannot answer each other for ever.
    if (isStoreReply(id, text)) {
        LogEvent(line);
        return;
    }
    // Only accounts on the allow-list change the database; the others get no answer.
    if (!IsAllowed(bare)) {
        LogEvent(line + QStringLiteral(" -- ditolak: akun tidak ada di Akun Diizinkan"));
        return;
    }
    // A "CEK" check is queued but not logged. chopped drops the trailing blank, and an empty text
    // stays empty.
    if (queued.chopped(queued.isEmpty() ? 0 : 1) != u"CEK")
        LogEvent(line);
    // The intake applies it later and answers through OutgoingMessages.
    mainState().IncomingMessages.append(message);
}

void TFJabber::XmppPresence(const QString &type, const QString &jid, const QString &status)
{
    if (type == u"subscribe") {
        // A subscription is granted only to an allowed account; other requests are only logged.
        if (IsAllowed(jid)) {
            Xmpp->SendSubscribed(jid);
            LogEvent(jid + QStringLiteral(" : permintaan pertemanan diterima"));
        } else {
            LogEvent(jid + QStringLiteral(" : permintaan pertemanan tidak diizinkan"));
        }
        return;
    }
    // Presence with no type counts as available. Other types, such as unsubscribed, change
    // nothing.
    if (type.isEmpty() || type == u"available")
        setContact(jid, status.isEmpty() ? QStringLiteral("Online") : status);
    else if (type == u"unavailable")
        setContact(jid, QStringLiteral("Offline"));
}

void TFJabber::XmppRosterItem(const QString &jid, const QString &subscription)
{
    if (subscription == u"remove") {
        // MatchFixedString compares without case, so a tree item that differs only in case is
        // removed too.
        for (QTreeWidgetItem *item : tv->findItems(jid, Qt::MatchFixedString))
            delete item;
        Contacts.removeAll(jid);
        return;
    }
    // A roster item already in the tree keeps its status; a new one starts as Offline until its
    // presence comes.
    if (tv->findItems(jid, Qt::MatchFixedString).isEmpty())
        setContact(jid, QStringLiteral("Offline"));
}

void TFJabber::setContact(const QString &jid, const QString &status)
{
    // The own account is never listed.
    if (jid.compare(Xmpp->BareJid(), Qt::CaseInsensitive) == 0)
        return;
    const QList<QTreeWidgetItem *> found = tv->findItems(jid, Qt::MatchFixedString);
    QTreeWidgetItem *item = found.isEmpty() ? new QTreeWidgetItem(tv, {jid}) : found.first();
    item->setText(1, status);
    if (!Contacts.contains(jid))
        Contacts << jid;
}

void TFJabber::Button6Click()
{
    // The resource seen last from that contact, with its slash, is appended when there is one, so
    // "b@x" after a message from "b@x/pos" goes to "b@x/pos".
    const QString recipient = Edit4->text() + ContactResources.value(Edit4->text().toLower());
    // An empty result from SendChat means the message did not go.
    if (Xmpp->SendChat(recipient, edit5->text()).isEmpty()) {
        LogEvent(QStringLiteral("Pesan tidak terkirim: belum login"));
        return;
    }
    log(QStringLiteral("Send To ") + recipient + QStringLiteral(": ") + edit5->text());
}

void TFJabber::Button3Click()
{
    const auto name =
        dialogs().inputText(QStringLiteral("Add Contac"), QStringLiteral("Contact Name"));
    // A cancelled or empty input sends nothing.
    if (name && !name->isEmpty())
        Xmpp->SendSubscribe(*name);
}

void TFJabber::Button4Click()
{
    const auto name =
        dialogs().inputText(QStringLiteral("Add Contac"), QStringLiteral("Contact Name"));
    // Unlike Button3, this grants a subscription instead of asking for one.
    if (name && !name->isEmpty())
        Xmpp->SendSubscribed(*name);
}

void TFJabber::CheckBox1Click()
{
    // Without a folder, the choice lasts for this run only.
    if (m_folder.isEmpty())
        return;
    IniFile(IniFile::pathIn(m_folder))
        .setValue(ConnectionSection, QStringLiteral("jauto"),
                  CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFJabber::Timer1Timer()
{
    // No check of the internet: a shop's server is often on the local network.
    if (LoggedIn) {
        // Resetting while logged in means a later stall is counted from zero.
        m_loginTicks = 0;
        return;
    }
    if (Xmpp->Connected()) {
        // A login still unfinished a whole period later has stalled: closed now, the next
        // tick starts afresh.
        if (++m_loginTicks >= 2) {
            m_loginTicks = 0;
            Xmpp->Logout();
        }
        return;
    }
    m_loginTicks = 0;
    // Not connected at all, so a fresh login starts as the Login button would; the caption reads
    // "Login" since LoggedIn is false.
    Button1Click();
}

void TFJabber::Timer2Timer()
{
    // Only a saved jauto of exactly 1 connects on start. Checking the box also starts Timer1, so
    // later failures are retried.
    if (AutoConnect != 1)
        return;
    CheckBox1->setChecked(true);
    Button1Click();
}

void TFJabber::Timer4Timer()
{
    QStringList &outgoing = mainState().OutgoingMessages;
    // Nothing is sent while logged out; the entries keep their order until then.
    if (outgoing.isEmpty() || !LoggedIn)
        return;
    // Entries are "address=text" split at the first '=', so the text may itself contain '='. An
    // entry is removed once SendReply returns a non-empty result; otherwise it stays first and is
    // tried again 100 ms later.
    const QString entry = outgoing.first();
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    // An entry without an address cannot go anywhere; the others wait for a session.
    if (equals <= 0 || !Xmpp->SendReply(entry.left(equals), entry.mid(equals + 1)).isEmpty())
        outgoing.removeFirst();
}

void TFJabber::tvDblClick()
{
    if (QTreeWidgetItem *item = tv->currentItem()) {
        Edit4->setText(item->text(0));
        edit5->setFocus();
    }
}
