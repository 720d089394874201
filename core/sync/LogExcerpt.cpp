/*
 * Keeps a long outside text to its first 300 characters and adds its whole UTF-8 size, written by
 * displayWhole under the Indonesian locale.
 */
#include "LogExcerpt.h"

#include "Money.h"

#include <QLocale>

namespace {

constexpr qsizetype ExcerptChars = 300;

} // namespace

QString logExcerpt(const QString &text)
{
    if (text.size() <= ExcerptChars)
        return text;
    qsizetype kept = ExcerptChars;
    if (text.at(kept - 1).isHighSurrogate())
        --kept; // a character is never split
    // The byte count is of the whole text, not of the part kept.
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    return text.left(kept) + QStringLiteral("… (") + displayWhole(text.toUtf8().size(), indonesian)
           + QStringLiteral(" byte)");
}
