#include "BusyMachine.h"
#include "IndonesianDesktop.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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
    EXPECT_EQ(seen.buttons, (QStringList{u"&Ya"_qs, u"&Tidak"_qs}));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &entry);
}

// The title bar shows an input dialog's title whole: the window manager writes it in bold
// with the program's name after it, beside the bar's icon and three buttons.
TEST(WidgetDialogs, AnInputDialogIsWideEnoughForItsTitle)
{
    QString title;
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(input);
        title = input->windowTitle();
        width = input->width();
        QFont bold = input->font();
        bold.setBold(true);
        needed = QFontMetrics(bold).horizontalAdvance(u"Tambah Barcode \u2014 Verdan"_qs)
                 + 4 * input->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        input->reject();
    });
    EXPECT_FALSE(dialogs().inputText(u"Tambah Barcode"_qs, u"Barcode"_qs));
    EXPECT_EQ(title, u"Tambah Barcode"_qs);
    EXPECT_GE(width, needed);
}

// Answers the next real message box with one key typed on it.
void typeOnNextBox(int key, Qt::KeyboardModifiers modifiers)
{
    QTimer::singleShot(0, [key, modifiers] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(
            box, BusyMachineMs)); // Alt and a letter go to the active one
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        // A button pressed by its key lets go after a moment; a key that answers nothing
        // leaves the box up, closed here so the case ends.
        QTimer::singleShot(1000, box, [box] { box->reject(); });
    });
}

// The first letter of a button answers a question, typed alone or with Alt, and Enter takes
// the default: "Tidak" for Yes/No, "Batal" for Yes/Cancel.
TEST(WidgetDialogs, TheButtonsLetterAnswersAQuestion)
{
    QWidget entry;
    entry.show();
    entry.activateWindow();
    QCoreApplication::processEvents();
    const auto yesNo = [] { return dialogs().confirm(u"Simpan Data Supplier?"_qs); };
    const auto yesCancel = [] { return dialogs().confirmYesCancel(u"Yakin Keluar?"_qs); };
    struct Case {
        const char *name;
        std::function<bool()> ask;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool yes;
    };
    const Case cases[] = {
        {"Y", yesNo, Qt::Key_Y, Qt::NoModifier, true},
        {"T", yesNo, Qt::Key_T, Qt::NoModifier, false},
        {"Alt+Y", yesNo, Qt::Key_Y, Qt::AltModifier, true},
        {"Alt+T", yesNo, Qt::Key_T, Qt::AltModifier, false},
        {"Enter on Yes/No", yesNo, Qt::Key_Return, Qt::NoModifier, false},
        {"Y on Yes/Cancel", yesCancel, Qt::Key_Y, Qt::NoModifier, true},
        {"B on Yes/Cancel", yesCancel, Qt::Key_B, Qt::NoModifier, false},
        {"Enter on Yes/Cancel", yesCancel, Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeOnNextBox(c.key, c.modifiers);
        EXPECT_EQ(c.ask(), c.yes);
    }
}

// What the real file dialog showed, then cancelled.
struct SeenFileDialog {
    bool native = true;
    QStringList labels;
};

void cancelNextFileDialog(SeenFileDialog &seen)
{
    QTimer::singleShot(0, [&seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        for (auto label : {QFileDialog::Accept, QFileDialog::Reject, QFileDialog::FileName,
                           QFileDialog::FileType, QFileDialog::LookIn})
            seen.labels << dialog->labelText(label);
        dialog->reject();
    });
}

TEST(WidgetDialogs, FileDialogsSpeakIndonesian)
{
    QTemporaryDir folder;
    const QStringList rest{u"Batal"_qs, u"Nama File"_qs, u"Jenis File"_qs, u"Lihat di"_qs};
    struct Case {
        std::function<QString()> ask;
        QString accept;
    };
    const Case cases[] = {
        {[&] { return dialogs().openFileName(u"Import"_qs, folder.path(), u"Excel (*.xlsx)"_qs); },
         u"Buka"_qs},
        {[&] { return dialogs().saveFileName(u"Export"_qs, folder.path(), u"Excel (*.xlsx)"_qs); },
         u"Simpan"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.accept.toStdString());
        SeenFileDialog seen;
        cancelNextFileDialog(seen);
        EXPECT_EQ(c.ask(), QString()) << "cancelled";
        EXPECT_FALSE(seen.native) << "only Qt's own dialog takes these texts";
        EXPECT_EQ(seen.labels, QStringList{c.accept} + rest);
    }
}

// Replacing a file is asked in Indonesian too; "Tidak" goes back to the dialog. A name typed
// without the suffix the file gets is asked about with it: that is the file written.
TEST(WidgetDialogs, SavingOverAFileAsksFirst)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(u"laporan.xlsx"_qs);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QString typed;
        QString defaultSuffix;
        bool replace;
    } cases[] = {
        {existing, QString(), false},
        {existing, QString(), true},
        {folder.filePath(u"laporan"_qs), u"xlsx"_qs, false},
        {folder.filePath(u"laporan"_qs), u"xlsx"_qs, true},
    };
    for (const auto &[typed, defaultSuffix, replace] : cases) {
        SCOPED_TRACE((typed + u' ' + QString::number(replace)).toStdString());
        QString asked;
        // The steps in the order the windows come up: choose the file, answer the question,
        // and after "Tidak" cancel the dialog shown again.
        SeenBox seen;
        int step = 0;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (step == 0 && dialog) {
                ++step;
                dialog->selectFile(typed);
                static_cast<QDialog *>(dialog)->accept(); // as its button does
            } else if (step == 1 && box) {
                ++step;
                asked = box->text();
                for (QAbstractButton *b : box->buttons())
                    seen.buttons << b->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (step == 2 && dialog) {
                ++step;
                dialog->reject();
            }
        });
        answer.start();
        const QString chosen = dialogs().saveFileName(u"Export"_qs, folder.path(),
                                                      u"Excel (*.xlsx)"_qs, defaultSuffix);
        answer.stop();
        EXPECT_EQ(asked, u"File %1 sudah ada.\nGanti file tersebut?"_qs.arg(existing));
        EXPECT_EQ(seen.buttons, (QStringList{u"&Ya"_qs, u"&Tidak"_qs}));
        EXPECT_EQ(step, replace ? 2 : 3);
        EXPECT_EQ(chosen, replace ? existing : QString());
    }
}

} // namespace

