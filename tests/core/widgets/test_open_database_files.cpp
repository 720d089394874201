#include "Database.h"
#include "DialogService.h"
#include "HeldDatabase.h"
#include "ReportPreview.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "WorkBeside.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

PreparedReport onePage()
{
    PreparedReport report;
    report.pageSize = QSizeF(210, 297);
    report.pages << PreparedPage();
    return report;
}

// Qt's dialogs that list files, each brought up where the program brings it up. The database
// must keep its locks and its log through them, whatever they list and type.
TEST(QtDialogLocks, TheDatabaseKeepsItsLocksAndItsLogThroughQtsDialogs)
{
    struct Case {
        const char *label;
        std::function<void(const HeldDatabase &)> open;
        std::function<void(QDialog *)> seen;
    };
    const Case cases[] = {
        {"the program's save dialog on the database's folder",
         [](const HeldDatabase &database) {
             EXPECT_EQ(dialogs().saveFileName(u"Export To Excel"_qs, database.folder(), {}),
                       QString());
         },
         [](QDialog *dialog) { EXPECT_TRUE(qobject_cast<QFileDialog *>(dialog)); }},
        {"the report preview's print dialog, its output completer asked for the files",
         [](const HeldDatabase &) {
             ReportPreview preview(onePage(), u"Daftar"_qs);
             preview.show();
             preview.findChild<QPushButton *>(u"btnPrint"_qs)->click();
         },
         [](QDialog *dialog) {
             ASSERT_TRUE(qobject_cast<QPrintDialog *>(dialog));
             // Qt's print to file opens the named file to try it and browses through a dialog
             // of its own: the printers alone are offered.
             const auto *printers = dialog->findChild<QComboBox *>(u"printers"_qs);
             ASSERT_TRUE(printers);
             QStringList offered;
             for (int i = 0; i < printers->count(); ++i)
                 offered << printers->itemText(i);
             EXPECT_EQ(offered, QPrinterInfo::availablePrinterNames());
             for (const QString &fileField : {u"filename"_qs, u"fileBrowser"_qs}) {
                 const auto *field = dialog->findChild<QWidget *>(fileField);
                 EXPECT_TRUE(!field || field->isHidden()) << fileField.toStdString();
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        HeldDatabase database;
        CancelOnceTyped cancel(database.files(), c.seen);
        c.open(database);
        EXPECT_TRUE(cancel.cancelled()) << "the dialog came up and listed the files";
        database.expectKept();
    }
}

// A printer writing to a file is refused the open database and its companions, leaving them
// as they were; the refusal is the one the program's dialogs give.
TEST(QtDialogLocks, APrintToTheOpenDatabaseIsRefusedAndWritesNothing)
{
    HeldDatabase database;
    for (const QString &file : database.files()) {
        SCOPED_TRACE(file.toStdString());
        const QFileInfo before(file);
        ScriptedDialogs script;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        EXPECT_EQ(printShowingProgress(onePage(), printer, nullptr), Printed::Stopped);
        EXPECT_EQ(script.shown(),
                  QStringList{u"error: File %1 adalah database yang sedang dipakai program "
                              u"ini.\nPilih file lain."_qs.arg(file)});
        const QFileInfo after(file);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
    database.expectKept();
}

// Whatever way a chosen name reaches the open database or its companions, it is refused with
// a message, to read as to write; other names pass as chosen.
TEST(OpenDatabaseTargets, ANameReachingTheOpenDatabaseIsRefused)
{
    TestDatabase database(Protocol::Sqlite);
    const QString path = database.settings().database;
    const QFileInfo file(path);
    QTemporaryDir elsewhere;
    const QString linkedFile = elsewhere.filePath(u"salin.db"_qs);
    const QString linkedFolder = elsewhere.filePath(u"toko"_qs);
    ASSERT_TRUE(QFile::link(path, linkedFile));
    ASSERT_TRUE(QFile::link(file.absolutePath(), linkedFolder));
    const QString otherCase = file.absoluteDir().filePath(file.fileName().toUpper());

    struct Case {
        const char *label;
        QString chosen;
        QString suffix; // the save dialog's default
        bool refused;
    };
    const Case cases[] = {
        {"the file", path, {}, true},
        {"its log", path + u"-wal"_qs, {}, true},
        {"its shared memory", path + u"-shm"_qs, {}, true},
        {"a relative name", QDir::current().relativeFilePath(path), {}, true},
        {"a link to it", linkedFile, {}, true},
        {"its log through a linked folder", linkedFolder + u"/verdan.db-wal"_qs, {}, true},
        {"its name without the suffix the dialog adds", file.absoluteDir().filePath(u"verdan"_qs),
         u"db"_qs, true},
        // The same file only where the file system ignores case.
        {"another case", otherCase, {}, QFileInfo::exists(otherCase)},
        {"a file beside it", path + u".xlsx"_qs, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString target = c.suffix.isEmpty() ? c.chosen : c.chosen + u'.' + c.suffix;
        const QString refusal = u"error: File %1 adalah database yang sedang dipakai program "
                                u"ini.\nPilih file lain."_qs.arg(target);
        ScriptedDialogs script;
        QStringList expected{u"save: Simpan"_qs};
        script.answerFile(c.chosen);
        EXPECT_EQ(dialogs().saveFileName(u"Simpan"_qs, {}, {}, c.suffix),
                  c.refused ? QString() : target);
        if (c.refused)
            expected << refusal;
        if (c.suffix.isEmpty()) {
            expected << u"open: Buka"_qs;
            script.answerFile(c.chosen);
            EXPECT_EQ(dialogs().openFileName(u"Buka"_qs, {}, {}), c.refused ? QString() : target);
            if (c.refused)
                expected << refusal;
        }
        EXPECT_EQ(script.shown(), expected);
    }

    // Once the connection is closed the file is a file like any other.
    database.db().close();
    ScriptedDialogs script;
    script.answerFile(path);
    EXPECT_EQ(dialogs().saveFileName(u"Simpan"_qs, {}, {}), path);
}

} // namespace
