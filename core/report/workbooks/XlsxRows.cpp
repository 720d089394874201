/*
 * Reads one sheet of an .xlsx package into rows of cell texts, in the order readXlsxRows sets. It
 * lists the zip's parts and reads the workbook relations. It takes the active sheet and the date
 * system from xl/workbook.xml. It then loads the shared strings and one date flag per cell style,
 * both of which sheetRows needs to turn each cell into text. Every XML part is checked after
 * parsing, so a malformed part throws a WorkbookProblem naming it and the line.
 */
#include "WorkbookFormats.h"
#include "WorkbookReader.h"

#include <unzip.h>

#include <QFile>

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

// An Office Open XML workbook: a zip of XML parts. Only what the active sheet's cell texts
// need is read: the workbook (active tab, sheet parts, date system), its relations, the
// shared strings and the number formats of the cell styles.
namespace {

// The zip is read with minizip, the library the spreadsheet export writes with: a second
// copy of its functions in the same program (as a Qt zip wrapper bundles) would take over
// the export's calls.
class Package {
public:
    // unzOpen64 returns null for a file it cannot open as a zip, and that case throws one combined
    // message.
    explicit Package(const QString &path) : m_zip(unzOpen64(QFile::encodeName(path).constData()))
    {
        if (!m_zip)
            throw WorkbookProblem{
                QStringLiteral("bukan workbook Excel, terkunci sandi, atau rusak.")};
        // All entry names are collected once up front, so has() can answer without seeking in the
        // zip. An entry whose information cannot be read is left out of the set.
        for (int rc = unzGoToFirstFile(m_zip); rc == UNZ_OK; rc = unzGoToNextFile(m_zip)) {
            char name[1024];
            if (unzGetCurrentFileInfo64(m_zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0)
                == UNZ_OK)
                m_names.insert(QString::fromUtf8(name));
        }
    }
    ~Package() { unzClose(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    bool has(const QString &part) const { return m_names.contains(part); }

    QByteArray read(const QString &part)
    {
        const QByteArray name = part.toUtf8();
        // The 1 makes the name match case-sensitive, so a part is found only under its exact name.
        if (unzLocateFile(m_zip, name.constData(), 1) != UNZ_OK)
            throw WorkbookProblem{QStringLiteral("bagian %1 tidak ada.").arg(part)};
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw WorkbookProblem{QStringLiteral("bagian %1 rusak.").arg(part)};
        QByteArray data;
        char buffer[65536];
        int n = 0;
        // The part is read in 64 KiB chunks until the read returns 0 at the end or a negative
        // value on error.
        while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        // A wrong checksum shows at the close.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || n < 0)
            throw WorkbookProblem{QStringLiteral("bagian %1 rusak.").arg(part)};
        return data;
    }

private:
    unzFile m_zip;
    QSet<QString> m_names;
};

void checkXml(const QXmlStreamReader &xml, const QString &part)
{
    if (!xml.hasError())
        return;
    // The message tells a truncated part apart from one that is otherwise malformed.
    const QString what = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                             ? QStringLiteral("XML terpotong")
                             : QStringLiteral("XML tidak tersusun benar");
    throw WorkbookProblem{
        QStringLiteral("bagian %1 rusak (%2 di baris %3).").arg(part, what).arg(xml.lineNumber())};
}

// "xl/worksheets/../x.xml" style targets resolved against the folder of the relations' owner.
QString resolvedTarget(const QString &folder, const QString &target)
{
    // A leading slash makes the target absolute in the package; otherwise it is taken relative to
    // folder. ".." drops the previous part and "." is skipped, so "worksheets/../sheet1.xml" under
    // "xl/" becomes "xl/sheet1.xml".
    QString path = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList parts;
    for (const QString &p : path.split(u'/')) {
        if (p == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (p != u".") {
            parts << p;
        }
    }
    return parts.join(u'/');
}

struct Relation {
    QString type;
    QString target;
};

// Maps each relationship Id to its type and resolved target. An absent relations part gives an
// empty map rather than an error, and a repeated Id keeps the last entry.
QHash<QString, Relation> relations(Package &package, const QString &part, const QString &folder)
{
    QHash<QString, Relation> result;
    if (!package.has(part))
        return result;
    QXmlStreamReader xml(package.read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            result.insert(a.value(u"Id"_qs).toString(),
                          {a.value(u"Type"_qs).toString(),
                           resolvedTarget(folder, a.value(u"Target"_qs).toString())});
        }
    }
    checkXml(xml, part);
    return result;
}

QString partOfType(const QHash<QString, Relation> &rels, QStringView typeEnd,
                   const QString &fallback)
{
    // When several relations match, the one returned depends on hash order. With none matching,
    // the usual part path is tried.
    for (const Relation &r : rels)
        if (r.type.endsWith(typeEnd))
            return r.target;
    return fallback;
}

struct WorkbookPart {
    QString sheet;
    bool from1904 = false;
};

WorkbookPart activeSheet(Package &package, const QHash<QString, Relation> &rels)
{
    const QString part = QStringLiteral("xl/workbook.xml");
    if (!package.has(part))
        throw WorkbookProblem{QStringLiteral("bukan workbook Excel.")};
    QXmlStreamReader xml(package.read(part));
    // Without an activeTab attribute the first sheet is taken.
    int activeTab = 0;
    QStringList sheetIds;
    WorkbookPart result;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"workbookView" && a.hasAttribute(u"activeTab"_qs))
            activeTab = a.value(u"activeTab"_qs).toInt();
        else if (xml.name() == u"sheet")
            for (const auto &attribute : a)
                if (attribute.name() == u"id")
                    sheetIds << attribute.value().toString();
        // The date system comes from workbookPr; without the attribute, or with any value other
        // than "1" or "true", the 1900 system applies.
        if (xml.name() == u"workbookPr") {
            const auto v = a.value(u"date1904"_qs);
            result.from1904 = v == u"1" || v == u"true";
        }
    }
    checkXml(xml, part);
    if (sheetIds.isEmpty())
        throw WorkbookProblem{QStringLiteral("workbook tidak berisi sheet.")};
    // An activeTab past the end of the list falls back to the first sheet: activeTab 3 with two
    // sheets reads sheet one.
    const QString id = sheetIds.value(activeTab, sheetIds.first());
    if (!rels.contains(id))
        throw WorkbookProblem{QStringLiteral("sheet aktif tidak ditemukan.")};
    result.sheet = rels.value(id).target;
    return result;
}

// The text of every string item, rich runs joined; phonetic runs left out.
QStringList sharedStrings(Package &package, const QString &part)
{
    QStringList strings;
    if (!package.has(part))
        return strings;
    QXmlStreamReader xml(package.read(part));
    QString current;
    // A depth counter, so t elements anywhere inside rPh, even nested ones, are left out.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"si")
                current.clear();
            else if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                current += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"si")
                strings << current;
            else if (xml.name() == u"rPh")
                --phonetic;
        }
    }
    checkXml(xml, part);
    return strings;
}

