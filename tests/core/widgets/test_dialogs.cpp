#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(DialogService, RecordsTextsAndGivesScriptedAnswers)
{
    ScriptedDialogs script;
    script.answerYes();
    script.answerNo();
    script.answerInput(u"kasir1"_qs);
    script.answerFile(u"/tmp/out.sql"_qs);

    dialogs().information(u"Data Berhasil di Simpan"_qs);
    EXPECT_TRUE(dialogs().confirm(u"Yakin Simpan Penjualan?"_qs));
    EXPECT_FALSE(dialogs().confirmYesCancel(u"Yakin Keluar Dari Aplikasi?"_qs));
    EXPECT_EQ(dialogs().inputText(u"Login"_qs, u"User ID"_qs).value_or(QString()), u"kasir1"_qs);
    EXPECT_EQ(dialogs().saveFileName(u"Backup"_qs, {}, {}), u"/tmp/out.sql"_qs);

    EXPECT_EQ(script.shown(), QStringList({u"info: Data Berhasil di Simpan"_qs,
                                           u"confirm: Yakin Simpan Penjualan?"_qs,
                                           u"confirmYesCancel: Yakin Keluar Dari Aplikasi?"_qs,
                                           u"input: User ID"_qs, u"save: Backup"_qs}));
}

TEST(DialogService, RemovingTheScriptRestoresTheRealDialogs)
{
    DialogService *real = &dialogs();
    {
        ScriptedDialogs script;
        EXPECT_EQ(&dialogs(), &script);
    }
    EXPECT_EQ(&dialogs(), real);
}

// What the real box showed: the window it belongs to and its buttons' captions.
struct SeenBox {
    QPointer<QWidget> parent;
    QStringList buttons;
};

// Answers the next real message box with its No button, noting what it showed.
void answerNextBoxNo(SeenBox &seen)
{
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        seen.parent = box->parentWidget();
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
}

TEST(WidgetDialogs, AQuestionAfterAPickerClosedOpensOverTheEntryWindowAndGivesItTheFocus)
{
    QMainWindow main;
    main.show();
    QWidget entry;
    entry.show();
    entry.activateWindow();
    QCoreApplication::processEvents();
    {
        // The picker closes; for a moment no window is active, as under X11.
        QDialog picker(&entry);
        picker.show();
        picker.activateWindow();
        QCoreApplication::processEvents();
        picker.hide();
        QApplication::setActiveWindow(nullptr);
    }
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    SeenBox seen;
    answerNextBoxNo(seen);
    EXPECT_FALSE(dialogs().confirm(u"Cetak Nota Pembelian?"_qs));

    EXPECT_EQ(seen.parent, &entry);
    EXPECT_EQ(seen.buttons, (QStringList{u"Ya"_qs, u"Tidak"_qs}));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &entry);
}

} // namespace
