/*
 * Construction puts C-library numbers into C form and shows dates and Qt's own texts in
 * Indonesian. After that, notify wraps every event delivery, so an exception that escapes a
 * handler becomes a call to reportUncaught and the program keeps running. reportUncaught logs
 * every text. Under reportLock it then decides whether a box may open, and posts the box to the
 * event loop through a zero-delay timer. The lambda clears boxPending only after the dialog
 * returns, which keeps it to one box at a time.
 */
#include "VerdanApplication.h"

#include "DateEdits.h"
#include "DbError.h"
#include "DialogService.h"
#include "NumberText.h"
#include "QtTexts.h"

#include <QMutex>
#include <QSet>
#include <QTimer>

#include <exception>

namespace {

// Exceptions may come from any thread; the box opens on the window thread.
QMutex reportLock;
QSet<QString> shownTexts;
bool boxPending = false;

} // namespace

VerdanApplication::VerdanApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    useCNumbersInTheCLibrary();
    showDatesInIndonesian(*this);
    showQtTextsInIndonesian(*this);
}

bool VerdanApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        reportUncaught(e.message());
    } catch (const std::exception &e) {
        reportUncaught(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUncaught(QStringLiteral("Kesalahan yang tidak dikenal"));
    }
    // Reached only after an exception, so the event counts as not handled.
    return false;
}

void reportUncaught(const QString &text)
{
    qCritical("Kesalahan tak tertangani: %s", qUtf8Printable(text));
    {
        QMutexLocker lock(&reportLock);
        // A text is ignored if a box is already pending or if it was shown before in this run; it
        // is logged either way. shownTexts keeps every distinct text for the whole run.
        if (boxPending || shownTexts.contains(text))
            return;
        boxPending = true;
        shownTexts.insert(text);
    }
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
        dialogs().error(text);
        QMutexLocker lock(&reportLock);
        boxPending = false;
    });
}
