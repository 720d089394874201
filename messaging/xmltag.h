#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamReader>

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

// A fault in the XML stream: malformed XML, a DTD, or a stream error from the server.
class EXMLStream : public std::runtime_error {
public:
    explicit EXMLStream(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

QString XMLEscape(const QString &text);

class TXMLNode {
public:
    virtual ~TXMLNode() = default;
    bool IsTag() const { return NodeType == 1; }
    virtual QString AsXML() const { return {}; }

    QString Name;
    int NodeType = 0;
};

class TXMLCData : public TXMLNode {
public:
    explicit TXMLCData(QString text);
    QString AsXML() const override;

    QString Text;
};

class TXMLTag : public TXMLNode {
public:
    explicit TXMLTag(const QString &name = {});

    TXMLTag *AddChild(const QString &name);
    TXMLCData *AddText(const QString &text);
    TXMLTag *AddTextChild(const QString &name, const QString &text);
    TXMLTag *AddNamespacedChild(const QString &name, const QString &ns);
    void SetAttr(const QString &name, const QString &value);
    QString Attr(const QString &name) const;
    TXMLTag *FindChild(const QString &name) const;
    bool HasChild(const QString &name) const { return FindChild(name) != nullptr; }
    QString Text() const;
    QString ChildText(const QString &name) const;
    QList<TXMLTag *> ChildElements() const;
    int NodeCount() const { return int(Children.size()); }
    QString Namespace() const;
    QString AsXML() const override;

    std::vector<std::unique_ptr<TXMLNode>> Children;
    // Sorted by name, so an element is always written the same way.
    QList<QPair<QString, QString>> Attributes;
    TXMLTag *Parent = nullptr;

private:
    mutable QString NamespaceCache;
};

// Reads one XMPP stream as it arrives, in chunks of any size. The stream header is
// reported as a finished root when it opens; each element inside it when it closes. A
// chunk that ends inside an element keeps the element open for the next one.
class TXMLTagParser {
public:
    TXMLTagParser();

    // Throws EXMLStream on malformed XML or any DTD; the stream cannot go on after that.
    void ParseXML(const QByteArray &chunk);
    std::unique_ptr<TXMLTag> PopTag();
    // The server closed its stream.
    bool StreamEnded() const { return m_streamEnded; }
    // A new stream starts (after STARTTLS and after authentication).
    void Reset();

private:
    void startElement();
    void endElement();

    QXmlStreamReader m_reader;
    std::deque<std::unique_ptr<TXMLTag>> m_tags;
    std::unique_ptr<TXMLTag> m_root;
    TXMLTag *m_current = nullptr;
    bool m_inStream = false;
    bool m_streamEnded = false;
};
