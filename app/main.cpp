#include "CreateDatabaseCommand.h"
#include "UUtama.h"
#include "VerdanApplication.h"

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
    return app.exec();
}
