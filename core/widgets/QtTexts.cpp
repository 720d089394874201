#include "QtTexts.h"

#include <QCoreApplication>
#include <QTranslator>

void showQtTextsInIndonesian(QCoreApplication &app)
{
    // Owned by the application, which uses it for as long as it runs.
    auto *translator = new QTranslator(&app);
    // Embedded at build: a failure here is a broken build, not something a shop can mend.
    if (!translator->load(QStringLiteral(":/translations/qt_id.qm")))
        qFatal("Teks Qt berbahasa Indonesia tidak ada dalam program");
    QCoreApplication::installTranslator(translator);
}
