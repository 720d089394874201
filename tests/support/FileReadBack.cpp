#include "FileReadBack.h"

#include "ToolOutput.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QByteArray zipEntry(const QString &zipPath, const QString &entry)
{
    return toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, entry});
}

// "C12" -> (11, 2)
QPair<int, int> cellPosition(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter())
        column = column * 26 + (reference[i++].unicode() - u'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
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

} // namespace

QStringList pdfPages(const QString &pdfPath)
{
    const QString text = QString::fromUtf8(toolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}));
    QStringList pages = text.split(u'\f');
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
    const QStringList strings =
        sharedStrings(zipEntry(xlsxPath, QStringLiteral("xl/sharedStrings.xml")));
    QXmlStreamReader sheet(zipEntry(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != u"c")
            continue;
        const auto position = cellPosition(sheet.attributes().value(QLatin1String("r")));
        const bool shared = sheet.attributes().value(QLatin1String("t")) == u"s";
        QString value;
        while (!(sheet.readNext() == QXmlStreamReader::EndElement && sheet.name() == u"c")) {
            if (sheet.isStartElement() && sheet.name() == u"v")
                value = sheet.readElementText();
        }
        contents.cells.insert(position, shared ? strings.value(value.toInt()) : value);
    }
    return contents;
}
