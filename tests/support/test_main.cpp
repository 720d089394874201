#include "DateEdits.h"
#include "NumberText.h"
#include "QtTexts.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Every test process runs headless, in a zone with an offset from UTC, with a pinned
// locale; a test that needs Indonesian number formats sets it itself.
int main(int argc, char **argv)
{
    setenv("TZ", "Asia/Jakarta", 1);
    tzset();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Verdan"));
    // As the program does.
    useCNumbersInTheCLibrary();
    showDatesInIndonesian(app);
    showQtTextsInIndonesian(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
