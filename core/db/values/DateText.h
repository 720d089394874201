#pragma once

#include <QString>

class QDate;
class QDateTime;
class QTime;

// Dates as the interface, exports and report titles write them: Indonesian month and day
// names ("14 Des 2026") whatever the language of the PC. The format is Qt's ("d MMM yyyy").
QString dateText(const QDate &day, const QString &format);
// The form of a day where no other is asked for: "15 Des 2026".
inline const QString DayFormat = QStringLiteral("dd MMM yyyy");
QString dateText(const QDateTime &moment, const QString &format);

// The default locale's long time without its time zone, which Qt on Linux adds
// ("09.30.00 WIB" under id_ID becomes "09.30.00"): a receipt line keeps its width.
QString longTimeText(const QTime &time);