bool isDateFormatCode(QString code)
{
    // Quoted literals, bracketed parts, escaped characters and the _ and * codes are removed
    // first. A "d" inside quotes or brackets therefore does not make the format a date.
    static const QRegularExpression ignored(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    code.remove(ignored);
    // Only the first section (positive numbers) decides.
    code = code.section(u';', 0, 0).toLower();
    // Lower-cased first, so any d, y, m or h left marks a date: "dd/mm/yyyy" does, "#,##0.00" does
    // not.
    return code.contains(u'd') || code.contains(u'y') || code.contains(u'm') || code.contains(u'h');
}

bool isBuiltInDate(int id)
{
    // Built-in number format ids in these ranges count as dates. A custom numFmt with the same id
    // overrides this in dateStyles.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47)
           || (id >= 50 && id <= 58);
}

// For each cell style (the "s" attribute), whether it shows a date.
QList<bool> dateStyles(Package &package, const QString &part)
{
    QList<bool> result;
    if (!package.has(part))
        return result;
    QXmlStreamReader xml(package.read(part));
    QHash<int, bool> customDate;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            // customDate must be complete before the first xf is read; this relies on numFmts
            // coming before cellXfs in the part, as the schema orders them.
            if (xml.name() == u"numFmt")
                customDate.insert(a.value(u"numFmtId"_qs).toInt(),
                                  isDateFormatCode(a.value(u"formatCode"_qs).toString()));
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && xml.name() == u"xf") {
                const int id = a.value(u"numFmtId"_qs).toInt();
                result << customDate.value(id, isBuiltInDate(id));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    checkXml(xml, part);
    return result;
}

// "AB12" -> column 27 (from 0), row 11 (from 0).
bool cellPosition(QStringView ref, int &row, int &column)
{
    int i = 0;
    int col = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Letters are read as base 26 with A as 1: "AB" gives 1*26 + 2 = 28, which becomes column
        // 27 counted from 0.
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // A reference with no letters, no valid row number, or a row below 1 is rejected.
    if (i == 0 || !ok || r < 1)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

struct CellRaw {
    QString type;
    int style = 0;
    QString value;   // <v>
    QString inline_; // <is>
};

QString cellText(const CellRaw &cell, const QStringList &strings, const QList<bool> &dates,
                 bool from1904)
{
    if (cell.type == u"s") {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        // A non-numeric or out-of-range shared string index fails the whole file.
        if (!ok || index < 0 || index >= strings.size())
            throw WorkbookProblem{QStringLiteral("teks sel tidak ditemukan.")};
        return strings.at(index);
    }
    if (cell.type == u"inlineStr")
        return cell.inline_;
    if (cell.type == u"d") {
        const QDate date = QDate::fromString(cell.value.left(10), Qt::ISODate);
        // An ISO date cell is shown as d/M/yyyy; text that does not parse as a date is kept
        // unchanged.
        return date.isValid() ? date.toString(u"d/M/yyyy"_qs) : cell.value;
    }
    if (cell.type == u"b")
        return cell.value == u"1" ? QStringLiteral("True") : QStringLiteral("False");
    // Formula string results, error codes and empty values are returned as they are.
    if (cell.type == u"str" || cell.type == u"e" || cell.value.isEmpty())
        return cell.value;
    bool ok = false;
    const double number = cell.value.toDouble(&ok);
    if (!ok)
        return cell.value;
    // A style index with no entry, for example when the package has no styles part, counts as not
    // a date.
    if (dates.value(cell.style, false))
        return serialDateText(number, from1904);
    return workbookNumberText(number);
}

QList<QStringList> sheetRows(Package &package, const QString &part, const QStringList &strings,
                             const QList<bool> &dates, bool from1904)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(package.read(part));
    int row = -1;
    int column = -1;
    CellRaw cell;
    bool inInline = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const auto name = xml.name();
            if (name == u"row") {
                const int r = a.value(u"r"_qs).toInt();
                // A row with no r, or with r below 1, follows the previous row. The column resets,
                // so a cell with no r starts at column 0.
                row = r >= 1 ? r - 1 : row + 1;
                column = -1;
            } else if (name == u"c") {
                // A fresh CellRaw for each c, so the value and inline text of the previous cell do
                // not carry over.
                cell = {a.value(u"t"_qs).toString(), a.value(u"s"_qs).toInt(), {}, {}};
                int r = row;
                // A cell with no r takes the next column in the current row. An r sets both row
                // and column, and later cells with no r continue after it.
                int c = column + 1;
                if (a.hasAttribute(u"r"_qs) && !cellPosition(a.value(u"r"_qs), r, c))
                    throw WorkbookProblem{QStringLiteral("alamat sel rusak.")};
                row = r;
                column = c;
            } else if (name == u"v") {
                cell.value = xml.readElementText();
            } else if (name == u"is") {
                inInline = true;
            } else if (name == u"t" && inInline) {
                cell.inline_ += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"is") {
                inInline = false;
            } else if (xml.name() == u"c" && row >= 0) {
                const QString text = cellText(cell, strings, dates, from1904);
                if (!text.isEmpty())
                    putCell(rows, row, column, text);
            }
        }
    }
    checkXml(xml, part);
    return rows;
}

} // namespace

QList<QStringList> readXlsxRows(const QString &path)
{
    Package package(path);
    // The workbook's own relations resolve their targets relative to "xl/".
    const auto bookRels =
        relations(package, QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("xl/"));
    const WorkbookPart book = activeSheet(package, bookRels);
    const QStringList strings = sharedStrings(
        package, partOfType(bookRels, u"/sharedStrings", QStringLiteral("xl/sharedStrings.xml")));
    const QList<bool> dates =
        dateStyles(package, partOfType(bookRels, u"/styles", QStringLiteral("xl/styles.xml")));
    // A sheet target that is not in the package makes package.read throw, naming the part.
    return sheetRows(package, book.sheet, strings, dates, book.from1904);
}
