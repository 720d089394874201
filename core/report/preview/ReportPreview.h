#pragma once

#include "PreparedReport.h"
#include "ReportExport.h"

#include <QDialog>
#include <QPointer>

class BackgroundPages;
class PageView;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

// The preview of a filled report: page navigation, zoom, print, export to PDF, CSV,
// HTML and text, find, and saving the filled report to open it again later.
class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    ReportPreview(PreparedReport report, QString title, QWidget *parent = nullptr);

    // Shows the pages as they are laid out beside the window, the count growing; what needs
    // them all (print, export, save, open another) waits for the last. Closing stops them.
    void follow(BackgroundPages &pages);

    int currentPage() const;
    void showPage(int page);

    // Asks for a file and writes the report in the format; false when cancelled or failed.
    bool exportAs(ExportFormat format);
    // Moves to the next cell holding the text of the find box, after the current one.
    bool findNext();
    // "Simpan": the filled report into a file the user names; false when cancelled or failed.
    bool saveReport();
    // "Buka": shows a saved report in place of this one; false when cancelled or failed.
    bool openReport();

private:
    void printClicked();
    void zoomChanged();
    void updatePageLabel();
    // Waits for the pages still being laid out: what is written or printed is the whole
    // report. False when "Batal" stopped the wait or the pages failed.
    bool wholeReport();

    PreparedReport m_report;
    QString m_title;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_find = nullptr;
    QList<QWidget *> m_wholeReport; // the buttons that need every page
    QPointer<BackgroundPages> m_pages;
    bool m_preparing = false;
    int m_foundLine = -1;
    int m_foundCell = -1;
};
