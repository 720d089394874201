/*
 * Writes courier shipping rates to tongkir. The city, district and postal code are bound as typed,
 * and each rate is parsed from its typed digits into Money before binding. Insert, update and
 * delete each run as a single statement on the given database.
 */
#include "ShippingRates.h"

#include "Database.h"
#include "SharedHelpers.h"

#include <stdexcept>

namespace {

Binds entryBinds(const RateEntry &entry)
{
    // Insert and update share these binds; each caller adds only its own extra key, :expedisi or
    // :id.
    return {{QStringLiteral(":kota"), entry.city},
            {QStringLiteral(":kecamatan"), entry.district},
            {QStringLiteral(":kodepos"), entry.postalCode},
            {QStringLiteral(":tarif1"), rateFromText(entry.rate1).toVariant()},
            {QStringLiteral(":tarif2"), rateFromText(entry.rate2).toVariant()},
            {QStringLiteral(":tarif3"), rateFromText(entry.rate3).toVariant()}};
}

} // namespace

Money rateFromText(const QString &typed)
{
    // Non-digit characters are dropped, so separators do not count; for example, 15.000 becomes
    // 15000.
    const QString digits = digitsOnly(typed);
    if (digits.isEmpty())
        return Money();
    // A digit string that Money cannot parse is thrown as invalid_argument rather than cut short.
    if (const auto value = Money::parse(digits))
        return *value;
    throw std::invalid_argument("rate out of range");
}

bool incompleteRate(const RateEntry &entry)
{
    // Empty rates are allowed and are stored as 0 through rateFromText.
    return entry.postalCode.isEmpty() || entry.city.isEmpty() || entry.district.isEmpty();
}

void insertRate(Database &db, const QString &courier, const RateEntry &entry)
{
    Binds binds = entryBinds(entry);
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
    db.execute(QStringLiteral("update tongkir set kodepos=:kodepos,kota=:kota,kecamatan=:kecamatan,"
                              "tarif1=:tarif1,tarif2=:tarif2,tarif3=:tarif3 where id=:id"),
               binds);
}

void deleteRate(Database &db, const QString &id)
{
    // Rows are addressed by id, and an id with no row deletes nothing.
    db.execute(QStringLiteral("delete from tongkir where id=:id"), {{QStringLiteral(":id"), id}});
}

void clearCourierRates(Database &db, const QString &courier)
{
    db.execute(QStringLiteral("delete from tongkir where expedisi=:e"),
               {{QStringLiteral(":e"), courier}});
}
