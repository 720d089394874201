#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Database;

// Serial numbers (tbarcode rows with an expiry date) as the stock-in and the serial
// browser write them.

// The serials that may not come in, each once, in list order: an empty one, one listed twice
// (in any letter case), one already stored as a serial or barcode or that is an item's code
// (in any letter case), and, for a numeric run, one whose number is stored with other
// leading zeros ("000121" against "121").
QStringList refusedSerials(Database &db, const QStringList &serials, bool numericRun);

// The message that lists refused serials.
QString refusedSerialsMessage(const QStringList &refused);

// The expiry date as every writer of tbarcode.xpr keeps it: 'yyyy/mm/dd' text.
QString expiryText(const QDate &date);

// Sets the serial's expiry date; false when no such serial is stored.
bool updateSerialExpiry(Database &db, const QString &serial, const QDate &expiry);
// Deletes the serial, so a scan no longer finds it; false when it was not stored.
bool deleteSerial(Database &db, const QString &serial);
// Records the serial as checked ("Sudah") or not ("belum").
void setSerialChecked(Database &db, const QString &serial, bool checked);
