#pragma once

#include "FooterFigures.h"
#include "GridSheetOf.h"
#include "ReportData.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QTableView;
class RefreshingComboBox;

// Widgets and steps that every report window shares.

QDateEdit *periodEdit(const char *name, const QDate &date);
ReportPeriod periodOf(const QDateEdit *from, const QDateEdit *to);

// A filter combo that accepts typed text, with "Semua" first and chosen, then the values.
QComboBox *filterCombo(const char *name, const QStringList &values = {});
// The same, listing "Semua" and its values afresh each time it drops down.
RefreshingComboBox *refreshingFilterCombo(const char *name, std::function<QStringList()> values);
// The first column of every row of a query, for a combo's list.
QStringList columnValues(const QString &sql, const Binds &binds = {});

// A report's grid: its columns at their declared widths but never narrower than their titles,
// its cells never cut (elideCutCells).
QTableView *reportGrid(const char *name, SqlGridModel *model);
// A page's row of controls, left-aligned.
QHBoxLayout *controlRow(const QList<QWidget *> &widgets);
// Reads more on the connection of a view's rows (a page's totals) before the rows are shown.
// As readBeside's work it owns what it reads with and writes to: a copy of the page's view,
// a shared value the page shows once the rows are in.
using AlsoRead = std::function<void(Database &)>;
// Opens a view into its grid, read on a connection of its own while the window stays painted
// (readBeside); false after the error was shown or when the user stopped the read, the grid
// then empty, as before its first read: rows of other filters are no answer to these.
bool openView(SqlGridModel *model, QTableView *grid, const QString &sql, const Binds &binds,
              const AlsoRead &alsoRead = {});
// Reads the first batch and alsoRead (the footer's count and sums) beside the window, as
// openView does, and shows the batch; later batches are read beside the window the same way
// as the grid scrolls. false after the error was shown or the read stopped, the grid empty.
bool openBatched(SqlGridModel *model, QTableView *grid, const BatchedQuery &query,
                 const AlsoRead &alsoRead = {});
// Before a print or an export: when batches are left, reads the whole view (as openView
// does, without a first screen) so the grid holds every row. false after an error or a stop,
// the rows shown kept: they are the view's.
bool readWhole(SqlGridModel *model, QTableView *grid, const ReportQuery &whole);
QLabel *footerLabel(const char *name, const QString &text);
// "Jumlah Data = ", a count's caption.
QString countPrefix();
// "Jumlah Data = <rows>".
QString countCaption(int rows);
// A footer's count read beside the window: the label with "Jumlah Data = ".
FooterFigures::Line countLine(QLabel *label);

// A grid's rows as the templates read them: amounts and quantities as exact decimals. A grid
// not read yet gives its declared columns and no rows. With `growing`, the rows come from
// there instead, as they are read (in the grid's fields).
RowSource reportRows(const SqlGridModel &model, std::shared_ptr<GrowingRows> growing = {});
// "<title> <from> s/d <to>" with the dates in the interface's day form ("01 Mei 2026"),
// whatever the language of the PC.
QString periodTitle(const QString &title, const ReportPeriod &period);

// The print of a report page: the period and the filter row (where the report keeps one)
// go to `tperiode` and `tlap`
// in one transaction, for templates that still read them; the template itself takes them
// from `data`, so two stations printing at once each print their own. A failing write
// shows the error and previews nothing. The preview opens over `from`, the page asking, whose
// window's strip shows how far the pages are.
void printReport(QWidget *from, const QString &templateName, ReportData data,
                 const ReportPeriod &period, const std::optional<ReportFilterRow> &filterRow);
// The designer on the template, previewing the page's rows; the period goes to `tperiode`
// first, as for a print.
void designReport(const QString &templateName, ReportData data, const ReportPeriod &period);
// The filter texts a template prints, as variables and as the one-row source `tlap`.
void addFilterTexts(ReportData &data, const ReportFilterRow &filters);
