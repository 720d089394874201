#pragma once

#include <QString>

// The state of a `toutbox` row waiting to be sent: the sale writes it and a resend writes it
// again, so whatever takes the rows up looks for one word only.
inline const QString OutboxQueued = QStringLiteral("antrian");
