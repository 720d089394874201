/*
 * Builds the shared parts of the report windows (date edits, filter combos, grids, footer labels)
 * and runs their reads and printing. Each read goes through readRowsBeside, which runs a query
 * under the wait cursor on the database that readValueBeside hands it. readAndShow turns a stopped
 * read or a DbError into an empty or kept grid; openView, openBatched and readWhole choose which
 * query to pass and which of those two outcomes applies. printReport and designReport write the
 * period, and for printing the filter row, to CN1 first, then add the period and company name to
 * the data the template sees.
 */
#include "ReportWidgets.h"

#include "BesideWork.h"
#include "CellsInView.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "Report.h"
#include "SharedHelpers.h"
#include "Transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

QDateEdit *periodEdit(const char *name, const QDate &date)
{
    // Every period edit gets a calendar popup and the dd/MM/yyyy display.
    auto *edit = named(new QDateEdit(date), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

ReportPeriod periodOf(const QDateEdit *from, const QDateEdit *to)
{
    return {from->date(), to->date()};
}

QComboBox *filterCombo(const char *name, const QStringList &values)
{
    // semua() always comes first, ahead of the values; with NoInsert, text the user types is never
    // added to the list.
    auto *combo = named(new QComboBox, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(semua());
    combo->addItems(values);
    return combo;
}

RefreshingComboBox *refreshingFilterCombo(const char *name, std::function<QStringList()> values)
{
    // At creation the combo holds only semua(); the function given to RefreshingComboBox puts
    // semua() ahead of whatever values() returns.
    auto *combo = named(new RefreshingComboBox(
                            [values = std::move(values)] { return QStringList{semua()} + values(); }),
                        name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(semua());
    return combo;
}

QStringList columnValues(const QString &sql, const Binds &binds)
{
    QStringList values;
    // Each row's first column becomes one entry, as text, in the query's order; a query with no
    // rows gives an empty list.
    QSqlQuery q = mainState().CN1.exec(sql, binds);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QTableView *reportGrid(const char *name, SqlGridModel *model)
{
    auto *grid = named(new QTableView, name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are the font height plus 6 pixels, so a 14-pixel font gives 20-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // The set widths come first, so the fit that follows can still widen any column whose title is
    // longer than its set width.
    model->applyWidths(grid);
    // Every title whole: a column is never narrower than its title.
    fitColumns(grid, ColumnFit::NeverNarrower);
    elideCutCells(grid);
    return grid;
}

QHBoxLayout *controlRow(const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    // The trailing stretch keeps the widgets packed to the left.
    row->addStretch();
    return row;
}

namespace {

// The rows of a query and alsoRead, read beside the grid's window with the wait cursor;
// nothing when the user stopped the read. A DbError is thrown here.
std::optional<SqlGridModel::ReadRows> readRowsBeside(QTableView *grid, const SqlGridModel *model,
                                                     std::function<ReportQuery()> rows,
                                                     const AlsoRead &alsoRead = {})
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every way out, including a DbError thrown by the read.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return readValueBeside(grid, mainState().CN1,
                           [columns = model->columns(), rows = std::move(rows),
                            alsoRead](Database &own) {
                               const ReportQuery query = rows();
                               SqlGridModel::ReadRows read =
                                   SqlGridModel::read(columns, own, query.sql, query.binds);
                               if (alsoRead)
                                   alsoRead(own);
                               return read;
                           });
}

// What a grid shows when the read of its rows was stopped or failed.
enum class OnStop {
    Empty, // new rows: the old ones, read for other filters, would pass for the answer
    Keep,  // more of the same rows: those shown match the filters
};

// Reads the rows and alsoRead beside the window and shows them, with the next batches where
// the view has them; false after the error was shown or when the user stopped the read, the
// grid then as onStop says.
bool readAndShow(SqlGridModel *model, QTableView *grid, const ReportQuery &rows,
                 const AlsoRead &alsoRead, SqlGridModel::NextBatch next, OnStop onStop)
{
    // Only OnStop::Empty clears the model; the lambda always returns false, so each failing path
    // can end with `return stopped()`.
    const auto stopped = [model, onStop] {
        if (onStop == OnStop::Empty)
            model->clear();
        return false;
    };
    try {
        std::optional<SqlGridModel::ReadRows> read =
            readRowsBeside(grid, model, [rows] { return rows; }, alsoRead);
        // An empty result means the user stopped the read.
        if (!read)
            return stopped();
        model->showBatched(grid, std::move(*read), std::move(next));
        return true;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return stopped();
    }
}

} // namespace

bool openView(SqlGridModel *model, QTableView *grid, const QString &sql, const Binds &binds,
              const AlsoRead &alsoRead)
{
    return readAndShow(model, grid, {sql, binds}, alsoRead, {}, OnStop::Empty);
}

bool openBatched(SqlGridModel *model, QTableView *grid, const BatchedQuery &query,
                 const AlsoRead &alsoRead)
{
    return readAndShow(
        model, grid, query.first, alsoRead,
        [model, grid = QPointer(grid), after = query.after](const QSqlRecord &last) {
            // Each later batch captures the last row shown and runs after(last) beside the window,
            // without alsoRead.
            return readRowsBeside(grid, model, [after, last] { return after(last); });
        },
        OnStop::Empty);
}

bool readWhole(SqlGridModel *model, QTableView *grid, const ReportQuery &whole)
{
    // When no batches are left, the grid already holds the whole view, so nothing is read and the
    // result is true.
    if (!model->hasMoreBatches())
        return true;
    // With OnStop::Keep, a stopped or failed read leaves the batches already shown, which still
    // match the filters.
    return readAndShow(model, grid, whole, {}, {}, OnStop::Keep);
}

QLabel *footerLabel(const char *name, const QString &text)
{
    return named(new QLabel(text), name);
}

QString countPrefix()
{
    return QStringLiteral("Jumlah Data = ");
}

QString countCaption(int rows)
{
    // For example, 42 rows gives "Jumlah Data = 42".
    return countPrefix() + QString::number(rows);
}

FooterFigures::Line countLine(QLabel *label)
{
    // The label is paired with the same prefix that countCaption uses.
    return {label, countPrefix()};
}

RowSource reportRows(const SqlGridModel &model, std::shared_ptr<GrowingRows> growing)
{
    RowSource rows;
    const QSqlRecord &fields = model.fields();
    // A view not read yet still names its columns to the template, with no rows.
    if (fields.isEmpty()) {
        for (const GridColumn &column : model.columns())
            rows.columns << column.field;
        return rows;
    }
    QList<CellFormat> formats;
    for (int f = 0; f < fields.count(); ++f) {
        rows.columns << fields.fieldName(f);
        CellFormat format = CellFormat::Text;
        // A field with no grid column stays Text; where two columns name the same field, the later
        // one wins.
        for (const GridColumn &column : model.columns()) {
            if (column.field == fields.fieldName(f))
                format = column.format;
        }
        formats << format;
    }
    // Either growing or a copy of allRows() is set, never both.
    if (growing)
        rows.growing = std::move(growing);
    else
        rows.records = model.allRows();
    // The formats are copied into the lambda and picked by column position; a column past their
    // end is shown as Text.
    rows.shown = [formats](const QVariant &value, int column) {
        return reportValue(value, formats.value(column, CellFormat::Text));
    };
    return rows;
}

QString periodTitle(const QString &title, const ReportPeriod &period)
{
    // For example, "Penjualan" over 1 to 31 March reads as the title, a space, the first date, "
    // s/d ", then the last date, each in DayFormat.
    return title + u' ' + dateText(period.from, DayFormat) + QStringLiteral(" s/d ")
        + dateText(period.to, DayFormat);
}

void addFilterTexts(ReportData &data, const ReportFilterRow &filters)
{
    // A missing c1 becomes an empty string, so the variables and the source always hold four text
    // values.
    const QString c1 = filters.c1.value_or(QString());
    data.setVariable(QStringLiteral("userid"), filters.userid);
    data.setVariable(QStringLiteral("kategori"), filters.kategori);
    data.setVariable(QStringLiteral("subkat"), filters.subkat);
    data.setVariable(QStringLiteral("c1"), c1);
    // tlap is a one-row source with the same four columns as the variables.
    data.addSource(QStringLiteral("tlap"),
                   {{QStringLiteral("userid"), QStringLiteral("kategori"), QStringLiteral("subkat"),
                     QStringLiteral("c1")},
                    {{filters.userid, filters.kategori, filters.subkat, c1}}});
}

namespace {

void completeData(ReportData &data, const ReportPeriod &period)
{
    data.setPeriod(period.from, period.to);
    data.setVariable(QStringLiteral("perusahaan"), mainState().CompanyName);
}

} // namespace

void printReport(QWidget *from, const QString &templateName, ReportData data,
                 const ReportPeriod &period, const std::optional<ReportFilterRow> &filterRow)
{
    Database &db = mainState().CN1;
    try {
        // The period and the filter row are written in one transaction; on a DbError the message
        // is shown and no preview opens.
        Transaction transaction(db);
        setReportPeriod(db, period.from, period.to);
        if (filterRow)
            writeFilterRow(db, *filterRow);
        transaction.commit();
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The period and company name are added only after the write succeeds.
    completeData(data, period);
    Report::showPreview(templateName, data, from);
}

void designReport(const QString &templateName, ReportData data, const ReportPeriod &period)
{
    // Fields that read tperiode show the window's period in the designer too.
    try {
        // Unlike printReport, this writes no filter row and uses no transaction.
        setReportPeriod(mainState().CN1, period.from, period.to);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    completeData(data, period);
    Report::design(templateName, data);
}
