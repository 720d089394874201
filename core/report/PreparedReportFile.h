#pragma once

#include "PreparedReport.h"

#include <QString>

// A prepared report kept in a file (".lrp"), so the preview can show it again later exactly
// as it was filled, without its data. Both throw ReportError naming the file.
void savePreparedReport(const PreparedReport &report, const QString &path);
PreparedReport loadPreparedReport(const QString &path);
