/*
 * Builds, queries and writes small XML trees, and fills them from an XMPP stream as it arrives.
 * TXMLTag owns its children through unique_ptr, and each child tag points back to its parent,
 * while text nodes get no parent link. TXMLTagParser feeds chunks to a QXmlStreamReader, grows the
 * open element's tree through m_current and queues each finished top-level element for PopTag. The
 * stream:stream header is queued as soon as it opens, so each stanza after it becomes a root of
 * its own.
 */
#include "xmltag.h"

#include <algorithm>

namespace {

const QString streamTag = QStringLiteral("stream:stream");

// Trimmed of control characters and blanks, as names and texts are compared.
QString trimmedBlank(const QString &text)
{
    qsizetype from = 0, to = text.size();
    // Every code unit up to 32, meaning control characters and space, is dropped from both ends;
    // for example "\n  body \t" gives "body".
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

} // namespace

QString XMLEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // All five characters are escaped, so the result fits in element content and inside either
        // kind of quoted attribute.
        case '&': out += QStringLiteral("&amp;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

TXMLCData::TXMLCData(QString text) : Text(std::move(text))
{
    Name = QStringLiteral("#TEXT");
    // NodeType 3 is how Text() finds text nodes, and IsTag checks for 1.
    NodeType = 3;
}

QString TXMLCData::AsXML() const
{
    return XMLEscape(Text);
}

TXMLTag::TXMLTag(const QString &name)
{
    Name = name;
    NodeType = 1;
}

TXMLTag *TXMLTag::AddChild(const QString &name)
{
    auto child = std::make_unique<TXMLTag>(name);
    // Only child tags get a Parent. endElement climbs through it, and a tag with no Parent is a
    // root.
    child->Parent = this;
    TXMLTag *added = child.get();
    Children.push_back(std::move(child));
    return added;
}

TXMLCData *TXMLTag::AddText(const QString &text)
{
    auto node = std::make_unique<TXMLCData>(text);
    TXMLCData *added = node.get();
    Children.push_back(std::move(node));
    return added;
}

TXMLTag *TXMLTag::AddTextChild(const QString &name, const QString &text)
{
    TXMLTag *child = AddChild(name);
    child->AddText(text);
    return child;
}

TXMLTag *TXMLTag::AddNamespacedChild(const QString &name, const QString &ns)
{
    TXMLTag *child = AddChild(name);
    child->SetAttr(QStringLiteral("xmlns"), ns);
    return child;
}

void TXMLTag::SetAttr(const QString &name, const QString &value)
{
    // A binary search keeps Attributes sorted by name, and an existing name is overwritten, so a
    // name never appears twice. For example, setting "type" and then "id" stores id first.
    const auto at = std::lower_bound(Attributes.begin(), Attributes.end(), name,
                                     [](const auto &pair, const QString &n) { return pair.first < n; });
    if (at != Attributes.end() && at->first == name)
        at->second = value;
    else
        Attributes.insert(at, {name, value});
}

QString TXMLTag::Attr(const QString &name) const
{
    for (const auto &[key, value] : Attributes) {
        if (key == name)
            return value;
    }
    return {};
}

TXMLTag *TXMLTag::FindChild(const QString &name) const
{
    // Only the asked name is trimmed, not the stored ones, and the first child tag with that name
    // wins.
    const QString wanted = trimmedBlank(name);
    for (const auto &node : Children) {
        if (node->IsTag() && node->Name == wanted)
            return static_cast<TXMLTag *>(node.get());
    }
    return nullptr;
}

QString TXMLTag::Text() const
{
    // Only the first text node counts, trimmed: in <a>x<b/>y</a> the result is x.
    for (const auto &node : Children) {
        if (node->NodeType == 3)
            return trimmedBlank(static_cast<TXMLCData *>(node.get())->Text);
    }
    return {};
}

QString TXMLTag::ChildText(const QString &name) const
{
    const TXMLTag *child = FindChild(name);
    return child ? child->Text() : QString();
}

QList<TXMLTag *> TXMLTag::ChildElements() const
{
    QList<TXMLTag *> out;
    for (const auto &node : Children) {
        if (node->IsTag())
            out.append(static_cast<TXMLTag *>(node.get()));
    }
    return out;
}

QString TXMLTag::Namespace() const
{
    // Uses the tag's own xmlns, or else the first child element that has one, so <iq><query
    // xmlns="x"/></iq> gives x. When neither has one, the cache stays empty and the search is
    // repeated on every call.
    if (NamespaceCache.isEmpty()) {
        NamespaceCache = Attr(QStringLiteral("xmlns"));
        for (const TXMLTag *child : ChildElements()) {
            if (!NamespaceCache.isEmpty())
                break;
            NamespaceCache = child->Attr(QStringLiteral("xmlns"));
        }
    }
    return NamespaceCache;
}

QString TXMLTag::AsXML() const
{
    QString out = QLatin1Char('<') + Name;
    for (const auto &[key, value] : Attributes)
        out += QLatin1Char(' ') + key + QStringLiteral("=\"") + XMLEscape(value) + QLatin1Char('"');
    // A tag without children is written self-closing. Attribute values are escaped; names are
    // written as stored.
    if (Children.empty())
        return out + QStringLiteral("/>");
    out += QLatin1Char('>');
    for (const auto &node : Children)
        out += node->AsXML();
    return out + QStringLiteral("</") + Name + QLatin1Char('>');
}

TXMLTagParser::TXMLTagParser()
{
    Reset();
}

void TXMLTagParser::Reset()
{
    // clear drops buffered data and any error, so the stream that follows STARTTLS or
    // authentication starts fresh.
    m_reader.clear();
    // Prefixes stay part of the names ("stream:features"); xmlns stays an attribute.
    m_reader.setNamespaceProcessing(false);
    m_tags.clear();
    m_root.reset();
    m_current = nullptr;
    m_inStream = false;
    m_streamEnded = false;
}

void TXMLTagParser::ParseXML(const QByteArray &chunk)
{
    m_reader.addData(chunk);
    // With data added piece by piece, atEnd means the buffered bytes are used up, not that the
    // stream is over.
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw EXMLStream(QStringLiteral("DTD tidak diizinkan dalam aliran XML"));
        case QXmlStreamReader::StartElement:
            startElement();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace-only text is dropped, and so is text outside any open element, such as
            // between stanzas, because m_current is null there.
            if (m_current && !m_reader.isWhitespace())
                m_current->AddText(m_reader.text().toString());
            break;
        case QXmlStreamReader::EndDocument:
            m_streamEnded = true;
            break;
        default:
            break;
        }
    }
    // A premature end only means the chunk stopped inside an element. The reader keeps its place
    // and continues with the next chunk.
    if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        throw EXMLStream(m_reader.errorString());
}

