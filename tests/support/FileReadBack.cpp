/*
 * Reads back PDFs and .xlsx workbooks by running external tools and parsing their output. pdfPages
 * splits pdftotext's output at form feeds. readWorkbook takes the workbook, shared strings, styles
 * and first worksheet out of the zip with unzip, collects sheet names, then turns each cell into
 * its shown text, resolving shared string indices and formatting numbers through their style's
 * number format. writeFileBytes fails the test through gtest assertions.
 */
#include "FileReadBack.h"

#include "SheetFormat.h"
#include "ToolOutput.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QByteArray zipEntry(const QString &zipPath, const QString &entry)
{
    // unzip -p writes the entry's bytes to standard output, which toolOutput returns.
    return toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, entry});
}

// "C12" -> (11, 2)
QPair<int, int> cellPosition(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    // Letters are read in base 26 with A as 1: "AB" gives 1*26+2 = 28, column 27 from 0; the
    // digits after them are the row from 1.
    while (i < reference.size() && reference[i].isLetter())
        column = column * 26 + (reference[i++].unicode() - u'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

bool hasZipEntry(const QString &zipPath, const QString &entry)
{
    // -Z1 lists one entry name per line; names are compared whole, so a prefix of an entry does
    // not match.
    const QByteArray names = toolOutput(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zipPath});
    return names.split('\n').contains(entry.toUtf8());
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    // A shared item (si) may hold several t runs; their texts are joined and the string is added
    // at the item's end, so indices follow item order.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            current.clear();
        else if (reader.isStartElement() && reader.name() == u"t")
            current += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == u"si")
            strings << current;
    }
    return strings;
}

// The number format of each cell style, by the style's index.
QStringList styleFormats(const QByteArray &xml)
{
    QMap<int, QString> custom;
    QStringList formats;
    bool inCellStyles = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"numFmt") {
            custom.insert(reader.attributes().value(QLatin1String("numFmtId")).toInt(),
                          reader.attributes().value(QLatin1String("formatCode")).toString());
        } else if (reader.name() == u"cellXfs") {
            // The flag is set at cellXfs' start and cleared at its end, so xf entries elsewhere,
            // such as in cellStyleXfs, are not taken as cell styles.
            inCellStyles = reader.isStartElement();
        } else if (inCellStyles && reader.isStartElement() && reader.name() == u"xf") {
            const int id = reader.attributes().value(QLatin1String("numFmtId")).toInt();
            // An id declared in numFmts wins; any other id goes to builtInFormat.
            formats << (custom.contains(id) ? custom.value(id) : builtInFormat(id));
        }
    }
    return formats;
}

} // namespace

QStringList pdfPages(const QString &pdfPath)
{
    const QString text = QString::fromUtf8(toolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}));
    QStringList pages = text.split(u'\f');
    // The text after the final form feed is blank and is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

WorkbookContents readWorkbook(const QString &xlsxPath)
{
    WorkbookContents contents;
    QXmlStreamReader workbook(zipEntry(xlsxPath, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet")
            contents.sheetNames << workbook.attributes().value(QLatin1String("name")).toString();
    }
    // A workbook written row by row keeps its texts in the cells and has no shared ones.
    const QString sharedPart = QStringLiteral("xl/sharedStrings.xml");
    const QStringList strings = hasZipEntry(xlsxPath, sharedPart)
                                    ? sharedStrings(zipEntry(xlsxPath, sharedPart))
                                    : QStringList();
    const QStringList formats = styleFormats(zipEntry(xlsxPath, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader sheet(zipEntry(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        // Only c elements are taken; rows, sheet data and the rest are skipped.
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != u"c")
            continue;
        const auto position = cellPosition(sheet.attributes().value(QLatin1String("r")));
        const auto type = sheet.attributes().value(QLatin1String("t"));
        const bool shared = type == u"s";
        const bool inlined = type == u"inlineStr";
        // A cell without an s attribute gets style 0, as toInt of an empty value is 0.
        const int style = sheet.attributes().value(QLatin1String("s")).toInt();
        QString value;
        // Reads to the cell's end, joining v (a value or a shared index) and t (inline text).
        while (!(sheet.readNext() == QXmlStreamReader::EndElement && sheet.name() == u"c")) {
            if (sheet.isStartElement() && (sheet.name() == u"v" || sheet.name() == u"t"))
                value += sheet.readElementText();
        }
        if (shared) {
            // The value is an index: "3" gives the fourth shared string; an index out of range
            // gives an empty text.
            contents.cells.insert(position, strings.value(value.toInt()));
        } else if (inlined) {
            contents.cells.insert(position, value);
        } else {
            // Every cell that is neither shared nor inline is formatted by its style's number
            // format and counted as a number.
            contents.cells.insert(position, shownText(value, formats.value(style)));
            contents.numberCells.insert(position);
        }
    }
    return contents;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_* returns from this helper only; the calling test goes on after the failure is
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
