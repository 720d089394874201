/*
 * Checks that the texts Qt itself supplies come out in Indonesian: print and file dialogs,
 * right-click menus, the MDI system menu and tab buttons, and error strings from XML, sockets, SSL
 * and QProcess. Each Case produces a list of strings through a lambda. Some lambdas walk a widget
 * tree with shownTexts. Others catch a popup menu or modal dialog from a zero-delay timer that
 * fires inside the event loop the triggering call runs, through rightClickMenu and dialogTexts,
 * and the rest read error strings directly. The main test runs every case twice, the second time
 * with an IndonesianDesktop alive, and requires each Indonesian text present and each English one
 * absent. A parameterized test checks that DbError messages end with the driver's Indonesian
 * wording.
 */
#include "BusyMachine.h"
#include "DbError.h"
#include "DialogService.h"
#include "IndonesianDesktop.h"
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QSslError>
#include <QSslSocket>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Every text a window and the windows it owns show: titles, captions, labels, tabs, list items
// and column titles.
QStringList shownTexts(const QWidget *window)
{
    // Every widget's windowTitle is added as well, so the list carries many empty strings; callers
    // only use contains(), so they do no harm.
    QStringList texts{window->windowTitle()};
    // findChildren searches recursively by default, so widgets nested in group boxes, tab pages
    // and views are visited too.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        texts << w->windowTitle();
        // Each kind is tested in its own if. A widget of none of these kinds contributes only its
        // window title.
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        if (const auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            texts << group->title();
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        // Only the top-level rows under the view's root index, in column 0, are read; nested items
        // are not visited, and a view without a model is skipped.
        if (const auto *list = qobject_cast<const QListView *>(w); list && list->model()) {
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                texts << list->model()->index(row, 0, list->rootIndex()).data().toString();
        }
        // Only the horizontal header titles of a tree view are taken, not its rows; column titles
        // such as the ones the save-dialog case expects come in this way.
        if (const auto *tree = qobject_cast<const QTreeView *>(w); tree && tree->model()) {
            for (int c = 0; c < tree->model()->columnCount(); ++c)
                texts << tree->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    return texts;
}

QStringList menuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << action->text().section(u'\t', 0, 0); // without its shortcut
    return texts;
}

// The menu a right click on the widget opens, read and closed. Some widgets wait for their
// menu's answer, others leave it up and return.
QStringList rightClickMenu(QWidget *widget)
{
    QStringList texts;
    bool read = false;
    // The timer runs from whichever event loop turns next: the menu's own exec loop for widgets
    // that block, or qWaitFor below for the others. In both cases the menu is already the active
    // popup. read is set first so that a failed ASSERT, which only leaves this lambda, still ends
    // the wait.
    QTimer::singleShot(0, [&] {
        read = true;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the menu came up";
        texts = menuTexts(*menu);
        menu->close();
    });
    // The click lands 2 pixels in from the widget's top-left corner, with the matching global
    // position. sendEvent delivers it synchronously, so for a widget that runs its menu modally
    // the timer fires inside this call.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                            widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &click);
    // The wait is bounded by BusyMachineMs; if the menu never appears, the test fails and an empty
    // list is returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return read; }, BusyMachineMs));
    return texts;
}

// What the dialog that `open` brings up shows, seen as it comes up and then cancelled.
QStringList dialogTexts(const std::function<void()> &open)
{
    QStringList texts;
    // Scheduled before open() so that it runs inside the modal dialog's event loop. reject() ends
    // that loop, which lets open() return with texts already filled.
    QTimer::singleShot(0, [&texts] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        texts = shownTexts(dialog);
        dialog->reject();
    });
    open();
    return texts;
}

// A port of this machine that refuses connections: one just given up by a listener.
quint16 closedPort()
{
    // With no port given, listen picks a free one. The listener is destroyed on return, which
    // closes the socket, so the returned number names a port with no listener behind it.
    QTcpServer listener;
    EXPECT_TRUE(listener.listen(QHostAddress::LocalHost));
    return listener.serverPort();
}

