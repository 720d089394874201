#pragma once

#include "Database.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A statement written once with ":name" placeholders serves both copies of a write: the
// local one binds the values, the central one (the only SQL that travels as text) gets
// them quoted into the text.
using NamedValues = QMap<QString, QString>; // placeholder name without ":" -> value

// The placeholder names of the pattern, in order of appearance.
QStringList placeholderNames(const QString &pattern);
// Bound values for the pattern's placeholders; a placeholder without a value throws
// std::invalid_argument.
Binds bindsFor(const QString &pattern, const NamedValues &values);
// The same with values of their own types (dates as the protocol binds them, numbers).
Binds typedBindsFor(const QString &pattern, const QVariantMap &values);
// The pattern with every placeholder replaced by its quoted() value.
QString withQuotedValues(const QString &pattern, const NamedValues &values);
