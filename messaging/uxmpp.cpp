/*
 * An XMPP client over TTCPClient: Login connects, each connect resets the state and opens a
 * stream, and received bytes go to the parser, whose complete tags are dispatched by name. The
 * stage is taken from state. Before TLS only starttls is accepted; after TLS, SASL runs with
 * SCRAM-SHA-1, else CRAM-MD5, else PLAIN. After SASL success a new stream follows, then resource
 * binding and an optional session. Then come the roster request, presence, the ping timer and
 * OnLogin. Messages go out only once m_sessionStarted is set; a failure emits OnError and drops
 * the socket, and a disconnect resets state and emits OnLogout.
 */
#include "uxmpp.h"

#include <QRandomGenerator>

namespace {

const QString saslNs = QStringLiteral("urn:ietf:params:xml:ns:xmpp-sasl");

QString bareOf(const QString &jid)
{
    // Text before the first '/': "u@h/r" gives "u@h"; without a slash the whole string comes back.
    return jid.section(QLatin1Char('/'), 0, 0);
}

QString firstChildName(const TXMLTag &tag)
{
    const QList<TXMLTag *> children = tag.ChildElements();
    // Gives the name of the first child element, or an empty string; used to name the condition of
    // a stream error or a SASL failure.
    return children.isEmpty() ? QString() : children.first()->Name;
}

} // namespace

