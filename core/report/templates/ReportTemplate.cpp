/*
 * Reads a report template from XML into a ReportTemplate and writes one back, with the bandKinds
 * table serving both directions. TemplateReader walks the document with a pull parser, one private
 * method per element. It turns every invalid attribute, unknown element or XML error into a
 * ReportError carrying the file label and the current line. For fields, toXml writes only the
 * attributes that differ from the reader's defaults, so a saved template reads back to the same
 * values. saveFile relies on this round trip and parses its own output before touching the disk.
 */
#include "ReportTemplate.h"

#include "Barcode.h"
#include "FileProblem.h"
#include "ReportError.h"
#include "WholeFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <utility>

namespace {

// Each kind's XML name; bandKindName and readBand both scan this table, so a new kind must be
// added here to be read or written.
constexpr std::array<std::pair<BandKind, const char *>, 7> bandKinds{{
    {BandKind::Title, "title"},
    {BandKind::PageHeader, "pageHeader"},
    {BandKind::Header, "header"},
    {BandKind::Data, "data"},
    {BandKind::Footer, "footer"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "pageFooter"},
}};

// Reads one template; every fault is reported with its line through fail().
class TemplateReader {
public:
    TemplateReader(const QByteArray &xml, QString fileLabel)
        : m_xml(xml), m_fileLabel(std::move(fileLabel))
    {
    }

    ReportTemplate read()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
            fail(QStringLiteral("elemen <report> tidak ada"));
        ReportTemplate result;
        // Children may come in any order and may repeat, with a later one replacing an earlier
        // one. Labels are checked against the page read so far, which is why toXml writes page
        // before labels.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"page")
                result.page = readPage();
            else if (m_xml.name() == u"font")
                readFont(result);
            else if (m_xml.name() == u"labels")
                result.labels = readLabels(result.page);
            else if (m_xml.name() == u"band")
                result.bands << readBand();
            else
                fail(QStringLiteral("elemen <%1> tidak dikenal").arg(m_xml.name()));
        }
        // readNextStartElement also stops on malformed or truncated XML, so this check reports a
        // parse error in the same form as the other faults.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return result;
    }

