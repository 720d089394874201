/*
 * Chooses between a one-shot command and the window. Each Command pairs a test on raw argv with a
 * runner; the first whose test passes runs under a QCoreApplication, and its result is the exit
 * code. Otherwise unknown arguments are refused, and only then is the window's application made,
 * its subsystems registered and the main window run, starting the program again after exit when
 * the window asked for that.
 */
#include "CreateDatabaseCommand.h"
#include "MessagePanel.h"
#include "NumberText.h"
#include "ProgramInfo.h"
#include "QtTexts.h"
#include "RebuildSalesSummaryCommand.h"
#include "StationRegistry.h"
#include "Subsystems.h"
#include "UUtama.h"
#include "UpgradeCentralCommand.h"
#include "VerdanApplication.h"
#include "Version.h"
#include "usimplelazosrbrowser.h"

#include <QApplication>
#include <QProcess>

namespace {

struct Command {
    bool (*is)(int argc, char **argv);
    int (*run)(const QStringList &arguments);
};

} // namespace

int main(int argc, char *argv[])
{
    const Command commands[] = {
        {isCreateDatabaseCommand, runCreateDatabaseCommand},
        {isUpgradeCentralCommand, runUpgradeCentralCommand},
        {isRebuildSalesSummaryCommand, runRebuildSalesSummaryCommand},
        // After the commands, which answer their own --help.
        {isVersionCommand, runVersionCommand},
        {isHelpCommand, runHelpCommand},
    };
    for (const Command &command : commands) {
        if (!command.is(argc, argv))
            continue;
        // No window and no display: the commands also run from scripts.
        QCoreApplication app(argc, argv);
        useCNumbersInTheCLibrary();
        showQtTextsInIndonesian(app);
        // QCoreApplication::arguments gives the commands a QStringList, which their parsers take.
        return command.run(QCoreApplication::arguments());
    }

    if (const std::optional<QString> unknown = unknownArgument(argc, argv)) {
        // A QCoreApplication here too, so refusing needs no display.
        QCoreApplication app(argc, argv);
        showQtTextsInIndonesian(app);
        return refuseUnknownArgument(*unknown);
    }

    // The web engine shares its GL context with the widgets; it must be said before the
    // application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    VerdanApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verdan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    QApplication::setApplicationVersion(verdanVersion());

    registerSubsystems(stationRegistry());
    // Set before the main window is made, so its message panel has a factory.
    MessagePanel::setWindowFactory([](QWidget *panel) { return new TFwa1(panel); });
    TFutama window;
    window.show();
    const int code = app.exec();
    // The restart passes the same arguments without the program's name, in a detached process that
    // outlives this one.
    if (window.RestartRequested)
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
    return code;
}
