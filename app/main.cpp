#include "CreateDatabaseCommand.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    if (isCreateDatabaseCommand(argc, argv)) {
        // No window and no display: the command also runs from scripts.
        QCoreApplication app(argc, argv);
        return runCreateDatabaseCommand(QCoreApplication::arguments());
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verdan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    QApplication::setApplicationVersion(QStringLiteral(VERDAN_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Verdan"));
    window.showMaximized();
    return app.exec();
}