void TXMLTagParser::startElement()
{
    const QString name = m_reader.qualifiedName().toString();
    TXMLTag *tag = nullptr;
    // With no element open, this element starts a new root. After the header has been queued, this
    // is where each stanza begins.
    if (!m_current) {
        m_root = std::make_unique<TXMLTag>(name);
        tag = m_root.get();
    } else {
        tag = m_current->AddChild(name);
    }
    for (const QXmlStreamAttribute &attr : m_reader.attributes())
        tag->SetAttr(attr.qualifiedName().toString(), attr.value().toString());
    m_current = tag;
    // Only the first top-level stream:stream is taken as the header, and its attributes are
    // already set at this point.
    if (!m_inStream && !tag->Parent && name == streamTag) {
        // The header never closes until the stream ends: reported now, stanzas go below it.
        m_inStream = true;
        m_tags.push_back(std::move(m_root));
        m_current = nullptr;
    }
}

void TXMLTagParser::endElement()
{
    // Inside the stream, m_current is null at an end tag only when no stanza is open, so the tag
    // closing here is the header.
    if (!m_current) {
        // The end of the stream header.
        m_streamEnded = true;
        return;
    }
    if (m_current->Parent) {
        m_current = m_current->Parent;
        return;
    }
    // A root closing is complete, so the whole tree moves to the queue and m_root is left empty
    // for the next stanza.
    m_tags.push_back(std::move(m_root));
    m_current = nullptr;
}

std::unique_ptr<TXMLTag> TXMLTagParser::PopTag()
{
    // An empty queue gives nullptr, so a caller can pop until null after each chunk.
    if (m_tags.empty())
        return nullptr;
    auto tag = std::move(m_tags.front());
    m_tags.pop_front();
    return tag;
}
