#include "BoxMeanwhile.h"
#include "BusyMachine.h"
#include "ProgressBeside.h"
#include "ProgressStrip.h"
#include "StopBeside.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace {

// Long enough never to end by itself in a test that stops it.
constexpr int MaxSteps = 20000;

// A report window as the panel holds it: a field, the button that starts the work and the
// strip below; a second one beside it in the panel.
struct PanelWindows : ::testing::Test {
    PanelWindows() : report(addWindow()), other(addWindow())
    {
        QObject::connect(startButton(), &QPushButton::clicked, [this] { ++starts; });
        panel.resize(1366, 768);
        panel.show();
    }

    QWidget *addWindow()
    {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(new QLineEdit);
        layout->addWidget(new QPushButton(QStringLiteral("Export To Excel")));
        addProgressStrip(*window);
        panel.addSubWindow(window);
        return window;
    }

    QLineEdit *field() const { return report->findChild<QLineEdit *>(); }
    QPushButton *startButton() const { return report->findChild<QPushButton *>(); }
    ProgressStrip *strip() const { return report->findChild<ProgressStrip *>(); }

    // Runs the work from the window's field, first calling `meanwhile` inside the wait.
    bool run(const std::function<void()> &meanwhile,
             const std::function<void(WorkProgress &)> &work)
    {
        QTimer::singleShot(0, meanwhile);
        return runShowingProgress(field(), QStringLiteral("Export ke Excel..."),
                                  ProgressKind::Figure, work);
    }

    QMdiArea panel;
    QWidget *report;
    QWidget *other;
    int starts = 0;
};

// Steps until told to stop, or gives up after MaxSteps.
void stepUntilStopped(WorkProgress &progress)
{
    for (int done = 0; done < MaxSteps && progress.step(done, MaxSteps); ++done)
        QThread::msleep(1);
}

TEST_F(PanelWindows, EachWindowInThePanelFindsItsOwnStrip)
{
    EXPECT_EQ(ProgressStrip::of(field()), strip());
    EXPECT_EQ(ProgressStrip::of(other->findChild<QLineEdit *>()),
              other->findChild<ProgressStrip *>());
    QWidget bare;
    EXPECT_EQ(ProgressStrip::of(new QLineEdit(&bare)), nullptr);
}

TEST_F(PanelWindows, TheStripShowsWhileTheWorkRunsAndInputWaits)
{
    EXPECT_FALSE(strip()->isVisible()) << "idle, the strip takes no room";
    std::atomic<bool> looked{false};
    bool shown = false;
    bool closed = true;
    QThread *workedOn = nullptr;
    const bool whole = run(
        [&] {
            shown = strip()->isVisible();
            QTest::mouseClick(startButton(), Qt::LeftButton);
            clickThroughWindow(startButton());
            QTest::keyClick(startButton(), Qt::Key_Space);
            QTest::keyClicks(field(), QStringLiteral("abc"));
            closed = report->close();
            looked = true;
        },
        [&](WorkProgress &progress) {
            workedOn = QThread::currentThread();
            for (int wait = 0; wait < MaxSteps && !looked; ++wait)
                QThread::msleep(1);
            progress.step(1, 1);
        });
    EXPECT_TRUE(whole);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(strip()->isVisible());
    EXPECT_EQ(starts, 0) << "a click or a key on the button started nothing";
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_FALSE(closed) << "the window stayed open";
    EXPECT_NE(workedOn, QThread::currentThread());

    QTest::mouseClick(startButton(), Qt::LeftButton);
    EXPECT_EQ(starts, 1) << "input goes through again once the work ended";
}

// One runner for work that tells how far it is and for a tool that cannot: the strip shows the
// figure told, or only that the work goes on; either stops at "Batal" and throws its failure.
TEST_F(PanelWindows, TheProgressShowsTheFigureOrOnlyThatTheWorkGoesOn)
{
    const struct {
        const char *name;
        ProgressKind kind;
        int widest; // the bar's maximum as the work told 35 of 100: 0 shows no figure
    } kinds[] = {{"a figure", ProgressKind::Figure, 1000}, {"none", ProgressKind::None, 0}};
    auto *bar = strip()->findChild<QProgressBar *>(u"pb"_qs);
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        std::atomic<bool> told{false};
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            // With a figure, stopped once it shows; the last look of the work, which finds the
            // stop, shows what it shows of the figure told.
            if (!told || (k.kind == ProgressKind::Figure && bar->value() != 350))
                return;
            look.stop();
            clickThroughWindow(strip()->findChild<QPushButton *>(u"BtnBatalProses"_qs));
        });
        look.start(10);
        bool goesOn = true;
        EXPECT_FALSE(runShowingProgress(field(), QStringLiteral("Bekerja..."), k.kind,
                                        [&](WorkProgress &progress) {
                                            progress.step(35, 100);
                                            told = true;
                                            const QDeadlineTimer bound(BusyMachineMs);
                                            while (goesOn && !bound.hasExpired()) {
                                                goesOn = progress.goOn();
                                                QThread::msleep(1);
                                            }
                                        }));
        EXPECT_FALSE(goesOn) << "stopped by Batal";
        EXPECT_EQ(bar->maximum(), k.widest);
        EXPECT_THROW(runShowingProgress(field(), QStringLiteral("Bekerja..."), k.kind,
                                        [](WorkProgress &) { throw std::runtime_error("gagal"); }),
                     std::runtime_error);
        EXPECT_FALSE(strip()->isVisible());
    }
}