// A name holding a wildcard lists the files it matches in the folder typed with it, and the
// dialog stays up; the name typed next is the file.
TEST(WidgetDialogs, AWildcardNameFiltersTheListInsteadOfNamingAFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"arsip"_qs));
    struct Case {
        QString typed;
        QString folder; // where the dialog then looks, under the start folder
        QString filter;
    };
    const Case cases[] = {
        {u"*"_qs, {}, u"*"_qs},
        {u"lap?ran*.xlsx"_qs, {}, u"lap?ran*.xlsx"_qs},
        {u"arsip/*.xlsx"_qs, u"arsip"_qs, u"*.xlsx"_qs},
    };
    for (const bool save : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE((c.typed + (save ? u" save"_qs : u" open"_qs)).toStdString());
            const QString lookIn = QDir(folder.path()).filePath(c.folder);
            const QString file = QDir(lookIn).filePath(u"laporan.xlsx"_qs);
            if (!save) {
                QFile existing(file);
                ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            }
            QString shownFolder;
            QString shownFilter;
            int step = 0;
            QTimer answer;
            answer.setInterval(0);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    ADD_FAILURE() << box->text().toStdString();
                    box->close();
                    return;
                }
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                auto *name = dialog ? dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs) : nullptr;
                if (!name)
                    return;
                if (step == 2) {
                    dialog->reject();
                    return;
                }
                // As the user types: the name field has the focus.
                QApplication::setActiveWindow(dialog);
                name->setFocus();
                if (step == 1) {
                    shownFolder = dialog->directory().absolutePath();
                    shownFilter = dialog->selectedNameFilter();
                    name->clear();
                    QTest::keyClicks(name, QFileInfo(file).fileName());
                } else {
                    QTest::keyClicks(name, c.typed);
                }
                ++step;
                QTest::keyClick(name, Qt::Key_Return);
            });
            answer.start();
            const QString chosen =
                save ? dialogs().saveFileName(u"Export"_qs, folder.path(), u"Excel (*.xlsx)"_qs,
                                              u"xlsx"_qs)
                     : dialogs().openFileName(u"Import"_qs, folder.path(), u"Excel (*.xlsx)"_qs);
            answer.stop();
            EXPECT_EQ(step, 2);
            EXPECT_EQ(shownFolder, QDir(lookIn).absolutePath());
            EXPECT_EQ(shownFilter, c.filter);
            EXPECT_EQ(chosen, file);
            QFile::remove(file);
        }
    }

    // A file already there under such a name is that file.
    const QString odd = folder.filePath(u"apa?.xlsx"_qs);
    QFile existing(odd);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        QTest::keyClicks(name, u"apa?.xlsx"_qs);
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs().openFileName(u"Import"_qs, folder.path(), u"Excel (*.xlsx)"_qs), odd);
}

// A wildcard filters the names of one folder: in a folder part of the name that is no folder it
// is refused in the dialog, in the program's words, and the dialog stays up.
TEST(WidgetDialogs, AWildcardInAFolderPartIsRefusedInTheDialog)
{
    const IndonesianDesktop desktop;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"arsip"_qs));
    for (const QString &typed : {u"ar*/baru.xlsx"_qs, u"ars?p/laporan.xlsx"_qs}) {
        for (const bool save : {true, false}) {
            SCOPED_TRACE((typed + (save ? u" save"_qs : u" open"_qs)).toStdString());
            QString refusal;
            bool typedOnce = false;
            bool accepted = false;
            QTimer answer;
            answer.setInterval(0);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    refusal = box->text();
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                auto *name = dialog ? dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs) : nullptr;
                if (!name)
                    return;
                if (accepted) {
                    dialog->reject(); // still up after the refusal
                    return;
                }
                if (typedOnce)
                    return;
                typedOnce = true;
                QApplication::setActiveWindow(dialog);
                name->setFocus();
                QTest::keyClicks(name, typed);
                // Apart from this step: the refusal waits in a loop of its own, where this
                // timer must answer it.
                QTimer::singleShot(0, dialog, [dialog, &accepted] {
                    static_cast<QDialog *>(dialog)->accept(); // as its button does
                    accepted = true;
                });
            });
            answer.start();
            const QString chosen =
                save ? dialogs().saveFileName(u"Export"_qs, folder.path(), u"Excel (*.xlsx)"_qs)
                     : dialogs().openFileName(u"Import"_qs, folder.path(), u"Excel (*.xlsx)"_qs);
            answer.stop();
            EXPECT_EQ(chosen, QString());
            const QString typedFolder = QDir::toNativeSeparators(
                QFileInfo(QDir(folder.path()).filePath(typed)).absolutePath());
            EXPECT_EQ(refusal, u"Folder %1 tidak ada.\nTanda * dan ? hanya dapat dipakai pada "
                               u"nama file, tidak pada nama folder."_qs.arg(typedFolder));
        }
    }
}