QDateTime StampToLocalTime(const QString &stamp)
{
    // An empty or unparseable stamp falls back to the current time, never to an invalid QDateTime.
    const QDateTime at = QDateTime::fromString(stamp.trimmed(), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime() : QDateTime::currentDateTime();
}

TXmpp::TXmpp(QObject *parent) : QObject(parent)
{
    // A ping goes out every 60 s, and the next tick fails if it is still unanswered. So a link
    // that dies just after an answered ping is dropped at the second tick, about 120 s later.
    m_pingTimer.setInterval(60000);
    connect(&m_pingTimer, &QTimer::timeout, this, &TXmpp::PingTick);
    connect(&m_tcp, &TTCPClient::OnConnected, this, &TXmpp::TcpConnected);
    connect(&m_tcp, &TTCPClient::OnDisconnected, this, &TXmpp::TcpDisconnected);
    connect(&m_tcp, &TTCPClient::OnData, this, &TXmpp::TcpReceived);
    // After the TLS handshake the stream is opened again from the start, as starttls requires.
    connect(&m_tcp, &TTCPClient::OnTlsReady, this, &TXmpp::OpenStream);
    connect(&m_tcp, &TTCPClient::OnTlsFailed, this, [this](const QString &text) {
        RaiseError(QStringLiteral("SSL connection failed! ") + text);
    });
    connect(&m_tcp, &TTCPClient::OnSocketError, this, &TXmpp::RaiseError);
    connect(&m_tcp, &TTCPClient::OnConnectFailed, this, &TXmpp::RaiseError);
}

TXmpp::~TXmpp()
{
    // Logout first, then every connection from the socket to this object is cut, so later socket
    // signals reach no handler here.
    Logout();
    m_tcp.disconnect(this);
}

QString TXmpp::BareJid() const
{
    // An id without '@' gets the host added: "u" with Host "h" gives "u@h"; an id with '@' is kept
    // as it is.
    const QString id = JabberID.trimmed();
    return id.contains(QLatin1Char('@')) ? id : id + QLatin1Char('@') + Host.trimmed();
}

QString TXmpp::Domain() const
{
    // Everything after the first '@' of BareJid, used as the stream target, the TLS peer name and
    // the ping target.
    return BareJid().section(QLatin1Char('@'), 1);
}

void TXmpp::ResetState()
{
    // Runs on both connect and disconnect, so a new connection never inherits authentication, a
    // session or a pending bind, session, roster or ping id.
    m_scram.reset();
    m_cramMd5 = false;
    m_fullJid.clear();
    m_bindId.clear();
    m_sessionId.clear();
    m_rosterId.clear();
    m_pingId.clear();
    m_authenticated = false;
    m_sessionStarted = false;
    m_sessionOffered = false;
    m_iqCounter = 0;
    m_messageCounter = 0;
    // Receivers tell messages apart by their ids, which must therefore differ from those of
    // every earlier connection, also across restarts of the program.
    m_connectionToken = QString::number(QRandomGenerator::system()->generate64(), 36);
}

QString TXmpp::NextId()
{
    // The counter is zero-padded to 8 digits, so the first id after a reset is "00000001". Replies
    // are matched against these ids in HandleIq.
    return QStringLiteral("%1").arg(++m_iqCounter, 8, 10, QLatin1Char('0'));
}

void TXmpp::SendText(const QString &text, const QString &shown)
{
    // Text is dropped without error while unconnected; callers get no sign of it.
    if (!m_tcp.Connected())
        return;
    m_tcp.Send(text.toUtf8());
    // When given, shown replaces the real text in the debug log, which keeps SASL payloads out of
    // it as "***".
    Q_EMIT OnDebugXML(QStringLiteral("Kirim : ") + (shown.isEmpty() ? text : shown));
}

void TXmpp::OpenStream()
{
    // The server starts a new stream too: what was read of the old one is done with.
    m_parser.Reset();
    // The domain is XML-escaped because it comes from user settings.
    SendText(
        QStringLiteral("<stream:stream to=\"") + XMLEscape(Domain())
        + QStringLiteral("\"  xmlns=\"jabber:client\" "
                         "xmlns:stream=\"http://etherx.jabber.org/streams\"  version=\"1.0\">"));
}

void TXmpp::RaiseError(const QString &message)
{
    Q_EMIT OnError(message);
}

void TXmpp::failAndClose(const QString &message)
{
    // The error is emitted before the socket is closed, so listeners get the reason ahead of the
    // drop.
    RaiseError(message);
    m_tcp.Disconnect();
}

void TXmpp::Login()
{
    // Does nothing while connected; the settings are copied on each call, so changes to them apply
    // from the next Login.
    if (m_tcp.Connected())
        return;
    m_tcp.Host = Host.trimmed();
    m_tcp.Port = Port;
    m_tcp.PeerName = Domain();
    m_tcp.CaFile = CaFile;
    m_tcp.Fingerprint = Fingerprint;
    m_tcp.Connect();
}

void TXmpp::Logout()
{
    // Before authentication the socket is just dropped, with no presence or stream close.
    if (m_authenticated) {
        SendText(QStringLiteral("<presence type=\"unavailable\"/>"));
        SendText(QStringLiteral("</stream:stream>"));
    }
    m_tcp.Disconnect();
}

void TXmpp::TcpConnected()
{
    // A new connection token is drawn here, before the first byte of the new stream.
    ResetState();
    SendText(QStringLiteral("<?xml version=\"1.0\"?>"));
    OpenStream();
}

void TXmpp::TcpDisconnected()
{
    m_pingTimer.stop();
    ResetState();
    Q_EMIT OnLogout();
}

// The raw bytes are logged before parsing, so data that breaks the parser still appears in the
// debug log.
void TXmpp::TcpReceived(const QByteArray &data)
{
    Q_EMIT OnDebugXML(QString::fromUtf8(data));
    try {
        m_parser.ParseXML(data);
    } catch (const EXMLStream &e) {
        failAndClose(QStringLiteral("XML stream error ") + e.message());
        return;
    }
    // Tags queued behind one whose handler closed the connection are not handled.
    while (auto tag = m_parser.PopTag()) {
        HandleTag(*tag);
        if (!m_tcp.Connected())
            return;
    }
    // A server-side end of stream gets the closing presence and stream tag if authenticated, then
    // the socket is closed.
    if (m_parser.StreamEnded())
        Logout();
}

void TXmpp::HandleTag(const TXMLTag &tag)
{
    const QString &name = tag.Name;
    // Tag names not listed here are ignored without an answer.
    if (name == u"stream:error")
        failAndClose(QStringLiteral("XML stream error ") + firstChildName(tag));
    else if (name == u"stream:features")
        HandleFeatures(tag);
    else if (name == u"proceed")
        m_tcp.StartTLS();
    else if (name == u"challenge")
        HandleChallenge(tag);
    else if (name == u"success")
        HandleSuccess(tag);
    else if (name == u"failure")
        failAndClose(QStringLiteral("Failure: ") + firstChildName(tag));
    else if (name == u"iq")
        HandleIq(tag);
    else if (name == u"presence")
        HandlePresence(tag);
    else if (name == u"message")
        HandleMessage(tag);
}

void TXmpp::HandleFeatures(const TXMLTag &tag)
{
    // This branch is taken after authentication. A session element without an optional child means
    // a session iq must follow the bind.
    if (m_authenticated) {
        const TXMLTag *session = tag.FindChild(QStringLiteral("session"));
        m_sessionOffered = session && !session->HasChild(QStringLiteral("optional"));
        SendBind();
        return;
    }
    // Without TLS, only a starttls offer is accepted; PLAIN or anything else is never tried in
    // clear text.
    if (!m_tcp.Encrypted()) {
        if (tag.HasChild(QStringLiteral("starttls")))
            SendText(QStringLiteral("<starttls xmlns=\"urn:ietf:params:xml:ns:xmpp-tls\"/>"));
        else
            failAndClose(
                QStringLiteral("Server tidak menawarkan TLS: login tanpa enkripsi ditolak!"));
        return;
    }
    // Mechanism names are compared in upper case, so an offer in any letter case matches.
    QStringList offered;
    if (const TXMLTag *mechanisms = tag.FindChild(QStringLiteral("mechanisms"))) {
        for (const TXMLTag *mechanism : mechanisms->ChildElements())
            offered << mechanism->Text().toUpper();
    }
    // Only the local part of the bare JID is the SASL user name.
    const QString user = BareJid().section(QLatin1Char('@'), 0, 0);
    if (offered.contains(u"SCRAM-SHA-1")) {
        // This SCRAM state is kept for HandleChallenge and for checking the server proof in
        // HandleSuccess.
        m_scram.emplace(user, Password);
        SendAuth(QStringLiteral("SCRAM-SHA-1"), m_scram->clientFirst());
    } else if (offered.contains(u"CRAM-MD5")) {
        m_cramMd5 = true;
        SendAuth(QStringLiteral("CRAM-MD5"), {});
    } else if (offered.contains(u"PLAIN")) {
        // Only reached inside TLS whose certificate was verified.
        SendAuth(QStringLiteral("PLAIN"), '\0' + user.toUtf8() + '\0' + Password.toUtf8());
    } else {
        failAndClose(QStringLiteral("SASL authentication failed!"));
    }
}

// The payload goes out Base64-encoded; an empty payload gives an empty auth element, as CRAM-MD5
// needs.
void TXmpp::SendAuth(const QString &mechanism, const QByteArray &payload)
{
    const QString head = QStringLiteral("<auth xmlns=\"") + saslNs
                         + QStringLiteral("\" mechanism=\"") + mechanism + QStringLiteral("\">");
    SendText(head + QString::fromLatin1(payload.toBase64()) + QStringLiteral("</auth>"),
             head + QStringLiteral("***</auth>"));
}

void TXmpp::SendResponse(const QByteArray &payload)
{
    const QString head = QStringLiteral("<response xmlns=\"") + saslNs + QStringLiteral("\">");
    SendText(head + QString::fromLatin1(payload.toBase64()) + QStringLiteral("</response>"),
             head + QStringLiteral("***</response>"));
}

void TXmpp::HandleChallenge(const TXMLTag &tag)
{
    const QByteArray challenge = QByteArray::fromBase64(tag.Text().toLatin1());
    // CRAM-MD5 is answered once: the flag is cleared, so a further challenge goes down the SCRAM
    // path and fails there, as no SCRAM state exists.
    if (m_cramMd5 && !challenge.isEmpty()) {
        m_cramMd5 = false;
        SendResponse(
            cramMd5Response(BareJid().section(QLatin1Char('@'), 0, 0), Password, challenge));
        return;
    }
    if (!m_scram) {
        failAndClose(QStringLiteral("SASL authentication failed!"));
        return;
    }
    const QByteArray final = m_scram->clientFinal(challenge);
    // An empty final message means the SCRAM state refused the server's challenge.
    if (final.isEmpty())
        failAndClose(QStringLiteral("SASL/SCRAM-SHA-1 authentication failed!"));
    else
        SendResponse(final);
}

void TXmpp::HandleSuccess(const TXMLTag &tag)
{
    // Only SCRAM success carries a server proof to check; CRAM-MD5 and PLAIN success are taken as
    // they come.
    if (m_scram && !m_scram->serverFinalValid(QByteArray::fromBase64(tag.Text().toLatin1()))) {
        failAndClose(QStringLiteral("SASL/SCRAM-SHA-1: server tidak dapat membuktikan akun!"));
        return;
    }
    m_scram.reset();
    m_authenticated = true;
    // The new stream's features arrive with m_authenticated set, which leads HandleFeatures to the
    // bind.
    OpenStream();
}

void TXmpp::SendBind()
{
    TXMLTag iq(QStringLiteral("iq"));
    iq.SetAttr(QStringLiteral("type"), QStringLiteral("set"));
    // The id is remembered so HandleIq can pick out the bind reply.
    m_bindId = NextId();
    iq.SetAttr(QStringLiteral("id"), m_bindId);
    iq.AddNamespacedChild(QStringLiteral("bind"),
                          QStringLiteral("urn:ietf:params:xml:ns:xmpp-bind"))
        ->AddTextChild(QStringLiteral("resource"), Resource);
    SendText(iq.AsXML());
}

void TXmpp::SessionReady()
{
    // Set before the roster request and presence, since SendMessage and PingTick check it.
    m_sessionStarted = true;
    m_rosterId = NextId();
    SendText(QStringLiteral("<iq type=\"get\" id=\"") + m_rosterId
             + QStringLiteral("\"><query xmlns=\"jabber:iq:roster\"/></iq>"));
    SendAvailable();
    m_pingTimer.start();
    Q_EMIT OnLogin();
}

void TXmpp::SendIqResult(const TXMLTag &iq)
{
    TXMLTag reply(QStringLiteral("iq"));
    reply.SetAttr(QStringLiteral("type"), QStringLiteral("result"));
    // The result reuses the request's id and goes back to its sender when a from is given.
    reply.SetAttr(QStringLiteral("id"), iq.Attr(QStringLiteral("id")));
    if (!iq.Attr(QStringLiteral("from")).isEmpty())
        reply.SetAttr(QStringLiteral("to"), iq.Attr(QStringLiteral("from")));
    SendText(reply.AsXML());
}

void TXmpp::HandleIq(const TXMLTag &tag)
{
    const QString type = tag.Attr(QStringLiteral("type"));
    const QString id = tag.Attr(QStringLiteral("id"));
    // Only result and error replies are matched against the ids of this client's own requests.
    const bool answer = type == u"result" || type == u"error";
    if (answer && !id.isEmpty() && id == m_bindId) {
        m_bindId.clear();
        if (type == u"error") {
            failAndClose(QStringLiteral("Resource binding gagal!"));
            return;
        }
        const TXMLTag *bind = tag.FindChild(QStringLiteral("bind"));
        // The full JID the server bound becomes the from of every sent message; it is empty if the
        // reply had no jid.
        m_fullJid = bind ? bind->ChildText(QStringLiteral("jid")) : QString();
        Q_EMIT OnDebugXML(QStringLiteral("***Logging In"));
        if (m_sessionOffered) {
            m_sessionId = NextId();
            SendText(QStringLiteral("<iq type=\"set\" id=\"") + m_sessionId
                     + QStringLiteral(
                         "\"><session xmlns=\"urn:ietf:params:xml:ns:xmpp-session\"/></iq>"));
        } else {
            SessionReady();
        }
        return;
    }
    if (answer && !id.isEmpty() && id == m_sessionId) {
        m_sessionId.clear();
        if (type == u"error")
            failAndClose(QStringLiteral("Session gagal!"));
        else
            SessionReady();
        return;
    }
    // Clearing the id lets the next tick send a new ping instead of failing.
    if (answer && !id.isEmpty() && id == m_pingId) {
        m_pingId.clear();
        return;
    }
    const TXMLTag *query = tag.FindChild(QStringLiteral("query"));
    const bool roster = query && query->Attr(QStringLiteral("xmlns")) == u"jabber:iq:roster";
    const QString from = tag.Attr(QStringLiteral("from"));
    // A roster push counts only from our own account (or the server on its behalf).
    const bool ours = from.isEmpty() || bareOf(from).compare(BareJid(), Qt::CaseInsensitive) == 0;
    // The roster is accepted only as the reply to this connection's request or as a push from the
    // own account.
    if (roster && ((type == u"result" && id == m_rosterId) || (type == u"set" && ours))) {
        for (const TXMLTag *item : query->ChildElements()) {
            if (item->Name == u"item" && !item->Attr(QStringLiteral("jid")).isEmpty())
                Q_EMIT OnRosterItem(item->Attr(QStringLiteral("jid")),
                                    item->Attr(QStringLiteral("name")),
                                    item->Attr(QStringLiteral("subscription")));
        }
        // Only a push is acknowledged; the reply to the roster request is not.
        if (type == u"set")
            SendIqResult(tag);
        return;
    }
    if (type == u"get" && tag.HasChild(QStringLiteral("ping"))) {
        SendIqResult(tag);
        return;
    }
    // Any other get or set gets service-unavailable; an unmatched result or error is ignored.
    if (type == u"get" || type == u"set") {
        TXMLTag reply(QStringLiteral("iq"));
        reply.SetAttr(QStringLiteral("type"), QStringLiteral("error"));
        reply.SetAttr(QStringLiteral("id"), id);
        if (!from.isEmpty())
            reply.SetAttr(QStringLiteral("to"), from);
        TXMLTag *error = reply.AddChild(QStringLiteral("error"));
        error->SetAttr(QStringLiteral("type"), QStringLiteral("cancel"));
        error->AddNamespacedChild(QStringLiteral("service-unavailable"),
                                  QStringLiteral("urn:ietf:params:xml:ns:xmpp-stanzas"));
        SendText(reply.AsXML());
    }
}

void TXmpp::HandlePresence(const TXMLTag &tag)
{
    const QString type = tag.Attr(QStringLiteral("type"));
    // Presence errors are dropped without a signal.
    if (type == u"error")
        return;
    const QString from = tag.Attr(QStringLiteral("from"));
    const qsizetype slash = from.indexOf(QLatin1Char('/'));
    // Split at the first '/': "u@h/r" gives "u@h" and "r". Without a slash, both values are the
    // whole from.
    Q_EMIT OnPresence(type, slash < 0 ? from : from.left(slash),
                      slash < 0 ? from : from.mid(slash + 1),
                      tag.ChildText(QStringLiteral("status")));
}

void TXmpp::HandleMessage(const TXMLTag &tag)
{
    const QString to = tag.Attr(QStringLiteral("to"));
    const QString from = tag.Attr(QStringLiteral("from"));
    // Only messages with a sender and addressed to the own bare JID, in any letter case, are
    // taken.
    if (from.isEmpty() || bareOf(to).compare(BareJid(), Qt::CaseInsensitive) != 0)
        return;
    const QString type = tag.Attr(QStringLiteral("type"));
    const TXMLTag *body = tag.FindChild(QStringLiteral("body"));
    if (!body)
        return;
    const TXMLTag *html = tag.FindChild(QStringLiteral("html"));
    const QString htmlText = html ? html->AsXML() : QString();
    if (type == u"groupchat") {
        // No room is joined, so no member is known.
        Q_EMIT OnMessage(QString(), body->Text(), htmlText, QDateTime::currentDateTime(),
                         TMessageType::mtRoom, tag.Attr(QStringLiteral("id")));
        return;
    }
    // Any type other than chat or groupchat, including a missing type, is dropped.
    if (type != u"chat")
        return;
    QDateTime stamp = QDateTime::currentDateTime();
    const TXMLTag *delay = tag.FindChild(QStringLiteral("x"));
    if (!delay)
        delay = tag.FindChild(QStringLiteral("delay"));
    // The stamp is taken only from the legacy or the current delay namespace; otherwise the
    // arrival time stands.
    if (delay
        && (delay->Namespace() == u"jabber:x:delay" || delay->Namespace() == u"urn:xmpp:delay"))
        stamp = StampToLocalTime(delay->Attr(QStringLiteral("stamp")));
    Q_EMIT OnMessage(from, body->Text(), htmlText, stamp, TMessageType::mtPersonal,
                     tag.Attr(QStringLiteral("id")));
}

void TXmpp::SendPresenceTo(const QString &jid, const QString &type)
{
    // The jid is escaped; the type comes only from the fixed strings of the callers below.
    SendText(QStringLiteral("<presence to=\"") + XMLEscape(jid) + QStringLiteral("\" type=\"")
             + type + QStringLiteral("\"/>"));
}

void TXmpp::SendSubscribe(const QString &jid)
{
    SendPresenceTo(jid, QStringLiteral("subscribe"));
}

void TXmpp::SendSubscribed(const QString &jid)
{
    SendPresenceTo(jid, QStringLiteral("subscribed"));
}

void TXmpp::SendUnsubscribe(const QString &jid)
{
    SendPresenceTo(jid, QStringLiteral("unsubscribe"));
}

void TXmpp::SendAvailable()
{
    // Available has no type: a server refuses type "available" as a bad request.
    SendText(QStringLiteral("<presence/>"));
}

QString TXmpp::SendMessage(const QString &to, const QString &text, const QString &xhtml,
                           TMessageType type, const QString &idKind)
{
    // An empty id tells the caller nothing was sent because no session is open.
    if (!m_sessionStarted)
        return {};
    // The counter is padded to at least 5 digits and followed by the connection token: kind ""
    // with counter 1 and token "k" gives "00001-k".
    const QString id = idKind
                       + QStringLiteral("%1-%2")
                             .arg(++m_messageCounter, 5, 10, QLatin1Char('0'))
                           .arg(m_connectionToken);
    TXMLTag message(QStringLiteral("message"));
    message.SetAttr(QStringLiteral("from"), m_fullJid);
    message.SetAttr(QStringLiteral("id"), id);
    message.SetAttr(QStringLiteral("to"), to);
    message.SetAttr(QStringLiteral("type"), type == TMessageType::mtRoom
                                                ? QStringLiteral("groupchat")
                                                : QStringLiteral("chat"));
    // The body carries the plain text and the xhtml goes inside the html body; both callers below
    // pass the same text for both.
    message.AddTextChild(QStringLiteral("body"), text);
    message
        .AddNamespacedChild(QStringLiteral("html"),
                            QStringLiteral("http://jabber.org/protocol/xhtml-im"))
        ->AddNamespacedChild(QStringLiteral("body"), QStringLiteral("http://www.w3.org/1999/xhtml"))
        ->AddText(xhtml);
    SendText(message.AsXML());
    return id;
}

QString TXmpp::SendChat(const QString &to, const QString &text)
{
    return SendMessage(to, text, text, TMessageType::mtPersonal);
}

QString TXmpp::SendReply(const QString &to, const QString &text)
{
    // The ReplyIdKind prefix marks replies by their id.
    return SendMessage(to, text, text, TMessageType::mtPersonal, ReplyIdKind);
}

void TXmpp::PingTick()
{
    // Without a session the timer stops itself; SessionReady starts it again.
    if (!m_sessionStarted) {
        m_pingTimer.stop();
        return;
    }
    if (!m_pingId.isEmpty()) {
        // The last ping went unanswered: the link is dead though the socket has not noticed.
        failAndClose(QStringLiteral("Server tidak menjawab ping"));
        return;
    }
    // The id is remembered so its reply clears it in HandleIq before the next tick.
    m_pingId = NextId();
    SendText(QStringLiteral("<iq type=\"get\" id=\"") + m_pingId + QStringLiteral("\" to=\"")
             + XMLEscape(Domain()) + QStringLiteral("\"><ping xmlns=\"urn:xmpp:ping\"/></iq>"));
}
