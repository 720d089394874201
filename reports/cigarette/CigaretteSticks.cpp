/*
 * Maintains the tstik sticks table. Rows can be derived from item names, read for the grid,
 * corrected, deleted, emptied or imported from a sheet. Typed numbers go through number(), which
 * treats blank text as absent and throws StickRefused with a message for the user when the text
 * cannot be read. checkBrand refuses a brand longer than its column. Saving and importing check
 * every value before their single write.
 */
#include "CigaretteSticks.h"

#include "ItemRecord.h"

#include "Database.h"
#include "NumberText.h"
#include "ReportFilters.h"
#include "Schema.h"

#include <QSqlQuery>

namespace {

const QString stickCaption = QStringLiteral("Jml Stik");
const QString packCaption = QStringLiteral("Pack");

// Strips every character with code 32 or below from both ends, control characters included.
QString trimmedControls(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

QString brandBeforeMark(const QString &name)
{
    // The first mark in the order '1', '2', '/' that occurs wins, not the earliest position. For
    // example, "ABC 2X 1Y" is cut at the '1' and gives "ABC 2X ".
    for (const QChar mark : {QLatin1Char('1'), QLatin1Char('2'), QLatin1Char('/')}) {
        const qsizetype at = name.indexOf(mark);
        if (at >= 0)
            return name.left(at).toUpper();
    }
    const QString upper = name.toUpper();
    const qsizetype slo = upper.indexOf(QStringLiteral("SLO"));
    // Without a mark, the text before "SLO" is taken in capitals. With neither a mark nor "SLO",
    // the name comes back unchanged, not upper-cased.
    return slo >= 0 ? upper.left(slo) : name;
}

bool hasRow(Database &db, const QString &code)
{
    // Both the add-from-names path and the import path call this before inserting, so neither adds
    // a second row for the same item.
    return db
        .scalar(QStringLiteral("select kodebrg from tstik where kodebrg=:k"),
                {{QStringLiteral(":k"), code}})
        .isValid();
}

// Empty gives nothing; otherwise the number or the refusal.
std::optional<Money> number(const QString &text, NumberForm form, const QString &caption)
{
    // Blank text, including text of only spaces, is absent rather than zero; each caller decides
    // whether absent is allowed.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const NumberReading reading = readNumber(text, {form});
    if (!reading.value)
        throw StickRefused(numberRefusal(reading.problem, caption));
    return reading.value;
}

// A brand longer than its column is refused rather than cut.
void checkBrand(const QString &brand)
{
    // A column length of 0 or less enforces no limit.
    const int length = columnLength(u"tstik", u"rokok");
    if (length > 0 && brand.size() > length)
        throw StickRefused(QStringLiteral("Alias tidak boleh lebih dari %1 huruf!").arg(length));
}

QVariant bound(const std::optional<Money> &value)
{
    // An absent value binds an empty QVariant, so the column is written without a value.
    return value ? value->toVariant() : QVariant();
}

} // namespace

BrandAndSticks brandAndSticksOf(const QString &itemName)
{
    // Sticks stay "0" unless the name ends in 12, 16 or 20.
    BrandAndSticks result{brandBeforeMark(itemName), QStringLiteral("0")};
    QStringList words = itemName.split(QLatin1Char(' '));
    // A blank at the very end ends the last word; it starts no empty one.
    if (itemName.endsWith(QLatin1Char(' ')))
        words.removeLast();
    const QString last = words.isEmpty() ? QString() : words.last();
    // Example: "ABC FILTER 12" gives sticks "12" and brand "ABC FILTER". The words are rejoined
    // with blanks and the last blank is trimmed below; unlike the mark rule, case is kept.
    if (last == u"12" || last == u"16" || last == u"20") {
        result.sticks = last;
        words.removeLast();
        result.brand.clear();
        for (const QString &word : words)
            result.brand += word + QLatin1Char(' ');
    }
    // Also trims the mark-rule result, such as the blank in "ABC " left before a "1".
    result.brand = trimmedControls(result.brand);
    return result;
}

int addSticksFromNames(Database &db, const QString &category, const QString &subCategory)
{
    QString sql = QStringLiteral("select kodebrg,namabrg from tm_barang where kategori=:k");
    Binds binds{{QStringLiteral(":k"), category}};
    if (subCategory != semua()) {
        sql += QStringLiteral(" and subkat=:s");
        binds.append({QStringLiteral(":s"), subCategory});
    }
    QList<std::pair<QString, QString>> items;
    for (QSqlQuery q = db.exec(sql + QStringLiteral(" order by kodebrg"), binds); q.next();)
        items.append({q.value(0).toString(), q.value(1).toString()});
    int added = 0;
    for (const auto &[code, name] : items) {
        // Existing rows are never overwritten, so repeating the call adds rows only for items that
        // have none yet.
        if (hasRow(db, code))
            continue;
        const BrandAndSticks derived = brandAndSticksOf(name);
        // pack is not written, so new rows stay without packs until they are typed.
        db.execute(QStringLiteral("insert into tstik(kodebrg,rokok,stik) values(:k,:r,:s)"),
                   {{QStringLiteral(":k"), code},
                    {QStringLiteral(":r"), derived.brand},
                    {QStringLiteral(":s"), derived.sticks}});
        ++added;
    }
    return added;
}

QList<SticksRow> readSticks(Database &db)
{
    QList<SticksRow> rows;
    // The left join keeps tstik rows whose item is not in tm_barang; their name, unit and
    // categories read as empty strings.
    QSqlQuery q = db.exec(
        QStringLiteral("select a.kodebrg,b.namabrg,b.satuan,b.kategori,b.subkat,a.rokok,a.stik,"
                       "a.pack from tstik a left join tm_barang b on b.kodebrg=a.kodebrg "
                       "order by a.kodebrg"));
    while (q.next()) {
        SticksRow row{q.value(0).toString(),          q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(),          q.value(4).toString(), q.value(5).toString(),
                      Money::fromVariant(q.value(6)), std::nullopt};
        // A NULL pack stays nullopt instead of becoming 0, so the grid can tell an untyped pack
        // from zero.
        if (!q.value(7).isNull())
            row.pack = Money::fromVariant(q.value(7));
        rows.append(row);
    }
    return rows;
}

void saveSticksRow(Database &db, const QString &code, const QString &brand,
                   const QString &sticksText, const QString &packsText)
{
    // Sticks must be present while packs may stay empty. The brand is checked after the numbers,
    // so a number refusal is reported first.
    const std::optional<Money> sticks = number(sticksText, NumberForm::Decimal, stickCaption);
    if (!sticks)
        throw StickRefused(stickCaption + QStringLiteral(" harus diisi!"));
    const std::optional<Money> packs = number(packsText, NumberForm::Decimal, packCaption);
    checkBrand(brand);
    db.execute(QStringLiteral("update tstik set stik=:s,pack=:p,rokok=:r where kodebrg=:k"),
               {{QStringLiteral(":s"), sticks->toVariant()},
                {QStringLiteral(":p"), bound(packs)},
                {QStringLiteral(":r"), brand},
                {QStringLiteral(":k"), code}});
}

void deleteSticksRow(Database &db, const QString &code)
{
    db.execute(QStringLiteral("delete from tstik where kodebrg=:k"),
               {{QStringLiteral(":k"), code}});
}

void emptySticks(Database &db)
{
    db.execute(QStringLiteral("delete from tstik"));
}

RowOutcome importSticksRow(Database &db, const Workbook &book, int row)
{
    const QString typed = book.cell(row, 1);
    // Only a truly empty cell ends the import; a code made of blanks is looked up like any other.
    if (typed.isEmpty())
        return {{}, true};
    const QString head = QStringLiteral("Kode Barang : ") + typed;
    const std::optional<ItemRecord> item = readItem(db, typed);
    if (!item)
        return {head + QStringLiteral(" tidak terdaftar!")};
    // The row is keyed by the found item's kodebrg rather than by the typed cell.
    const QString code = item->kodebrg;
    if (hasRow(db, code))
        return {head + QStringLiteral(" sudah ada!")};
    std::optional<Money> sticks;
    std::optional<Money> packs;
    try {
        // Uses the Plain form, unlike saveSticksRow's Decimal. An empty sticks cell is allowed
        // here and is written as 0.
        sticks = number(book.cell(row, 4), NumberForm::Plain, stickCaption);
        packs = number(book.cell(row, 5), NumberForm::Plain, packCaption);
        checkBrand(book.cell(row, 3));
    } catch (const StickRefused &refused) {
        // A refusal becomes a RowRefused carrying the item head. The unknown-item and duplicate
        // cases are returned as outcomes instead.
        throw RowRefused(head + QStringLiteral(", ") + refused.message());
    }
    db.execute(QStringLiteral("insert into tstik(kodebrg,rokok,stik,pack) values(:k,:r,:s,:p)"),
               {{QStringLiteral(":k"), code},
                {QStringLiteral(":r"), book.cell(row, 3)},
                {QStringLiteral(":s"), sticks.value_or(Money()).toVariant()},
                {QStringLiteral(":p"), bound(packs)}});
    return {head + QStringLiteral(" berhasil diimport!")};
}
