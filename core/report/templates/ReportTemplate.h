#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <Qt>

// One cell of a line: literal text with [expressions], a width in millimetres (0 takes
// what the line has left), an alignment, a value format and font overrides.
struct ReportField {
    QString text;
    double width = 0;
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
    QString fontFamily;  // empty: the report's font
    double fontSize = 0; // 0: the report's size
    bool bold = false;
    bool italic = false;
    // A barcode field draws its text as bars of this symbology (see barcodeSymbologies()),
    // barHeight millimetres high, with the human-readable text under them when asked.
    QString barcode;
    double barHeight = 10;
    bool barcodeText = false;

    friend bool operator==(const ReportField &, const ReportField &) = default;
};

// A row of fields, optionally with a rule drawn above or below it.
struct ReportLine {
    QList<ReportField> fields;
    bool ruleAbove = false;
    bool ruleBelow = false;

    friend bool operator==(const ReportLine &, const ReportLine &) = default;
};

enum class BandKind { Title, PageHeader, Header, Data, Footer, Summary, PageFooter };

// A band is printed as a whole: header, data and footer bands belong to a named row
// source; a data band repeats for each of its rows.
struct ReportBand {
    BandKind kind = BandKind::Data;
    QString source;
    QList<ReportLine> lines;

    bool hasSource() const;
    friend bool operator==(const ReportBand &, const ReportBand &) = default;
};

// Paper and margins in millimetres.
struct PaperSetup {
    double width = 210;
    double height = 297;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;

    double contentWidth() const { return width - marginLeft - marginRight; }
    friend bool operator==(const PaperSetup &, const PaperSetup &) = default;
};

// A sheet of labels in millimetres: each row of a data band fills one label, left to right
// and then down, columns x rows labels to a page. Without columns the report flows in bands.
struct LabelSheet {
    int columns = 0;
    int rows = 1;
    double width = 50;
    double height = 25;
    double horizontalGap = 0;
    double verticalGap = 0;

    bool isSet() const { return columns > 0; }
    friend bool operator==(const LabelSheet &, const LabelSheet &) = default;
};

// A report template as the .lrf file holds it (XML, see doc/report-templates.md).
struct ReportTemplate {
    PaperSetup page;
    LabelSheet labels;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    QList<ReportBand> bands;

    // Reads the XML; a fault throws ReportError naming fileLabel and the line.
    static ReportTemplate fromXml(const QByteArray &xml, const QString &fileLabel);
    QByteArray toXml() const;

    // Reads a file; a missing or unreadable file throws ReportError naming it.
    static ReportTemplate loadFile(const QString &path);
    // Writes the whole file or nothing, and only a template that reads back; a failure
    // throws ReportError naming the file.
    void saveFile(const QString &path) const;

    friend bool operator==(const ReportTemplate &, const ReportTemplate &) = default;
};

QString bandKindName(BandKind kind);
// The Indonesian caption the designer shows for a band kind.
QString bandKindCaption(BandKind kind);
