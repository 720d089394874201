#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

class Database;

// The characters "0".."9" of the text, in order.
QString digitsOnly(const QString &text);
// Whether the text is one or more of the characters "0".."9" and nothing else.
bool isDigits(const QString &text);
// An amount edit's text reformatted "#,##0": "." and "," are dropped, the rest read as a
// whole number (0 when it is not one); an empty text stays empty.
QString formatThousands(const QString &text, const QLocale &locale = QLocale());
// Writes the report period that templates print; nothing goes to the central database.
void setReportPeriod(Database &db, const QDate &from, const QDate &to);
// The last deposit-history id + 1, or 1.
qint64 nextDepositHistoryId(Database &db);
// The next id of the range that every stock-moving line table shares.
qint64 nextDetailId(Database &db);
// This PC's network address, "127.0.0.1" when it has none.
QString localIpAddress();
