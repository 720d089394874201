#pragma once

#include <QString>

class QDate;
class QDateTime;

// Dates as the interface, exports and report titles write them: Indonesian month and day
// names ("14 Des 2026") whatever the language of the PC. The format is Qt's ("d MMM yyyy").
QString dateText(const QDate &day, const QString &format);
QString dateText(const QDateTime &moment, const QString &format);
