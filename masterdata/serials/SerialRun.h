#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A consecutive run of serial numbers from "SN AWAL" to "SN AKHIR", on values only.

// The longest run one stock-in takes.
constexpr qint64 MaxSerialRun = 10000;

// How many serials the run holds (last - first + 1, below 1 when last comes before first);
// an empty text counts as 0. Nothing when either text is not a whole number of at most
// 18 digits.
std::optional<qint64> serialRunTotal(const QString &first, const QString &last);

// The count serials from first on. A first number written with leading zeros gives every
// serial its width (000120, 000121, ...); a number that outgrows the width just gets longer.
// Without leading zeros the serials are the plain numbers (120, 121, ...).
QStringList serialRun(const QString &first, qint64 count);
