#include "DialogService.h"
#include "IndonesianDesktop.h"
#include "QtPrinters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Every text a window and the windows it owns show: titles, captions, labels, tabs, list items
// and column titles.
QStringList shownTexts(const QWidget *window)
{
    QStringList texts{window->windowTitle()};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        texts << w->windowTitle();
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
        if (const auto *list = qobject_cast<const QListView *>(w); list && list->model()) {
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                texts << list->model()->index(row, 0, list->rootIndex()).data().toString();
        }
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
    QTimer::singleShot(0, [&] {
        read = true;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the menu came up";
        texts = menuTexts(*menu);
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                            widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &click);
    EXPECT_TRUE(QTest::qWaitFor([&] { return read; }, 60000));
    return texts;
}

// What the dialog that `open` brings up shows, seen as it comes up and then cancelled.
QStringList dialogTexts(const std::function<void()> &open)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        texts = shownTexts(dialog);
        dialog->reject();
    });
    open();
    return texts;
}

struct Case {
    const char *what;
    std::function<QStringList()> texts;
    QStringList indonesian; // each among the texts
    QStringList english;    // none among them
};

// Qt's own texts in the windows and menus it makes for the program are Indonesian, under any
// language of the PC.
TEST(QtTexts, QtsOwnDialogsAndMenusSpeakIndonesianWhateverTheDesktop)
{
    QTemporaryDir folder;
    const Case cases[] = {
        {"print dialog",
         [] {
             QPrinter printer;
             QPrintDialog dialog(&printer);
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
             auto *properties = dialog.findChild<QAbstractButton *>(u"properties"_qs);
             EXPECT_TRUE(properties && properties->isEnabled()) << "a printer is chosen";
             return properties ? dialogTexts([=] { properties->click(); }) : QStringList();
         },
         {u"Properti Printer"_qs, u"Ukuran kertas:"_qs, u"Orientasi"_qs, u"Margin"_qs, u"Tegak"_qs},
         {u"Printer Properties"_qs, u"Page size:"_qs, u"Orientation"_qs, u"Margins"_qs}},
        {"save dialog",
         [&] {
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
             QLineEdit field(u"kasir"_qs);
             return rightClickMenu(&field);
         },
         {u"&Batalkan"_qs, u"&Salin"_qs, u"&Tempel"_qs, u"Pilih Semua"_qs},
         {u"&Undo"_qs, u"&Copy"_qs, u"&Paste"_qs, u"Select All"_qs}},
        {"note field's menu",
         [] {
             QPlainTextEdit note(u"catatan"_qs);
             return rightClickMenu(note.viewport());
         },
         {u"&Batalkan"_qs, u"&Salin"_qs, u"&Tempel"_qs, u"Pilih Semua"_qs},
         {u"&Undo"_qs, u"&Copy"_qs, u"&Paste"_qs, u"Select All"_qs}},
        {"spin box's menu",
         [] {
             QSpinBox spin;
             spin.setValue(5);
             return rightClickMenu(&spin);
         },
         {u"Pilih &Semua"_qs, u"&Naikkan"_qs, u"&Turunkan"_qs, u"&Salin"_qs},
         {u"&Select All"_qs, u"&Step up"_qs, u"Step &down"_qs, u"&Copy"_qs}},
    };
    for (const bool indonesianDesktop : {false, true}) {
        SCOPED_TRACE(indonesianDesktop ? "id_ID" : "C.UTF-8");
        std::optional<IndonesianDesktop> desktop;
        if (indonesianDesktop)
            desktop.emplace();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const QStringList texts = c.texts();
            for (const QString &text : c.indonesian)
                EXPECT_TRUE(texts.contains(text)) << text.toStdString();
            for (const QString &text : c.english)
                EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        }
    }
}

} // namespace
