#pragma once

#include "PreparedReport.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QLocale>

#include <functional>

// Fills a template with data and breaks it into pages: on each page the page header,
// on the first the title, then for each data band its header, one band per row and its
// footer, then the summary; the page footer sits at the bottom of every page. A band is
// kept whole on a page when it fits on one; a data band's header repeats on each page
// its rows run onto. Throws ReportError, before anything is laid out, when the data
// cannot fill the template.
// progress, where given, is told how many of the data bands' rows are laid out (a template
// that prints the page count through a format lays them out twice, counted in `total`); when
// it answers false the preparation stops and throws ReportCancelled.
using LayoutProgress = ReportProgress;
PreparedReport prepareReport(const ReportTemplate &report, const ReportData &data,
                             const QString &fileLabel, const QLocale &locale = QLocale(),
                             const LayoutProgress &progress = {});

// The same, handing each page to onPage as soon as it is laid out instead of keeping them
// (the paper's size is the template's). A page count printed as plain text stands as
// pageCountMark, which PreparedPages fills in; a template that formats it is laid out whole
// once, keeping nothing, before its first page is handed over.
using PageSink = std::function<void(const PreparedPage &page)>;
void layoutReport(const ReportTemplate &report, const ReportData &data, const QString &fileLabel,
                  const QLocale &locale, const LayoutProgress &progress, const PageSink &onPage);
