/*
 * Tests TXMLTagParser, which takes a stream's bytes in any chunks and queues each finished root
 * element for PopTag, the open stream header counting as one at once, and TXMLTag, the tree it
 * builds. parse feeds the chunks, drains the queue after each one and writes every tag with AsXML,
 * adding (end) once the stream's closing tag was seen. The same cases run whole, byte by byte and
 * cut at random; malformed input must throw EXMLStream.
 */
#include "xmltag.h"

#include <QRandomGenerator>

namespace {

const QByteArray header =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='localhost' version='1.0'>";

// The roots a text gives, each written out again.
QStringList parse(const QList<QByteArray> &chunks)
{
    TXMLTagParser parser;
    QStringList out;
    for (const QByteArray &chunk : chunks) {
        parser.ParseXML(chunk);
        while (auto tag = parser.PopTag())
            out << tag->AsXML();
    }
    if (parser.StreamEnded())
        out << QStringLiteral("(end)");
    return out;
}

struct StreamCase {
    const char *what;
    QByteArray text;
    QStringList roots;
};

// Quotes become double and attributes come out in name order, so the header reads from, id,
// version, xmlns, xmlns:stream.
const QString headerXml = QStringLiteral(
    "<stream:stream from=\"localhost\" id=\"s1\" version=\"1.0\" xmlns=\"jabber:client\" "
    "xmlns:stream=\"http://etherx.jabber.org/streams\"/>");

// In the references case &#65; comes back as A and the CDATA content is written escaped, since
// AsXML escapes text and keeps no CDATA section.
const std::vector<StreamCase> streamCases = {
    {"the header is a finished root at once", header, {headerXml}},
    {"an element with an attribute, an empty child and text",
     header + "<a x='1'><b/>t</a>", {headerXml, QStringLiteral("<a x=\"1\"><b/>t</a>")}},
    {"two stanzas in one text, in order",
     header + "<message id='1'><body>x</body></message><message id='2'><body>y</body></message>",
     {headerXml, QStringLiteral("<message id=\"1\"><body>x</body></message>"),
      QStringLiteral("<message id=\"2\"><body>y</body></message>")}},
    {"blank text between elements is dropped, other text kept as written",
     header + "<a>  <b/>  x </a>", {headerXml, QStringLiteral("<a><b/>  x </a>")}},
    {"references and CDATA arrive as text",
     header + "<body>&lt;b&gt; &amp; &#65;<![CDATA[<raw>]]></body>",
     {headerXml, QStringLiteral("<body>&lt;b&gt; &amp; A&lt;raw&gt;</body>")}},
    {"prefixed names and xmlns stay as written",
     header + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>",
     {headerXml, QStringLiteral("<stream:features><starttls xmlns=\"urn:ietf:params:xml:ns:xmpp-tls\"/>"
                                "</stream:features>")}},
    {"an unfinished stanza is not reported", header + "<message><body>x</bo", {headerXml}},
    {"the stream's end is seen", header + "<a/></stream:stream>",
     {headerXml, QStringLiteral("<a/>"), QStringLiteral("(end)")}},
    {"comments and processing instructions are skipped", header + "<!-- c --><a><?pi x?></a>",
     {headerXml, QStringLiteral("<a/>")}},
};

} // namespace

TEST(StanzaParser, StreamCasesInOneChunkAndByteByByte)
{
    for (const StreamCase &c : streamCases) {
        SCOPED_TRACE(c.what);
        // One byte per call gives the same roots, so the parser keeps its place across chunk
        // boundaries inside names, attributes and references alike.
        EXPECT_EQ(parse({c.text}), c.roots);
        QList<QByteArray> bytes;
        for (char byte : c.text)
            bytes << QByteArray(1, byte);
        EXPECT_EQ(parse(bytes), c.roots);
    }
}

