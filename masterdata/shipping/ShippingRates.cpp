/*
 * Builds the grid query, the grid columns and the writes of one courier's tongkir rows, and
 * imports a rate sheet row by row. A tab's edits become a RateEntry, and entryBinds turns it into
 * the named binds that insert and update share, with each rate cut to its digits by rateFromText.
 * rateQueryLines gives the grid select as numbered lines, and rateSearches says which line and
 * column each search edit fills. importRateRow reads one sheet row, checks its rate cells, inserts
 * it and reports whether the sheet has ended.
 */
#include "ShippingRates.h"

#include "Database.h"
#include "MasterTable.h"
#include "NumberText.h"
#include "SharedHelpers.h"

#include <stdexcept>

namespace {

Binds entryBinds(const RateEntry &entry)
{
    // Each rate goes through rateFromText, so "9.000" typed in an edit binds as 9000, and a rate
    // Money cannot parse throws before any statement runs.
    return {{QStringLiteral(":kota"), entry.city},
            {QStringLiteral(":kecamatan"), entry.district},
            {QStringLiteral(":kodepos"), entry.postalCode},
            {QStringLiteral(":tarif1"), rateFromText(entry.rate1).toVariant()},
            {QStringLiteral(":tarif2"), rateFromText(entry.rate2).toVariant()},
            {QStringLiteral(":tarif3"), rateFromText(entry.rate3).toVariant()}};
}

} // namespace

QStringList rateQueryLines(const QString &courier)
{
    return {QStringLiteral("Select * from tongkir where expedisi='%1'")
                .arg(courier == u"JNE" ? u"JNE"_qs : u"POS"_qs),
            QStringLiteral("and 1=1"), QStringLiteral(" "), QStringLiteral(" "),
            QStringLiteral("order by kota,kecamatan")};
}

QList<GridColumn> rateGridColumns(const QString &courier)
{
    QList<GridColumn> columns{{QStringLiteral("ID"), QStringLiteral("id"), 60},
                              {QStringLiteral("Kota"), QStringLiteral("kota"), 100},
                              {QStringLiteral("Kecamatan"), QStringLiteral("kecamatan"), 100},
                              {QStringLiteral("Kode POS"), QStringLiteral("kodepos"), 65}};
    const bool jne = courier == u"JNE";
    const QStringList titles =
        jne ? QStringList{u"REG"_qs, u"OKE"_qs, u"YES"_qs}
            : QStringList{u"Kilat"_qs, u"Ekonomi 3 Kg"_qs, u"Ekonomi > 3kg"_qs};
    // On POS the Kilat column gets width 0 and both Ekonomi columns 90; JNE's three rate columns
    // are 60 each.
    const int widths[] = {jne ? 60 : 0, jne ? 60 : 90, jne ? 60 : 90};
    for (int i = 0; i < 3; ++i)
        columns.append(
            {titles[i], QStringLiteral("tarif%1").arg(i + 1), widths[i], CellFormat::Amount});
    return columns;
}

const QList<RateSearch> &rateSearches()
{
    // Listed in the order of the search edits, 0 city, 1 district, 2 postal code, while the query
    // lines they fill are 2, 1 and 3.
    static const QList<RateSearch> searches{{2, QStringLiteral("kota")},
                                            {1, QStringLiteral("kecamatan")},
                                            {3, QStringLiteral("kodepos")}};
    return searches;
}

Money rateFromText(const QString &typed)
{
    const QString digits = digitsOnly(typed);
    if (digits.isEmpty())
        return Money();
    if (const auto value = Money::parse(digits))
        return *value;
    throw std::invalid_argument("rate out of range");
}

std::optional<QString> incompleteRate(const RateEntry &entry)
{
    // Only the three place fields are checked, in this order; empty rates pass and are stored as
    // zero.
    return incompleteData({{QStringLiteral("Kota"), entry.city},
                           {QStringLiteral("Kecamatan"), entry.district},
                           {QStringLiteral("Kode Pos"), entry.postalCode}});
}

void insertRate(Database &db, const QString &courier, const RateEntry &entry)
{
    Binds binds = entryBinds(entry);
    // The courier comes from the caller, not from the entry.
    binds.append({QStringLiteral(":expedisi"), courier});
    db.execute(QStringLiteral("insert into tongkir(expedisi,kota,kecamatan,kodepos,tarif1,tarif2,"
                              "tarif3) values(:expedisi,:kota,:kecamatan,:kodepos,:tarif1,"
                              ":tarif2,:tarif3)"),
               binds);
}

void updateRate(Database &db, const QString &id, const RateEntry &entry)
{
    Binds binds = entryBinds(entry);
    binds.append({QStringLiteral(":id"), id});
    // The courier column is not set, so an edited row stays under its courier.
    db.execute(QStringLiteral("update tongkir set kodepos=:kodepos,kota=:kota,kecamatan=:kecamatan,"
                              "tarif1=:tarif1,tarif2=:tarif2,tarif3=:tarif3 where id=:id"),
               binds);
}

void deleteRate(Database &db, const QString &id)
{
    db.execute(QStringLiteral("delete from tongkir where id=:id"), {{QStringLiteral(":id"), id}});
}

void clearCourierRates(Database &db, const QString &courier)
{
    // Only this courier's rows go; the other courier's tab keeps its rates.
    db.execute(QStringLiteral("delete from tongkir where expedisi=:e"),
               {{QStringLiteral(":e"), courier}});
}

namespace {

// A rate cell as stored numbers are read: "9.000" could be 9 or 9000 and is refused; a row
// refused where the sheet ends still ends it.
QString rateCell(const Workbook &book, int row, int column, bool last)
{
    const QString cell = book.cell(row, column).trimmed();
    // An empty rate cell becomes "0", so a sheet may leave a rate blank.
    if (cell.isEmpty())
        return QStringLiteral("0");
    const NumberReading reading = readNumber(cell, {NumberForm::Stored, false, true});
    if (!reading.value)
        throw RowRefused(numberRefusal(reading.problem, QStringLiteral("Kolom %1").arg(column)),
                         last);
    return reading.value->toSqlText();
}

} // namespace

RowOutcome importRateRow(Database &db, const QString &courier, const Workbook &book, int row)
{
    const QString city = book.cell(row, 1);
    const QString postalCode = book.cell(row, 3);
    // The end test is taken before the city check, so a row that inserts nothing still reports
    // whether it ends the sheet.
    const bool last = (courier == u"JNE" ? city : postalCode).isEmpty();
    if (city.isEmpty())
        return {{}, last};
    const RateEntry entry{city,
                          book.cell(row, 2),
                          postalCode,
                          rateCell(book, row, 4, last),
                          rateCell(book, row, 5, last),
                          rateCell(book, row, 6, last)};
    insertRate(db, courier, entry);
    // The message names the postal code, city and district in that order, joined by '/'.
    return {QStringLiteral("Data Ongkir :") + postalCode + u'/' + city + u'/' + entry.district
                + QStringLiteral(" berhasil diimport!"),
            last};
}
