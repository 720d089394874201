/*
 * Keeps the one live MainState in a file-scope pointer that the constructor sets and mainState()
 * returns. Most methods forward to free helpers, passing the CN1 connection or the print fields.
 * Line printing copies the print fields into a PrinterSettings and keeps the font size the helper
 * leaves in it.
 */
#include "MainState.h"

#include "LinePrint.h"
#include "RawPrint.h"
#include "RemoteQueue.h"
#include "SharedHelpers.h"
#include "UnixTime.h"

#include <QLineEdit>
#include <QWidget>

#include <cassert>

namespace {
MainState *current = nullptr;
}

MainState::MainState()
{
    current = this;
}

MainState::~MainState()
{
    // A MainState built later has taken the pointer; clearing it here would leave the newer one
    // unreachable.
    if (current == this)
        current = nullptr;
}

// databaseToolsUsable is true only when the protocol is exactly "mysql".
SessionState MainState::Session() const
{
    // A password change clears LoggedIn, yet the user stays at the station until logout.
    return {DbReady, !UserId.isEmpty(), UserLevel, Protocol == u"mysql"};
}

void MainState::ShowChildWindow(const QString &key, const std::function<QWidget *()> &create)
{
    // The key is unused here, so each call opens a new window, and WA_DeleteOnClose frees it when
    // it closes.
    Q_UNUSED(key);
    QWidget *window = create();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

QWidget *MainState::OpenWindow(OpenWay way, const SaveRight &right,
                               const std::function<QWidget *()> &create)
{
    Q_UNUSED(way);
    QWidget *window = create();
    if (!window)
        return nullptr;
    recordSaveRight(*window, right);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

MainState &mainState()
{
    assert(current);
    return *current;
}

qint64 MainState::ToUnixTime(const QDateTime &t) const
{
    return toUnixTime(t);
}

QDateTime MainState::FromUnixTime(qint64 seconds) const
{
    return fromUnixTime(seconds);
}

QString MainState::DigitsOnly(const QString &text) const
{
    return digitsOnly(text);
}

void MainState::FormatThousandsEdit(QLineEdit *edit) const
{
    // The text is replaced only when formatting changed it; the cursor goes to the end either way.
    const QString formatted = formatThousands(edit->text());
    if (formatted != edit->text())
        edit->setText(formatted);
    edit->setCursorPosition(edit->text().size());
}

void MainState::SetReportPeriod(const QDate &from, const QDate &to)
{
    setReportPeriod(CN1, from, to);
}

qint64 MainState::NextDepositHistoryId()
{
    return nextDepositHistoryId(CN1);
}

// Stores the new id in NewDetailId instead of returning it, so callers read the field afterwards.
void MainState::NextDetailId()
{
    NewDetailId = nextDetailId(CN1);
}

QString MainState::LocalIpAddress() const
{
    return localIpAddress();
}

PrinterSettings MainState::printerSettings() const
{
    PrinterSettings p;
    p.kind = PrinterKind;
    p.printerIndex = PrinterIndex;
    p.paperName = PaperName;
    p.fontName = PrintFontName;
    p.fontSize = PrintFontSize;
    p.leftMargin = PrintLeftMargin;
    p.topMargin = PrintTopMargin;
    p.receiptWidth = ReceiptWidth;
    return p;
}

void MainState::PrintRaw(const QString &text)
{
    printRaw(PrinterIndex, caption(), text);
}

void MainState::PrintLines(const QStringList &lines)
{
    PrinterSettings settings = printerSettings();
    printLines(settings, lines);
    PrintFontSize = settings.fontSize; // a size below 1 stays 8 from now on
}

void MainState::ShowOnPoleDisplay(const QString &text)
{
    m_poleDisplay.show(PoleDisplayPorts, text);
}

void MainState::QueueRemoteSql(const QString &sql)
{
    // With OnlineSync off the statement is dropped, not kept for a later send.
    if (OnlineSync)
        queueRemoteSql(CN1, BaseUrl, sql, RunSource);
}

QString MainState::NextQueueId()
{
    return nextQueueId(CN1);
}
