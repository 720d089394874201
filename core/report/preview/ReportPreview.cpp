/*
 * Builds the preview dialog around a PageView that points at the dialog's own PreparedReport, and
 * drives it from the tool row: page steps, zoom, print, export, open, save and find. The view
 * keeps a pointer to the m_report member, so follow() and openReport() assign new contents to that
 * member and keep the same object. While a BackgroundPages is still delivering pages, the buttons
 * that need the whole report are disabled. Print, export and save first go through wholeReport()
 * to wait for the last page.
 */
#include "ReportPreview.h"

#include "BackgroundPages.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "NameOnlyIconProvider.h"
#include "NamedWidgets.h"
#include "PageView.h"
#include "WorkBeside.h"
#include "ReportError.h"
#include "XlsxExport.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// One entry of the export menu: the format, the action's object name, its caption, the save
// dialog's filter, and the suffix used for the default file name.
struct ExportChoice {
    ExportFormat format;
    const char *objectName;
    const char *caption;
    const char *filter;
    const char *suffix;
};

const QString savedFilter = QStringLiteral("Laporan (*.lrp)");

constexpr ExportChoice exportChoices[] = {
    {ExportFormat::Pdf, "actExportPdf", "PDF", "PDF (*.pdf)", "pdf"},
    {ExportFormat::Csv, "actExportCsv", "CSV", "CSV (*.csv)", "csv"},
    {ExportFormat::Html, "actExportHtml", "HTML", "HTML (*.html *.htm)", "html"},
    {ExportFormat::Text, "actExportText", "Teks", "Teks (*.txt)", "txt"},
};

// The page steps take no more room than their arrows: the tool row fits the preview's width.
QToolButton *pageButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    return button;
}

const ExportChoice &choiceFor(ExportFormat format)
{
    for (const ExportChoice &choice : exportChoices) {
        if (choice.format == format)
            return choice;
    }
    // A format with no entry falls back to the first one, PDF.
    return exportChoices[0];
}

} // namespace