// One row of the table: a label for the trace, a producer of the texts, and the texts that must
// and must not appear.
struct Case {
    const char *what;
    std::function<QStringList()> texts;
    QStringList indonesian; // each among the texts
    QStringList english;    // none among them
};

// Qt's own texts in the windows and menus it makes for the program, and the reasons it gives
// that the program's messages quote, are Indonesian, under any language of the PC.
TEST(QtTexts, QtsOwnDialogsMenusAndReasonsSpeakIndonesianWhateverTheDesktop)
{
    // A temporary folder that serves as the starting directory of the save and folder dialogs; it
    // is removed when the test ends.
    QTemporaryDir folder;
    const Case cases[] = {
        {"print dialog",
         [] {
             QPrinter printer;
             QPrintDialog dialog(&printer);
             // The dialog is never shown; its widgets are read as constructed.
             return shownTexts(&dialog);
         },
         {u"Cetak"_qs, u"Printer"_qs, u"P&roperti"_qs, u"&Opsi >>"_qs, u"Salinan"_qs,
          u"Rentang cetak"_qs, u"Susun per rangkap"_qs, u"Batal"_qs},
         {u"Print"_qs, u"P&roperties"_qs, u"&Options >>"_qs, u"Copies"_qs, u"Print range"_qs,
          u"Collate"_qs, u"Cancel"_qs}},
        {"printer properties",
         [] {
             QPrinter printer;
             QPrintDialog dialog(&printer);
             // The button is looked up by its object name. EXPECT rather than ASSERT, so a missing
             // or disabled button yields an empty list and the case then fails on its missing
             // texts.
             auto *properties = dialog.findChild<QAbstractButton *>(u"properties"_qs);
             EXPECT_TRUE(properties && properties->isEnabled()) << "a printer is chosen";
             return properties ? dialogTexts([=] { properties->click(); }) : QStringList();
         },
         {u"Properti Printer"_qs, u"Ukuran kertas:"_qs, u"Orientasi"_qs, u"Margin"_qs, u"Tegak"_qs},
         {u"Printer Properties"_qs, u"Page size:"_qs, u"Orientation"_qs, u"Margins"_qs}},
        {"save dialog",
         [&] {
             // dialogTexts cancels the dialog, so no file is chosen and nothing is written to the
             // folder.
             return dialogTexts([&] { dialogs().saveFileName(u"Ekspor"_qs, folder.path(), {}); });
         },
         {u"Komputer"_qs, u"Nama"_qs, u"Ukuran"_qs, u"Jenis"_qs, u"Tanggal Diubah"_qs,
          u"Semua File (*)"_qs},
         {u"Computer"_qs, u"Name"_qs, u"Size"_qs, u"Type"_qs, u"Date Modified"_qs,
          u"All Files (*)"_qs}},
        {"folder dialog",
         [&] {
             return dialogTexts(
                 [&] { dialogs().existingDirectory(u"Folder Backup"_qs, folder.path()); });
         },
         {u"Folder"_qs},
         {u"Directories"_qs}},
        {"text field's menu",
         [] {
             // The field is not shown; the context-menu event is sent to it directly.
             QLineEdit field(u"kasir"_qs);
             return rightClickMenu(&field);
         },
         {u"&Batalkan"_qs, u"&Salin"_qs, u"&Tempel"_qs, u"Pilih Semua"_qs},
         {u"&Undo"_qs, u"&Copy"_qs, u"&Paste"_qs, u"Select All"_qs}},
        {"note field's menu",
         [] {
             QPlainTextEdit note(u"catatan"_qs);
             // A plain text edit takes its mouse events on its viewport, so the right click is
             // sent there rather than to the edit itself.
             return rightClickMenu(note.viewport());
         },
         {u"&Batalkan"_qs, u"&Salin"_qs, u"&Tempel"_qs, u"Pilih Semua"_qs},
         {u"&Undo"_qs, u"&Copy"_qs, u"&Paste"_qs, u"Select All"_qs}},
        {"spin box's menu",
         [] {
             QSpinBox spin;
             // 5 lies strictly inside the spin box's default 0–99 range.
             spin.setValue(5);
             return rightClickMenu(&spin);
         },
         {u"Pilih &Semua"_qs, u"&Naikkan"_qs, u"&Turunkan"_qs, u"&Salin"_qs},
         {u"&Select All"_qs, u"&Step up"_qs, u"Step &down"_qs, u"&Copy"_qs}},
        {"grid's scroll bars' menus",
         [] {
             // 100 rows and 30 columns in a 300×200 widget overflow both ways. Showing the grid
             // lays out both scroll bars.
             QTableWidget grid(100, 30);
             grid.resize(300, 200);
             grid.show();
             // The two menus' texts are joined into one list; the expected lists hold the vertical
             // bar's top/bottom wording and the horizontal bar's left/right-edge wording.
             return rightClickMenu(grid.verticalScrollBar())
                    + rightClickMenu(grid.horizontalScrollBar());
         },
         {u"Gulir ke Sini"_qs, u"Paling Atas"_qs, u"Paling Bawah"_qs, u"Satu Halaman ke Atas"_qs,
          u"Gulir ke Bawah"_qs, u"Tepi Kiri"_qs, u"Tepi Kanan"_qs, u"Satu Halaman ke Kanan"_qs,
          u"Gulir ke Kiri"_qs},
         {u"Scroll here"_qs, u"Top"_qs, u"Bottom"_qs, u"Page up"_qs, u"Scroll down"_qs,
          u"Left edge"_qs, u"Right edge"_qs, u"Page right"_qs, u"Scroll left"_qs}},
        {"a window's menu in the panel",
         [] {
             QMdiArea panel;
             // addSubWindow wraps the new QWidget in a subwindow owned by the area, and the texts
             // come from that subwindow's system menu.
             panel.setViewMode(QMdiArea::TabbedView);
             return menuTexts(*panel.addSubWindow(new QWidget)->systemMenu());
         },
         {u"&Pulihkan"_qs, u"Pin&dahkan"_qs, u"&Ukuran"_qs, u"Mi&nimalkan"_qs, u"Ma&ksimalkan"_qs,
          u"Selalu di &Atas"_qs, u"&Tutup"_qs},
         {u"&Restore"_qs, u"&Move"_qs, u"&Size"_qs, u"Mi&nimize"_qs, u"Ma&ximize"_qs,
          u"Stay on &Top"_qs, u"&Close"_qs}},
        {"the panel's tab buttons",
         [] {
             QMdiArea panel;
             panel.setViewMode(QMdiArea::TabbedView);
             // Closable tabs give the tab bar a close button. The tooltip and accessible name of
             // every child widget of the tab bar are collected, covering the close and scroll
             // buttons.
             panel.setTabsClosable(true);
             panel.addSubWindow(new QWidget);
             QStringList texts;
             for (const QWidget *button : panel.findChild<QTabBar *>()->findChildren<QWidget *>())
                 texts << button->toolTip() << button->accessibleName();
             return texts;
         },
         {u"Tutup Tab"_qs, u"Geser ke Kiri"_qs, u"Geser ke Kanan"_qs},
         {u"Close Tab"_qs, u"Scroll Left"_qs, u"Scroll Right"_qs}},
        {"a damaged template's reason",
         [] {
             // The <band> element is never closed before </report>, so the reader stops with a
             // tag-mismatch error. atEnd() turns true once an error is raised, which ends the
             // loop.
             QXmlStreamReader xml(QByteArrayLiteral("<report><band></report>"));
             while (!xml.atEnd())
                 xml.readNext();
             return QStringList{xml.errorString()};
         },
         {u"Tag pembuka dan tag penutup tidak cocok."_qs},
         {u"Opening and ending tag mismatch."_qs}},
        {"a chat server's reasons",
         [] {
             QSslSocket refused;
             // A connection to a port with no listener fails with a refusal, and an empty host
             // name fails the lookup. Only errorString() is read; the results of waitForConnected
             // are ignored. The two SSL errors are built directly, without any connection.
             refused.connectToHost(u"127.0.0.1"_qs, closedPort());
             refused.waitForConnected(BusyMachineMs);
             QSslSocket unnamed;
             unnamed.connectToHost(QString(), 5222);
             unnamed.waitForConnected(BusyMachineMs);
             return QStringList{refused.errorString(), unnamed.errorString(),
                                QSslError(QSslError::SelfSignedCertificate).errorString(),
                                QSslError(QSslError::HostNameMismatch).errorString()};
         },
         {u"Sambungan ditolak"_qs, u"Nama server tidak ditemukan"_qs,
          u"Sertifikat ditandatangani sendiri dan tidak dipercaya"_qs,
          u"Nama server tidak cocok dengan nama mana pun yang sah untuk sertifikat ini"_qs},
         {u"Connection refused"_qs, u"Host not found"_qs,
          u"The certificate is self-signed, and untrusted"_qs,
          u"The host name did not match any of the valid hosts for this certificate"_qs}},
        // A backup tool that the system has no room to start; no test can bring that about.
        {"a backup tool's reason",
         [] {
             // The message is looked up directly in the QProcess translation context, with %1
             // filled by "ENOMEM".
             return QStringList{
                 QCoreApplication::translate("QProcess", "Resource error (fork failure): %1")
                     .arg(u"ENOMEM"_qs)};
         },
         {u"Sumber daya tidak cukup (fork gagal): ENOMEM"_qs},
         {u"Resource error (fork failure): ENOMEM"_qs}},
    };
    // The same cases run in both passes; the trace label tells them apart in failures.
    for (const bool indonesianDesktop : {false, true}) {
        SCOPED_TRACE(indonesianDesktop ? "id_ID" : "C.UTF-8");
        // The IndonesianDesktop exists only in the second pass: it is emplaced there and destroyed
        // when that iteration ends.
        std::optional<IndonesianDesktop> desktop;
        if (indonesianDesktop)
            desktop.emplace();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const QStringList texts = c.texts();
            // contains() compares whole strings exactly, mnemonic ampersands included, so "&Salin"
            // must match character for character.
            for (const QString &text : c.indonesian)
                EXPECT_TRUE(texts.contains(text))
                    << text.toStdString() << " among " << texts.join(u'|').toStdString();
            for (const QString &text : c.english)
                EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        }
    }
}

