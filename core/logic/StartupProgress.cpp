#include "StartupProgress.h"

#include "Database.h"
#include "ProgressBeside.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// The steps cannot be stopped half way: no "Batal", and neither Esc nor the window's close
// takes the window away while they run.
class StartWindow final : public QProgressDialog {
public:
    explicit StartWindow(QWidget *parent)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("FMenyiapkan"));
        setWindowTitle(QApplication::applicationDisplayName());
        setCancelButton(nullptr);
        setWindowModality(Qt::ApplicationModal);
        // Kept until the steps end, whatever the bar shows.
        setAutoClose(false);
        setAutoReset(false);
        setMinimumWidth(420);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Escape)
            QProgressDialog::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

QTextStream &terminal()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace

StartupProgress::StartupProgress() : m_window(std::make_unique<StartWindow>(windowOfWork()))
{
    m_window->setLabelText(QStringLiteral("Menyiapkan database..."));
    m_window->setRange(0, 0);
    m_window->show();
}

StartupProgress::~StartupProgress() = default;

void StartupProgress::run(const Database &db,
                          const std::function<void(Database &own, WorkProgress &progress)> &steps)
{
    const ConnectionSettings database = db.settings();
    runBesideWindow(
        [&](WorkProgress &progress) {
            Database own(ownConnectionName(QStringLiteral("startup")));
            own.open(database);
            steps(own, progress);
        },
        [this](const WorkProgress &progress) {
            show(progress);
            return true;
        });
}

void StartupProgress::show(const WorkProgress &progress)
{
    const QString step = progress.part();
    if (step.isEmpty())
        return;
    const qint64 total = progress.total();
    const int percent =
        total > 0 ? int(std::clamp<qint64>(progress.done(), 0, total) * 100 / total) : -1;
    const QString caption = QStringLiteral("Menyiapkan database: ") + step;
    const QString line = percent < 0 ? caption : caption + QStringLiteral(" %1%").arg(percent);
    if (line == m_line)
        return;
    m_line = line;
    m_window->setLabelText(caption);
    if (percent < 0) {
        m_window->setRange(0, 0);
    } else {
        m_window->setRange(0, 100);
        m_window->setValue(percent);
    }
    terminal() << line << Qt::endl;
}
