#pragma once

#include "PreparedReport.h"

#include <QString>

// A prepared report kept in a file (".lrp"), so the preview can show it again later exactly
// as it was filled, without its data. Both throw ReportError naming the file. progress,
// where given, is told the pages written or read; when it answers false they stop and
// throw ReportCancelled, a stopped save leaving no file and an older one as it was.
void savePreparedReport(const PreparedReport &report, const QString &path,
                        const ReportProgress &progress = {});
PreparedReport loadPreparedReport(const QString &path, const ReportProgress &progress = {});