// An empty subclass that gives the parameterized test below its own suite name on the
// BothProtocols fixture.
class QtTextsInDatabaseFailures : public BothProtocols {};

// The driver's own words that a database failure's message quotes are Indonesian.
TEST_P(QtTextsInDatabaseFailures, TheDriversWordsAreIndonesian)
{
    // For MySQL the unreachable target is loopback on a port with no listener. For the other
    // protocol it is a file path whose parent folder does not exist.
    const bool mysql = protocol() == Protocol::MySql;
    ConnectionSettings unreachable = settings();
    if (mysql) {
        unreachable.host = u"127.0.0.1"_qs;
        unreachable.port = closedPort();
    } else {
        // E.g. a configured database "/tmp/a.db" becomes "/tmp/a.db.tidak-ada/verdan.db", and the
        // folder "/tmp/a.db.tidak-ada" is never created.
        unreachable.database = settings().database + u".tidak-ada/verdan.db"_qs;
    }
    struct Failure {
        const char *what;
        std::function<void()> fail;
        // Only the ending is compared, through endsWith, because the message opens with the
        // program's own words.
        QString indonesian; // how the message ends
    };
    const Failure failures[] = {
        {"a statement refused", [&] { db().exec(u"select * from tidak_ada"_qs); },
         mysql ? u"QMYSQL: Perintah tidak dapat disiapkan"_qs
               : u"Perintah tidak dapat dijalankan"_qs},
        {"a database out of reach",
         [&] {
             // A separate Database named "unreachable" keeps the fixture's own connection, used by
             // the first failure, untouched.
             Database other(u"unreachable"_qs);
             other.open(unreachable);
         },
         mysql ? u"QMYSQL: Tidak dapat tersambung ke server"_qs
               : u"Database tidak dapat dibuka"_qs},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        // Each failure must throw DbError. If nothing is thrown, ADD_FAILURE records it, and any
        // other exception type escapes and fails the test.
        try {
            f.fail();
            ADD_FAILURE() << "it did not fail";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().endsWith(f.indonesian)) << e.message().toStdString();
        }
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(QtTextsInDatabaseFailures);

} // namespace
