#pragma once

#include <QString>

#include <optional>

// How much of a sheet reached a workbook: its rows and cells that hold something.
struct SheetCount {
    qint64 rows = 0;
    qint64 cells = 0;

    friend bool operator==(const SheetCount &, const SheetCount &) = default;
};

// What the first worksheet of the workbook at path holds, counted in its XML as it is
// unpacked; nothing when the workbook or that sheet cannot be read whole (a cut zip, a
// wrong checksum). The spreadsheet writer keeps a sheet's rows in a temporary file whose
// writes it never checks: this is how a sheet cut there shows.
std::optional<SheetCount> countWrittenSheet(const QString &path);
