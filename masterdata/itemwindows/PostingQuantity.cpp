/*
 * Reads a typed quantity as a decimal; an unreadable text is refused with readNumber's problem
 * worded by numberRefusal, and zero is refused unless zeroAllowed.
 */
#include "PostingQuantity.h"

#include "NumberText.h"

PostingQuantity readPostingQuantity(const QString &typed, bool zeroAllowed)
{
    const QString caption = QStringLiteral("Jumlah");
    const NumberReading reading = readNumber(typed, {NumberForm::Decimal});
    if (!reading.value)
        return {std::nullopt, numberRefusal(reading.problem, caption)};
    if (!zeroAllowed && reading.value->isZero())
        return {std::nullopt, caption + QStringLiteral(" harus lebih dari 0!")};
    return {reading.value, {}};
}