TEST(StanzaParser, FaultsAreStreamErrors)
{
    // Two cases have no stream header: a DOCTYPE is refused wherever it stands, and a second root
    // after a finished <a/> is refused too.
    const std::vector<std::pair<const char *, QByteArray>> faults = {
        {"a DTD", "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY a 'b'>]><stream:stream>"},
        {"a DTD after the header's declaration", "<!DOCTYPE stream:stream><stream:stream>"},
        {"an undeclared entity", header + "<a>&bomb;</a>"},
        {"a mismatched end tag", header + "<a></b>"},
        {"a second document root", "<a/><b/>"},
        {"a broken attribute", header + "<a x=1/>"},
    };
    for (const auto &[what, text] : faults) {
        SCOPED_TRACE(what);
        TXMLTagParser parser;
        EXPECT_THROW(parser.ParseXML(text), EXMLStream);
    }
}

TEST(StanzaParser, ResetStartsANewStream)
{
    TXMLTagParser parser;
    parser.ParseXML(header + "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
    // Reset drops the unpopped header and proceed tag as well as the parse state: only the second
    // stream's tags come out.
    parser.Reset();
    parser.ParseXML(header + "<a/>");
    QStringList names;
    while (auto tag = parser.PopTag())
        names << tag->Name;
    EXPECT_EQ(names, (QStringList{u"stream:stream"_qs, u"a"_qs}));
    EXPECT_EQ(parser.PopTag(), nullptr);
}

// Random cuts of valid streams give the same stanzas; random damage gives a stream error
// or stanzas, never a crash or a hang.
TEST(StanzaParser, FuzzedChunksAndBytes)
{
    // The fixed seed makes every run pick the same cases, damage and cuts, so a failure repeats.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 300; ++round) {
        const StreamCase &c = streamCases[random.bounded(int(streamCases.size()))];
        QByteArray text = c.text;
        const bool damage = round % 2 == 1;
        if (damage) {
            // One to three bytes are overwritten with any of 256 values, as bounded excludes its
            // upper end.
            for (int i = random.bounded(1, 4); i > 0; --i)
                text[random.bounded(int(text.size()))] = char(random.bounded(256));
        }
        QList<QByteArray> chunks;
        for (qsizetype at = 0; at < text.size();) {
            // Chunks are 1 to 11 bytes; the last may be shorter as mid stops at the text's end.
            const qsizetype size = random.bounded(1, 12);
            chunks << text.mid(at, size);
            at += size;
        }
        if (!damage) {
            EXPECT_EQ(parse(chunks), c.roots) << c.what;
            continue;
        }
        // A damaged text may still parse; only EXMLStream is tolerated, and any other exception
        // fails the test.
        try {
            parse(chunks);
        } catch (const EXMLStream &) {
        }
    }
}

TEST(XmlTree, BuildingAndReading)
{
    TXMLTag message(u"message"_qs);
    message.SetAttr(u"type"_qs, u"chat"_qs);
    message.SetAttr(u"id"_qs, u"a<&\"'>"_qs);
    // Setting type again replaces its value, and AsXML lists id before type, in name order.
    message.SetAttr(u"type"_qs, u"normal"_qs);
    message.AddTextChild(u"body"_qs, u"  x < y  "_qs);
    message.AddNamespacedChild(u"delay"_qs, u"urn:xmpp:delay"_qs);
    EXPECT_EQ(message.AsXML(),
              u"<message id=\"a&lt;&amp;&quot;&apos;&gt;\" type=\"normal\"><body>  x &lt; y  </body>"
              "<delay xmlns=\"urn:xmpp:delay\"/></message>"_qs);
    // ChildText trims the name it looks for and the text it returns, while FindChild and Attr
    // match names exactly, case included.
    EXPECT_EQ(message.ChildText(u" body "_qs), u"x < y"_qs);
    EXPECT_EQ(message.FindChild(u"Body"_qs), nullptr);
    EXPECT_EQ(message.Attr(u"ID"_qs), QString());
    EXPECT_EQ(message.NodeCount(), 2);
    // message has no xmlns of its own, yet Namespace gives its delay child's.
    EXPECT_EQ(message.Namespace(), u"urn:xmpp:delay"_qs);
    EXPECT_EQ(message.FindChild(u"body"_qs)->Parent, &message);
    EXPECT_EQ(TXMLTag(u"x"_qs).Text(), QString());
}
