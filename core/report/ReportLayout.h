#pragma once

#include "PreparedReport.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QLocale>

// Fills a template with data and breaks it into pages: on each page the page header,
// on the first the title, then for each data band its header, one band per row and its
// footer, then the summary; the page footer sits at the bottom of every page. A band is
// kept whole on a page when it fits on one; a data band's header repeats on each page
// its rows run onto. Throws ReportError, before anything is laid out, when the data
// cannot fill the template.
PreparedReport prepareReport(const ReportTemplate &report, const ReportData &data,
                             const QString &fileLabel, const QLocale &locale = QLocale());
