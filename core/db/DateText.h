#pragma once

#include <QString>

class QDate;
class QDateTime;

// Dates as the interface, exports and report titles write them: Indonesian month and day
// names ("14 Des 2026") whatever the language of the PC. The format is Qt's ("d MMM yyyy").
QString dateText(const QDate &day, const QString &format);
// The form of a day where no other is asked for: "15 Des 2026".
inline const QString DayFormat = QStringLiteral("dd MMM yyyy");
QString dateText(const QDateTime &moment, const QString &format);