TEST_F(PanelWindows, BatalOrEscStopsTheWork)
{
    const struct {
        const char *name;
        std::function<void(PanelWindows &)> stop;
    } stops[] = {
        {"Batal clicked",
         [](PanelWindows &w) {
             clickThroughWindow(w.strip()->findChild<QPushButton *>(u"BtnBatalProses"_qs));
         }},
        {"Esc in a field", [](PanelWindows &w) { QTest::keyClick(w.field(), Qt::Key_Escape); }},
    };
    for (const auto &c : stops) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        const bool whole = run([&] { c.stop(*this); },
                               [&](WorkProgress &progress) {
                                   stepUntilStopped(progress);
                                   steps = int(progress.done());
                               });
        EXPECT_FALSE(whole);
        EXPECT_LT(steps, MaxSteps - 1);
        EXPECT_FALSE(strip()->isVisible());
    }
    EXPECT_TRUE(run([] {}, [](WorkProgress &progress) { progress.step(1, 1); }))
        << "a stop is not kept for the next work";
}

TEST_F(PanelWindows, AWindowWithoutAStripShowsADialogThatStopsTheWork)
{
    QWidget bare;
    auto *field = new QLineEdit(&bare);
    bare.show();
    const StopWhenShown stop(StopBy::Batal);
    EXPECT_FALSE(runShowingProgress(field, QStringLiteral("Export ke Excel..."),
                                    ProgressKind::Figure, stepUntilStopped));
    EXPECT_EQ(bare.findChild<QProgressDialog *>(), nullptr) << "the dialog went with the work";
}

TEST_F(PanelWindows, AFailureOfTheWorkIsThrownToTheCaller)
{
    EXPECT_THROW(run([] {}, [](WorkProgress &) { throw std::runtime_error("gagal"); }),
                 std::runtime_error);
    EXPECT_FALSE(strip()->isVisible());
}

// A message opened while the work holds the input is answered, and the work, ended under it,
// returns: in the window's strip (an export), in a progress dialog (a backup, a restore), a
// wait held alone for work already beside the window (closing the purge's window), and work on
// the window's thread letting events in between its steps (a print's pages).
TEST_F(PanelWindows, AMessageOpenedMeanwhileIsAnsweredAndTheWorkReturns)
{
    QWidget bare;
    auto *bareField = new QLineEdit(&bare);
    bare.show();
    const struct {
        const char *name;
        std::function<bool(const BoxMeanwhile &box)> work;
    } kinds[] = {
        {"the window's strip",
         [this](const BoxMeanwhile &box) {
             return runShowingProgress(field(), QStringLiteral("Export ke Excel..."),
                                       ProgressKind::Figure,
                                       [&box](WorkProgress &) { box.waitUntilShown(); });
         }},
        {"a progress dialog",
         [bareField](const BoxMeanwhile &box) {
             return runShowingProgress(bareField, QStringLiteral("Sedang membackup database..."),
                                       ProgressKind::None,
                                       [&box](WorkProgress &) { box.waitUntilShown(); });
         }},
        {"a wait held alone",
         [bareField](const BoxMeanwhile &box) {
             std::unique_ptr<QThread> work(QThread::create([&box] { box.waitUntilShown(); }));
             const ProgressShown held(bareField, QStringLiteral("Menunggu..."));
             QEventLoop loop;
             QObject::connect(work.get(), &QThread::finished, &loop, &QEventLoop::quit,
                              Qt::QueuedConnection);
             work->start();
             loop.exec();
             work->wait();
             return true;
         }},
        {"work between events",
         [bareField](const BoxMeanwhile &box) {
             const ProgressShown shown(bareField, QStringLiteral("Mencetak laporan..."));
             const QDeadlineTimer bound(BusyMachineMs);
             while (!box.shown() && !bound.hasExpired())
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
             return true;
         }},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const BoxMeanwhile box;
        EXPECT_TRUE(kind.work(box));
        EXPECT_TRUE(box.answered()) << "the key reached the message";
        EXPECT_EQ(bare.findChild<QProgressDialog *>(), nullptr);
    }
    EXPECT_FALSE(strip()->isVisible());
}

} // namespace
