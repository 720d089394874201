#include "UUtama.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verdan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    QApplication::setApplicationVersion(QStringLiteral(VERDAN_VERSION));

    TFutama window;
    window.show();
    return app.exec();
}
