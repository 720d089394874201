#include "WrittenSheet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <unzip.h>

#include <memory>

namespace {

// Every row and every cell the writer puts out ends with these; a text's own "<" is
// written "&lt;", so they stand for nothing else.
constexpr QByteArrayView CellEnd("</c>");
constexpr QByteArrayView RowEnd("</row>");

// Counts the ends in text that reach past `carried` bytes at its start: those were counted
// with the chunk before.
qint64 endsIn(QByteArrayView text, QByteArrayView end, qsizetype carried)
{
    qint64 found = 0;
    for (qsizetype at = text.indexOf(end); at >= 0; at = text.indexOf(end, at + 1))
        if (at + end.size() > carried)
            ++found;
    return found;
}

struct ZipCloser {
    void operator()(void *zip) const { unzClose(zip); }
};

} // namespace

std::optional<SheetCount> countWrittenSheet(const QString &path)
{
    const std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip || unzLocateFile(zip.get(), "xl/worksheets/sheet1.xml", 1) != UNZ_OK
        || unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return std::nullopt;
    SheetCount count;
    QByteArray text;
    qsizetype carried = 0;
    char chunk[1 << 16];
    int read = 0;
    while ((read = unzReadCurrentFile(zip.get(), chunk, sizeof chunk)) > 0) {
        // The last bytes of the chunk before go first: an end may lie across the two.
        text = text.right(RowEnd.size() - 1);
        carried = text.size();
        text.append(chunk, read);
        count.cells += endsIn(text, CellEnd, carried);
        count.rows += endsIn(text, RowEnd, carried);
    }
    // A wrong checksum shows at the close.
    if (unzCloseCurrentFile(zip.get()) != UNZ_OK || read < 0)
        return std::nullopt;
    return count;
}
