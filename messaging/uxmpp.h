#pragma once

#include "sasl.h"
#include "tcpclient.h"
#include "xmltag.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <optional>

enum class TMessageType { mtRoom, mtPersonal };

// The XMPP client of the chat tab, on the window thread: STARTTLS (required), SASL,
// resource binding, session, presences, chat messages and pings.
// The ids of the messages this program sends: the kind, a five-digit counter of the
// connection, "-" and the connection's random token ("msg00001-k3x9").
inline const QString MessageIdKind = QStringLiteral("msg");
inline const QString ReplyIdKind = QStringLiteral("ans");

class TXmpp : public QObject {
    Q_OBJECT
public:
    explicit TXmpp(QObject *parent = nullptr);
    ~TXmpp() override;

    QString Host;
    quint16 Port = 5222;
    // "user@domain", or the user alone with the domain taken from Host.
    QString JabberID;
    QString Password;
    QString Resource = QStringLiteral("TRW");
    // Trust for a shop's own server beside the system's CAs.
    QString CaFile;
    QString Fingerprint;

    QString BareJid() const;
    QString Domain() const;
    const QString &FullJid() const { return m_fullJid; }
    bool SessionStarted() const { return m_sessionStarted; }
    bool Connected() const { return m_tcp.Connected(); }

    void Login();
    void Logout();
    void SendSubscribe(const QString &jid);
    void SendSubscribed(const QString &jid);
    // Ends our subscription to the contact's presence.
    void SendUnsubscribe(const QString &jid);
    void SendAvailable();
    // The id of the sent message, unique across connections and restarts; empty when nothing
    // was sent (no session yet).
    QString SendMessage(const QString &to, const QString &text, const QString &xhtml,
                        TMessageType type, const QString &idKind = MessageIdKind);
    QString SendChat(const QString &to, const QString &text);
    // A chat message answering a store message: its id, "ans" where a message has "msg", tells
    // the receiver it is an answer, never to be answered again.
    QString SendReply(const QString &to, const QString &text);
    void PingTick();

Q_SIGNALS:
    // Every received chunk as read, every sent text with "Kirim : "; never a SASL secret.
    void OnDebugXML(const QString &text);
    void OnError(const QString &message);
    void OnLogin();
    void OnLogout();
    void OnMessage(const QString &from, const QString &text, const QString &html,
                   const QDateTime &timeStamp, TMessageType type, const QString &id);
    void OnPresence(const QString &type, const QString &jid, const QString &resource,
                    const QString &status);
    // A roster entry from the server's list or a push; subscription "remove" drops it.
    void OnRosterItem(const QString &jid, const QString &name, const QString &subscription);

private:
    void ResetState();
    QString NextId();
    void SendText(const QString &text, const QString &shown = {});
    void SendPresenceTo(const QString &jid, const QString &type);
    void OpenStream();
    void RaiseError(const QString &message);
    void failAndClose(const QString &message);

    void TcpConnected();
    void TcpDisconnected();
    void TcpReceived(const QByteArray &data);
    void HandleTag(const TXMLTag &tag);
    void HandleFeatures(const TXMLTag &tag);
    void HandleChallenge(const TXMLTag &tag);
    void HandleSuccess(const TXMLTag &tag);
    void HandleIq(const TXMLTag &tag);
    void HandlePresence(const TXMLTag &tag);
    void HandleMessage(const TXMLTag &tag);
    void SendBind();
    void SessionReady();
    void SendIqResult(const TXMLTag &iq);
    void SendAuth(const QString &mechanism, const QByteArray &payload);
    void SendResponse(const QByteArray &payload);

    TTCPClient m_tcp;
    TXMLTagParser m_parser;
    QTimer m_pingTimer;
    std::optional<ScramSha1> m_scram;
    QString m_fullJid;
    QString m_bindId;
    QString m_sessionId;
    QString m_rosterId;
    QString m_pingId;
    bool m_cramMd5 = false;
    bool m_authenticated = false;
    bool m_sessionStarted = false;
    bool m_sessionOffered = false;
    int m_iqCounter = 0;
    int m_messageCounter = 0;
    QString m_connectionToken;
};

// XEP-0082 date and time ("2026-12-14T03:00:00Z", "...+07:00") in local time; the current
// time when the text is empty or faulty.
QDateTime StampToLocalTime(const QString &stamp);