ReportPreview::ReportPreview(PreparedReport report, QString title, QWidget *parent)
    : QDialog(parent), m_report(std::move(report)), m_title(std::move(title))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Preview - ") + m_title);
    resize(900, 700);

    auto *first = pageButton("btnFirst", QStringLiteral("|<"), this);
    auto *previous = pageButton("btnPrev", QStringLiteral("<"), this);
    auto *next = pageButton("btnNext", QStringLiteral(">"), this);
    auto *last = pageButton("btnLast", QStringLiteral(">|"), this);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Zero marks the fit-to-width choice, whose factor zoomChanged computes from the viewport.
    m_zoom->addItem(QStringLiteral("Lebar Halaman"), 0.0);
    // Index 2 is 100%. It is set before zoomChanged is connected, so nothing fires here, and it
    // matches the view's default zoom of 1.
    m_zoom->setCurrentIndex(2);
    auto *print = plainButton("btnPrint", QStringLiteral("Cetak"), this);
    auto *open = plainButton("btnOpen", QStringLiteral("Buka"), this);
    auto *save = plainButton("btnSave", QStringLiteral("Simpan"), this);
    // A push button makes room for its menu's arrow beside the caption.
    auto *exportButton = plainButton("btnExport", QStringLiteral("Ekspor"), this);
    auto *exportMenu = new QMenu(exportButton);
    for (const ExportChoice &choice : exportChoices) {
        QAction *action = exportMenu->addAction(QLatin1String(choice.caption));
        action->setObjectName(QLatin1String(choice.objectName));
        const ExportFormat format = choice.format;
        connect(action, &QAction::triggered, this, [this, format] { exportAs(format); });
    }
    exportButton->setMenu(exportMenu);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("eFind"));
    m_find->setPlaceholderText(QStringLiteral("Cari teks"));
    m_find->setMinimumWidth(m_find->sizeHint().width()); // the row squeezes it last
    auto *find = plainButton("btnFind", QStringLiteral("Cari"), this);
    auto *close = plainButton("btnClose", QStringLiteral("Tutup"), this);
    // follow() disables these while pages are still being prepared.
    m_wholeReport = {print, exportButton, open, save};

    auto *tools = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             first, previous, m_pageLabel, next, last, m_zoom, print, exportButton, open, save})
        tools->addWidget(widget);
    tools->addStretch();
    tools->addWidget(m_find);
    tools->addWidget(find);
    tools->addWidget(close);

    // Made without a parent; the scroll area takes it as a child when it becomes the area's
    // widget.
    m_view = new PageView;
    m_view->setObjectName(QStringLiteral("pageView"));
    // The view holds this pointer for the dialog's whole life, which is why m_report is only ever
    // assigned new contents.
    m_view->setReport(&m_report);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll);

    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this,
            [this] { showPage(int(m_report.pages.size()) - 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChanged);
    connect(print, &QPushButton::clicked, this, &ReportPreview::printClicked);
    connect(find, &QPushButton::clicked, this, &ReportPreview::findNext);
    connect(open, &QPushButton::clicked, this, &ReportPreview::openReport);
    connect(save, &QPushButton::clicked, this, &ReportPreview::saveReport);
    (new EnterOrder(this, {}))->onEnter(m_find, [this] { findNext(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    updatePageLabel();
}

void ReportPreview::follow(BackgroundPages &pages)
{
    // Copies the pages laid out so far into m_report and disables the whole-report buttons until
    // the background work reports it is done. Because pages is passed to connect as the sender,
    // the connection ends when pages is destroyed.
    const auto arrived = [this, &pages] {
        m_report = pages.report();
        m_preparing = !pages.isDone();
        for (QWidget *button : std::as_const(m_wholeReport))
            button->setEnabled(!m_preparing);
        updatePageLabel();
        m_view->update();
    };
    m_pages = &pages;
    // Run once right away, so the pages already laid out show before the next signal arrives.
    arrived();
    connect(&pages, &BackgroundPages::pagesArrived, this, arrived);
    // The caller says why; the pages shown so far are not the report.
    connect(&pages, &BackgroundPages::failed, this, &QDialog::reject);
}

bool ReportPreview::wholeReport()
{
    if (!m_preparing)
        return true;
    // m_pages is a QPointer, so a BackgroundPages that has been destroyed makes this false. After
    // a successful wait, m_preparing is checked again, because only the arrival handler clears it
    // once it has copied in the last pages.
    return m_pages && awaitPages(*m_pages, this, Until::AllPages) && !m_preparing;
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

void ReportPreview::showPage(int page)
{
    // The step buttons ask for pages beyond either end; those requests are ignored here.
    if (page < 0 || page >= m_report.pages.size())
        return;
    m_view->setPage(page);
    // A new page makes the last find position meaningless, so the next find starts from the top of
    // this page.
    m_foundLine = m_foundCell = -1;
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    // Shows the 1-based page against the count laid out so far, for example "Halaman 3 dari 12".
    QString text =
        QStringLiteral("Halaman %1 dari %2").arg(currentPage() + 1).arg(m_report.pages.size());
    if (m_preparing)
        text += QStringLiteral(", menyiapkan halaman berikutnya...");
    m_pageLabel->setText(text);
}

void ReportPreview::zoomChanged()
{
    double zoom = m_zoom->currentData().toDouble();
    if (zoom <= 0) {
        // Paper width in pixels at 100%: 210 mm at 96 dpi is about 794. With an 820-pixel viewport
        // the zoom becomes (820 - 20) / 794, about 1.01, and it never falls below 0.1.
        const double paperPixels = m_report.pageSize.width() * logicalDpiX() / 25.4;
        zoom = std::max(0.1, (m_scroll->viewport()->width() - 20) / paperPixels);
    }
    m_view->setZoom(zoom);
}

void ReportPreview::printClicked()
{
    // Printing needs every page, so it waits for the background layout first.
    if (!wholeReport())
        return;
    // Qt's dialog below offers printers alone; PDF is written through the export.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        dialogs().error(QStringLiteral("Printer tidak tersedia."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    printer.setFullPage(true);
    NameOnlyIconProvider types;
    QPrintDialog dialog(&printer, this);
    // Its print to file opens the named file before asking to replace it and browses through a
    // dialog of its own; either would drop the open database's locks.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The output field's completer lists the home folder even while hidden. Set before the
    // first listing reaches its model, which types each file as it comes.
    for (QFileSystemModel *files : dialog.findChildren<QFileSystemModel *>())
        files->setIconProvider(&types);
    dialog.setMinMax(1, int(m_report.pages.size()));
    // Its page list ("2-3, 5") refuses every entry and would print first to last listed;
    // "dari ... sampai" stays.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"}) {
        if (QWidget *pageList = dialog.findChild<QWidget *>(QLatin1String(name)))
            pageList->hide();
    }
    dialog.setObjectName(QStringLiteral("dlgCetak"));
    // Only an accepted dialog prints. A ReportError raised while printing is shown as a message
    // instead of being thrown on.
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printShowingProgress(m_report, printer, this);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
    }
}

bool ReportPreview::exportAs(ExportFormat format)
{
    if (!wholeReport())
        return false;
    const ExportChoice &choice = choiceFor(format);
    const QString suffix = QLatin1String(choice.suffix);
    // The default file name is the title followed by the format's suffix, for example title.csv.
    const QString path =
        dialogs().saveFileName(QStringLiteral("Ekspor Laporan"), m_title + u'.' + suffix,
                               QLatin1String(choice.filter), suffix);
    if (path.isEmpty())
        return false;
    try {
        // False here means Batal stopped the export, so no message is shown.
        if (!exportBeside(m_report, format, path, m_title, this))
            return false;
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
    dialogs().information(exportedTo(path));
    return true;
}

bool ReportPreview::saveReport()
{
    if (!wholeReport())
        return false;
    const QString path = dialogs().saveFileName(QStringLiteral("Simpan Laporan"),
                                                m_title + u".lrp"_qs, savedFilter, u"lrp"_qs);
    if (path.isEmpty())
        return false;
    try {
        return saveBeside(m_report, path, this);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
}

bool ReportPreview::openReport()
{
    const QString path = dialogs().openFileName(QStringLiteral("Buka Laporan"), {}, savedFilter);
    if (path.isEmpty())
        return false;
    try {
        // An empty result means Batal stopped the read, and m_report is then left unchanged.
        std::optional<PreparedReport> opened = openBeside(path, this);
        if (!opened)
            return false;
        m_report = std::move(*opened);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
    // Setting the same pointer again resets the page to 0, clears the mark and resizes the view
    // for the new paper. zoomChanged then recomputes fit-to-width for that paper.
    m_view->setReport(&m_report);
    m_foundLine = m_foundCell = -1;
    zoomChanged();
    updatePageLabel();
    return true;
}

bool ReportPreview::findNext()
{
    const QString text = m_find->text();
    if (text.isEmpty())
        return false;
    const int pages = int(m_report.pages.size());
    int startLine = m_foundLine;
    int startCell = m_foundCell + 1;
    // Walks every page once, starting after the last find on the current page.
    for (int step = 0; step <= pages; ++step) {
        const int page = (currentPage() + step) % pages;
        const auto &lines = m_report.pages[page].lines;
        for (int line = std::max(0, startLine); line < lines.size(); ++line) {
            for (int cell = line == startLine ? startCell : 0; cell < lines[line].cells.size();
                 ++cell) {
                if (lines[line].cells[cell].text.contains(text, Qt::CaseInsensitive)) {
                    // showPage clears the found position, so it is set again right after.
                    showPage(page);
                    m_foundLine = line;
                    m_foundCell = cell;
                    m_view->setMark(line, cell);
                    return true;
                }
            }
        }
        // Every page after the first is scanned from its start.
        startLine = -1;
        startCell = 0;
    }
    m_foundLine = m_foundCell = -1;
    dialogs().information(QStringLiteral("Teks \"%1\" tidak ditemukan.").arg(text));
    return false;
}