private:
    [[noreturn]] void fail(const QString &reason)
    {
        throw ReportError(QStringLiteral("Template laporan %1 rusak (baris %2): %3")
                              .arg(m_fileLabel)
                              .arg(m_xml.lineNumber())
                              .arg(reason));
    }

    double number(const char *name, double fallback, double minimum)
    {
        const auto text = m_xml.attributes().value(QLatin1String(name));
        // A missing attribute and an empty one both give the fallback, and the fallback is not
        // itself checked against minimum.
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok);
        // A value below minimum fails instead of being clamped: width="15" on page, whose minimum
        // is 20, throws.
        if (!ok || value < minimum)
            fail(QStringLiteral("nilai %1=\"%2\" tidak sah").arg(QLatin1String(name), text));
        return value;
    }

    bool flag(const char *name)
    {
        const auto text = m_xml.attributes().value(QLatin1String(name));
        // Only "1" and "true" count; "yes", "TRUE" or a missing attribute give false.
        return text == u"1" || text == u"true";
    }

    PaperSetup readPage()
    {
        PaperSetup page;
        page.width = number("width", page.width, 20);
        page.height = number("height", page.height, 20);
        page.marginLeft = number("left", page.marginLeft, 0);
        page.marginTop = number("top", page.marginTop, 0);
        page.marginRight = number("right", page.marginRight, 0);
        page.marginBottom = number("bottom", page.marginBottom, 0);
        // The page must leave at least 10 units to print in, across and down: a height of 50 with
        // top 25 and bottom 20 leaves 5 and fails.
        if (page.contentWidth() < 10 || page.height - page.marginTop - page.marginBottom < 10)
            fail(QStringLiteral("margin lebih besar dari kertas"));
        // Skipping past the end element leaves the reader ready for the next sibling; any child
        // elements of page are passed over unread.
        m_xml.skipCurrentElement();
        return page;
    }

    LabelSheet readLabels(const PaperSetup &page)
    {
        LabelSheet labels;
        // Counts are read as numbers and truncated, so columns="2.7" becomes 2. The minimum of 1
        // keeps the gap terms below from going negative.
        labels.columns = int(number("columns", 1, 1));
        labels.rows = int(number("rows", 1, 1));
        labels.width = number("width", labels.width, 5);
        labels.height = number("height", labels.height, 5);
        labels.horizontalGap = number("hgap", 0, 0);
        labels.verticalGap = number("vgap", 0, 0);
        // Only the left and top margins enter the fit: 3 columns 60 wide with hgap 5 and left 5
        // need 195, which fits a page 200 wide. The 0.01 allowance lets decimal sizes that add up
        // exactly to the page pass.
        const double across = page.marginLeft + labels.columns * labels.width
                              + (labels.columns - 1) * labels.horizontalGap;
        const double down =
            page.marginTop + labels.rows * labels.height + (labels.rows - 1) * labels.verticalGap;
        if (across > page.width + 0.01 || down > page.height + 0.01)
            fail(QStringLiteral("label tidak muat di kertas"));
        m_xml.skipCurrentElement();
        return labels;
    }

    void readFont(ReportTemplate &result)
    {
        const auto family = m_xml.attributes().value(QLatin1String("family"));
        // An empty or missing family keeps the family already set, either the default or one from
        // an earlier font element.
        if (!family.isEmpty())
            result.fontFamily = family.toString();
        result.fontSize = number("size", result.fontSize, 1);
        m_xml.skipCurrentElement();
    }

    ReportBand readBand()
    {
        ReportBand band;
        const auto kind = m_xml.attributes().value(QLatin1String("kind"));
        bool known = false;
        // The loop does not stop at a match; the names in the table are distinct, so at most one
        // entry sets the kind.
        for (const auto &[value, name] : bandKinds) {
            if (kind == QLatin1String(name)) {
                band.kind = value;
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("jenis band \"%1\" tidak dikenal").arg(kind));
        band.source = m_xml.attributes().value(QLatin1String("source")).toString().trimmed();
        // Only header, data and footer bands need a source; a source on any other kind is read,
        // but toXml does not write it.
        if (band.hasSource() && band.source.isEmpty())
            fail(QStringLiteral("band %1 tanpa source").arg(kind));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"line")
                fail(QStringLiteral("elemen <%1> tidak dikenal").arg(m_xml.name()));
            band.lines << readLine();
        }
        return band;
    }

    ReportLine readLine()
    {
        ReportLine line;
        const auto rule = m_xml.attributes().value(QLatin1String("rule"));
        // Any other rule value silently gives no rules.
        line.ruleAbove = rule == u"above" || rule == u"both";
        line.ruleBelow = rule == u"below" || rule == u"both";
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"field")
                fail(QStringLiteral("elemen <%1> tidak dikenal").arg(m_xml.name()));
            line.fields << readField();
        }
        return line;
    }

    ReportField readField()
    {
        ReportField field;
        // A missing width gives 0, which writeField also leaves out, so the value survives a save.
        field.width = number("width", 0, 0);
        const auto align = m_xml.attributes().value(QLatin1String("align"));
        if (align == u"right")
            field.align = Qt::AlignRight;
        else if (align == u"center")
            field.align = Qt::AlignHCenter;
        else if (!align.isEmpty() && align != u"left")
            fail(QStringLiteral("align=\"%1\" tidak sah").arg(align));
        field.format = m_xml.attributes().value(QLatin1String("format")).toString();
        field.fontFamily = m_xml.attributes().value(QLatin1String("font")).toString();
        field.fontSize = number("size", 0, 0);
        field.bold = flag("bold");
        field.italic = flag("italic");
        // The name is lowercased before the check, so the attribute's letter case does not matter
        // when it is matched against barcodeSymbologies().
        field.barcode = m_xml.attributes().value(QLatin1String("barcode")).toString().toLower();
        if (!field.barcode.isEmpty() && !barcodeSymbologies().contains(field.barcode))
            fail(QStringLiteral("barcode=\"%1\" tidak dikenal").arg(field.barcode));
        // The height attribute is read for every field, but writeField writes it only alongside a
        // barcode.
        field.barHeight = number("height", field.barHeight, 1);
        field.barcodeText = flag("hrt");
        // readElementText flags an error on a child element inside a field. The reader then stops,
        // and read() reports the error through its hasError check.
        field.text = m_xml.readElementText();
        return field;
    }

    QXmlStreamReader m_xml;
    QString m_fileLabel;
};

QString numberText(double value)
{
    // Ten significant digits drop floating-point noise, turning 0.1 + 0.2 into "0.3", while
    // ordinary sizes such as 210 stay "210".
    return QString::number(value, 'g', 10);
}

void writeField(QXmlStreamWriter &xml, const ReportField &field)
{
    xml.writeStartElement(QStringLiteral("field"));
    if (field.width > 0)
        xml.writeAttribute(QStringLiteral("width"), numberText(field.width));
    // Right is tested before centre, so a value carrying both flags is saved as right. Left is the
    // reader's default and is never written.
    if (field.align & Qt::AlignRight)
        xml.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
    else if (field.align & Qt::AlignHCenter)
        xml.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
    if (!field.format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), field.format);
    if (!field.fontFamily.isEmpty())
        xml.writeAttribute(QStringLiteral("font"), field.fontFamily);
    if (field.fontSize > 0)
        xml.writeAttribute(QStringLiteral("size"), numberText(field.fontSize));
    if (field.bold)
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (field.italic)
        xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (!field.barcode.isEmpty()) {
        xml.writeAttribute(QStringLiteral("barcode"), field.barcode);
        xml.writeAttribute(QStringLiteral("height"), numberText(field.barHeight));
        if (field.barcodeText)
            xml.writeAttribute(QStringLiteral("hrt"), QStringLiteral("1"));
    }
    // writeCharacters escapes markup characters, so field text containing "<" or "&" reads back
    // unchanged.
    xml.writeCharacters(field.text);
    xml.writeEndElement();
}

