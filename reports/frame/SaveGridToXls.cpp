/*
 * Builds a minimal 8-bit .xls worksheet in memory and hands the whole buffer to writeWholeFile.
 * Each record is its type, its data length and its data, all numbers as little-endian 16-bit
 * values, and texts pass through a Windows-1252 mapping. The grid's size is checked before
 * anything is built, and each cell's encoded length as it is written, so an oversized grid or cell
 * writes no file.
 */
#include "SaveGridToXls.h"

#include "WholeFile.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

namespace {

// A worksheet of this record format holds 16,384 rows, 256 columns and 255 bytes a cell.
constexpr int MaxRows = 16384;
constexpr int MaxColumns = 256;
constexpr int MaxTextBytes = 255;

// The Windows-1252 bytes 0x80 to 0x9F; 0 where the code page leaves the byte unused.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char cp1252(char32_t c)
{
    // ASCII and the range 0xA0 to 0xFF keep their own byte value in Windows-1252, so they pass
    // through unchanged.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    const auto *found = std::find(std::begin(Cp1252High), std::end(Cp1252High), c);
    // Table slot i stands for byte 0x80 + i; a zero slot marks an unused byte and cannot match,
    // since c is at least 0x80 here.
    if (c != 0 && found != std::end(Cp1252High))
        return char(0x80 + (found - std::begin(Cp1252High)));
    return '?';
}

QByteArray cp1252(const QString &text)
{
    QByteArray bytes;
    // toUcs4 joins surrogate pairs, so a character outside the basic plane is one code point and
    // becomes a single '?', not two.
    for (const char32_t c : text.toUcs4())
        bytes.append(cp1252(c));
    return bytes;
}

void put16(QByteArray &out, int value)
{
    const quint16 le = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void putRecord(QByteArray &out, int type, const QByteArray &data)
{
    put16(out, type);
    put16(out, int(data.size()));
    out.append(data);
}

QByteArray label(int row, int column, const QByteArray &text)
{
    QByteArray data;
    put16(data, row);
    put16(data, column);
    put16(data, 0); // cell format
    put16(data, int(text.size()));
    data.append(text);
    return data;
}

QString cellName(int row, int column)
{
    return QStringLiteral("baris %1 kolom %2").arg(row + 1).arg(column + 1);
}

bool refuse(QString *problem, const QString &reason)
{
    if (problem)
        *problem = reason;
    return false;
}

} // namespace

bool SaveGridToXls(const GridCells &cells, const QString &fileName, QString *problem)
{
    int columns = 0;
    for (const QStringList &row : cells)
        columns = std::max(columns, int(row.size()));
    // The column count is the widest row's, so 100 rows of which one holds 300 cells are refused
    // whole.
    if (cells.size() > MaxRows || columns > MaxColumns)
        return refuse(problem, QStringLiteral("Data terlalu besar untuk file .xls: paling banyak "
                                              "%1 baris dan %2 kolom.")
                                   .arg(MaxRows)
                                   .arg(MaxColumns));

    QByteArray out;
    putRecord(out, 0x0809, QByteArray::fromHex("0000100000000000"));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < cells.size(); ++r) {
            // value(c) gives an empty string past a short row's end, so short rows are padded with
            // empty labels.
            const QByteArray text = cp1252(cells[r].value(c));
            if (text.size() > MaxTextBytes)
                return refuse(problem, QStringLiteral("Teks pada %1 lebih dari %2 huruf, terlalu "
                                                      "panjang untuk file .xls.")
                                           .arg(cellName(r, c))
                                           .arg(MaxTextBytes));
            putRecord(out, 0x0204, label(r, c, text));
        }
    }
    putRecord(out, 0x000A, {});

    const QString failure = writeWholeFile(fileName, out);
    // An empty failure text means the write succeeded; otherwise refuse stores the text and the
    // result is false.
    return failure.isEmpty() || refuse(problem, failure);
}
