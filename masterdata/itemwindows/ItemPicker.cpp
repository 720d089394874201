/*
 * Free helpers behind the item picker: pickedLines turns the picker's "code=quantity" lines into
 * code and quantity pairs, convertScannerText turns a hand scanner's stored text into such lines,
 * and itemPicturePath finds an item's picture file by trying extensions in turn.
 */
#include "ItemPicker.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Strips from both ends every character whose code is 32 or less, which covers the controls and
// the space; a no-break space (160) stays.
QString trimmedOfControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QList<PickedLine> pickedLines(const QStringList &checkedCodes, const QString &itemCode)
{
    QList<PickedLine> lines;
    for (const QString &line : checkedCodes) {
        // Splits at the first "=" only: "A1=2" gives A1 and "2", "A=B=3" gives A and "B=3", and
        // "A1" gives A1 with an empty quantity.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            lines.append({line, QString()});
        else
            lines.append({line.left(eq), line.mid(eq + 1)});
    }
    if (lines.isEmpty() && !itemCode.isEmpty())
        lines.append({itemCode, QStringLiteral("1")});
    return lines;
}

QStringList convertScannerText(const QString &text, const QString &tab, const QString &enter)
{
    QString converted = text;
    if (!tab.isEmpty())
        converted.replace(tab, QStringLiteral("="), Qt::CaseInsensitive);
    if (!enter.isEmpty())
        converted.replace(enter, QStringLiteral("\r"), Qt::CaseInsensitive);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // With tab "TAB" and enter "ENT", "  A1tab2ENTB7=1ENT" becomes "  A1=2\rB7=1\r", trimming
    // leaves "A1=2\rB7=1", and the split gives two lines; "\r\n" comes first in the pattern, so it
    // counts as one break.
    QStringList lines = trimmedOfControls(converted).split(lineBreak);
    lines.removeAll(QString());
    return lines;
}

QString itemPicturePath(const QString &folder, const QString &name)
{
    const QString base = folder + u'/' + name;
    for (const char *extension : {".jpg", ".jpeg", ".png", ".jfif"}) {
        const QString path = base + QString::fromLatin1(extension);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}
