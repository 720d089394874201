#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// Turns a field value into the text a report prints. Number formats ("#,##0",
// "#,##0.00", "0", with literal text around them such as "Rp #,##0") go through Money,
// so amounts are exact; date formats use d, dd, m, mm, mmm, mmmm, yy, yyyy, hh, nn, ss.
// Without a format a date prints "dd/mm/yyyy" and a number its plain decimal text.
QString formatValue(const QVariant &value, const QString &format,
                    const QLocale &locale = QLocale());
