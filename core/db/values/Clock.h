#pragma once

#include <QDateTime>

// The one source of "now" and "today"; tests pin it.
namespace Clock {
QDateTime now();
QDate today();
void setFixed(const QDateTime &localNow);
void reset();
} // namespace Clock
