#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verdan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    QApplication::setApplicationVersion(QStringLiteral(VERDAN_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Verdan"));
    window.showMaximized();
    return app.exec();
}
