/*
 * Parses run bounds as whole numbers of at most 18 digits and expands a run into serial texts,
 * keeping the first number's width when it is written with leading zeros.
 */
#include "SerialRun.h"

namespace {

// 18 digits stay below 2^63, so last - first + 1 cannot overflow.
constexpr qsizetype MaxDigits = 18; // every run of such numbers stays within 64 bits

std::optional<qint64> runNumber(const QString &text)
{
    const QString digits = text.trimmed();
    // An empty or blank bound counts as 0 rather than as a failure.
    if (digits.isEmpty())
        return 0;
    if (digits.size() > MaxDigits)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits.toLongLong();
}

} // namespace

std::optional<qint64> serialRunTotal(const QString &first, const QString &last)
{
    const auto from = runNumber(first);
    const auto to = runNumber(last);
    if (!from || !to)
        return std::nullopt;
    return *to - *from + 1;
}

QStringList serialRun(const QString &first, qint64 count)
{
    const QString text = first.trimmed();
    // A first serial that is not a valid number starts the run at 0.
    const qint64 start = runNumber(text).value_or(0);
    // "00120" gives width 5, so the run is "00120", "00121" and so on. A lone "0" gives width 0.
    const int width = text.size() > 1 && text.startsWith(u'0') ? int(text.size()) : 0;
    QStringList serials;
    serials.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        serials.append(QStringLiteral("%1").arg(start + i, width, 10, QChar(u'0')));
    return serials;
}
