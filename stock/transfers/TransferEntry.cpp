/*
 * Helpers the transfer window uses while lines are entered: reading a typed quantity, building a
 * line from an item record, finding a line by item code, cutting a line to the stock it can get,
 * and composing the customer display text.
 */
#include "TransferEntry.h"

#include "ItemRecord.h"
#include "NumberText.h"

std::optional<Money> typedTransferQuantity(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Money(1);
    // The locale's typed form is tried first, then the plain form, so either spelling is accepted.
    std::optional<Money> value = readNumber(trimmed, {NumberForm::Typed, true}).value;
    if (!value)
        value = readNumber(trimmed, {NumberForm::Plain, true}).value;
    // Zero and negatives are refused like text that is no number; only an empty field defaults to
    // 1.
    if (!value || *value <= Money())
        return std::nullopt;
    return value;
}

TransferLine transferLineOf(const ItemRecord &item, Money quantity, Money available,
                            bool keepsStock)
{
    // Both sat and satuan take the first unit with kali 1, so baseQuantity equals jumlah; stokAwal
    // is the item's stokakhir at this moment.
    return {item.kodebrg,    item.namabrg, quantity,       item.satuan[0], item.hargabeli,
            item.keterangan, 1,            item.satuan[0], item.stokakhir, available,
            keepsStock};
}

int lineOfCode(const QList<TransferLine> &lines, const QString &code)
{
    for (int row = 0; row < lines.size(); ++row) {
        if (lines.at(row).kodebrg.compare(code, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

bool cutToAvailable(TransferLine &line)
{
    if (line.jumlah <= Money() || line.baseQuantity() <= line.available)
        return false;
    // Example: available 7 and kali 3 give 7/3 rounded down to 2.33 line units.
    line.jumlah = line.available <= Money() || line.kali <= Money()
                      ? Money()
                      : line.available.dividedBy(line.kali, Rounding::Down).rounded(2, Rounding::Down);
    return true;
}

QString transferPoleText(const TransferLine &line, const QString &totalCaption)
{
    const QString amount = u' ' + line.total().toDisplay(0);
    // Quantity and name are padded, then cut so that with the total they fill 20 characters; a
    // total longer than 20 leaves them no room.
    const QString first = (plainNumberText(line.jumlah) + u' ' + line.namabrg + QString(120, u' '))
                              .left(std::max<qsizetype>(0, 20 - amount.size()))
                          + amount;
    const QString second = QStringLiteral("Total ") + totalCaption;
    // The caption is right-aligned in the second 20; a longer one is not cut.
    return first + QString(std::max<qsizetype>(0, 20 - second.size()), u' ') + second;
}
