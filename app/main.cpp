#include "CreateDatabaseCommand.h"
#include "UUtama.h"
#include "VerdanApplication.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char *argv[])
{
    if (isCreateDatabaseCommand(argc, argv)) {
        // No window and no display: the command also runs from scripts.
        QCoreApplication app(argc, argv);
        return runCreateDatabaseCommand(QCoreApplication::arguments());
    }

    VerdanApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verdan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    QApplication::setApplicationVersion(QStringLiteral(VERDAN_VERSION));

    TFutama window;
    window.show();
    const int code = app.exec();
    if (window.RestartRequested)
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
    return code;
}