void writeLine(QXmlStreamWriter &xml, const ReportLine &line)
{
    xml.writeStartElement(QStringLiteral("line"));
    if (line.ruleAbove || line.ruleBelow) {
        // The attribute is written only when at least one rule is set, because readLine treats a
        // missing rule as none.
        xml.writeAttribute(QStringLiteral("rule"), line.ruleAbove && line.ruleBelow
                                                       ? QStringLiteral("both")
                                                   : line.ruleAbove ? QStringLiteral("above")
                                                                    : QStringLiteral("below"));
    }
    for (const ReportField &field : line.fields)
        writeField(xml, field);
    xml.writeEndElement();
}

} // namespace

bool ReportBand::hasSource() const
{
    return kind == BandKind::Header || kind == BandKind::Data || kind == BandKind::Footer;
}

QString bandKindName(BandKind kind)
{
    for (const auto &[value, name] : bandKinds) {
        if (value == kind)
            return QLatin1String(name);
    }
    // Reached only for a value outside bandKinds; it gives an empty name, which readBand would
    // reject when the file is read back.
    return {};
}

QString bandKindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("Judul");
    case BandKind::PageHeader:
        return QStringLiteral("Kepala Halaman");
    case BandKind::Header:
        return QStringLiteral("Kepala Data");
    case BandKind::Data:
        return QStringLiteral("Data");
    case BandKind::Footer:
        return QStringLiteral("Kaki Data");
    case BandKind::Summary:
        return QStringLiteral("Ringkasan");
    case BandKind::PageFooter:
        return QStringLiteral("Kaki Halaman");
    }
    return {};
}

ReportTemplate ReportTemplate::fromXml(const QByteArray &xml, const QString &fileLabel)
{
    // fileLabel is used only in error messages; the bytes are parsed as given.
    return TemplateReader(xml, fileLabel).read();
}

QByteArray ReportTemplate::toXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("width"), numberText(page.width));
    xml.writeAttribute(QStringLiteral("height"), numberText(page.height));
    xml.writeAttribute(QStringLiteral("left"), numberText(page.marginLeft));
    xml.writeAttribute(QStringLiteral("top"), numberText(page.marginTop));
    xml.writeAttribute(QStringLiteral("right"), numberText(page.marginRight));
    xml.writeAttribute(QStringLiteral("bottom"), numberText(page.marginBottom));
    xml.writeEndElement();
    // Labels come right after page, so the reader checks them against this page and not against
    // the default one.
    if (labels.isSet()) {
        xml.writeStartElement(QStringLiteral("labels"));
        xml.writeAttribute(QStringLiteral("columns"), QString::number(labels.columns));
        xml.writeAttribute(QStringLiteral("rows"), QString::number(labels.rows));
        xml.writeAttribute(QStringLiteral("width"), numberText(labels.width));
        xml.writeAttribute(QStringLiteral("height"), numberText(labels.height));
        xml.writeAttribute(QStringLiteral("hgap"), numberText(labels.horizontalGap));
        xml.writeAttribute(QStringLiteral("vgap"), numberText(labels.verticalGap));
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("font"));
    xml.writeAttribute(QStringLiteral("family"), fontFamily);
    xml.writeAttribute(QStringLiteral("size"), numberText(fontSize));
    xml.writeEndElement();
    for (const ReportBand &band : bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("kind"), bandKindName(band.kind));
        // The source is written for the three kinds that need one; an empty source there makes the
        // round trip in saveFile fail.
        if (band.hasSource())
            xml.writeAttribute(QStringLiteral("source"), band.source);
        for (const ReportLine &line : band.lines)
            writeLine(xml, line);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

ReportTemplate ReportTemplate::loadFile(const QString &path)
{
    QFile file(path);
    // Existence is tested first so that a missing file and an unreadable one get different
    // messages.
    if (!file.exists())
        throw ReportError(QStringLiteral("Template laporan %1 tidak ditemukan.").arg(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportError(QStringLiteral("Template laporan %1 tidak dapat dibaca: %2")
                              .arg(path, fileProblemText(file)));
    }
    return fromXml(file.readAll(), path);
}

void ReportTemplate::saveFile(const QString &path) const
{
    const QByteArray xml = toXml();
    // Never write a file that could not be read back (an emptied source, bad margins).
    try {
        // The parsed result is discarded; any ReportError is rewrapped so its message says the
        // file was not saved.
        fromXml(xml, path);
    } catch (const ReportError &error) {
        throw ReportError(
            QStringLiteral("Template laporan %1 tidak disimpan: %2").arg(path, error.message()));
    }
    const QString failure = writeWholeFile(path, xml);
    // writeWholeFile returns an empty string on success and otherwise a message, which is appended
    // to this one.
    if (!failure.isEmpty())
        throw ReportError(QStringLiteral("Template laporan tidak dapat disimpan. ") + failure);
}
