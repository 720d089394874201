#pragma once

#include "PreparedReport.h"
#include "ReportExport.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ProgressStrip;
class QPrinter;
class QProgressDialog;
class QWidget;

// How far long work beside a window is: in the window's strip when it has one, else in a
// box that shows after a moment; "Batal" in either stops it. Keys and clicks elsewhere are
// dropped meanwhile, so nothing starts the work again or closes the window under it.
class ProgressShown : public QObject {
public:
    ProgressShown(QWidget *parent, const QString &caption);
    ~ProgressShown();
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;

    // False once "Batal" was pressed.
    bool step(qint64 done, qint64 total);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ProgressStrip> m_strip;
    std::unique_ptr<QProgressDialog> m_box;
};

// How often the window looks at "Batal" and at how far the work is, in milliseconds.
inline constexpr int WatchEveryMs = 100;

// Runs work on a thread beside the window, which keeps painting and shows how far the work
// is; the progress work is given answers false after "Batal". False when stopped that way
// (work then throws ReportCancelled or returns); anything else work throws is thrown here.
bool runBeside(QWidget *parent, const QString &caption,
               const std::function<void(const ReportProgress &)> &work);

// Prints the printer's page range on the window's thread, where the printer's system wants
// it, the window painting between pages and showing how far it is. "Batal" stops it and
// withdraws the job, a PDF printer's half-written file with it.
enum class Printed { Done, Stopped, Refused };
Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent);

// exportReport beside the window: false when "Batal" stopped it, leaving no file; a failure
// throws ReportError.
bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent);
