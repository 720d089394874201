#include "CreateDatabaseCommand.h"
#include "MessagePanel.h"
#include "RebuildSalesSummaryCommand.h"
#include "StationRegistry.h"
#include "Subsystems.h"
#include "UUtama.h"
#include "UpgradeCentralCommand.h"
#include "VerdanApplication.h"
#include "usimplelazosrbrowser.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char *argv[])
{
    if (isCreateDatabaseCommand(argc, argv)) {
        // No window and no display: the command also runs from scripts.
        QCoreApplication app(argc, argv);
        return runCreateDatabaseCommand(QCoreApplication::arguments());
    }
    if (isUpgradeCentralCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        return runUpgradeCentralCommand(QCoreApplication::arguments());
    }
    if (isRebuildSalesSummaryCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        return runRebuildSalesSummaryCommand(QCoreApplication::arguments());
    }

    // The web engine shares its GL context with the widgets; it must be said before the
    // application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    VerdanApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verdan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    QApplication::setApplicationVersion(QStringLiteral(VERDAN_VERSION));

    registerSubsystems(stationRegistry());
    MessagePanel::setWindowFactory([](QWidget *panel) { return new TFwa1(panel); });
    TFutama window;
    window.show();
    const int code = app.exec();
    if (window.RestartRequested)
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
    return code;
}
