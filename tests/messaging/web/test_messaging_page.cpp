#include "BusyMachine.h"
#include "HeldDatabase.h"
#include "MessagingPage.h"
#include "ModalScript.h"
#include "ScriptedDialogs.h"

#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

constexpr int ChooserPatience = BusyMachineMs; // a page on a busy machine

// A messaging page that is one file input over the whole view.
class UploadPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setPage(new MessagingPage(&view));
        view.resize(400, 300);
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.setHtml(u"<input type=file id=f style='position:fixed;left:0;top:0;"
                     "width:100%;height:100%'>"_qs);
        view.show();
        ASSERT_TRUE(loaded.wait(ChooserPatience));
        ASSERT_TRUE(loaded.first().first().toBool());
    }
    void clickInput()
    {
        QWidget *surface = view.focusProxy();
        const QPoint middle(200, 150);
        QTest::mouseMove(surface, middle);
        QTest::mouseClick(surface, Qt::LeftButton, {}, middle);
    }
    // The name of the file the input holds, empty when none.
    QString chosenName()
    {
        QString name;
        bool done = false;
        view.page()->runJavaScript(u"(f => f.files.length ? f.files[0].name : '')"
                                   "(document.getElementById('f'))"_qs,
                                   [&](const QVariant &value) {
                                       name = value.toString();
                                       done = true;
                                   });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, ChooserPatience));
        return name;
    }

    QWebEngineView view;
};

// The page's upload chooser is the program's: the open database is refused as anywhere else,
// another file reaches the page.
TEST_F(UploadPage, TheFileToUploadIsChosenThroughTheProgramsDialog)
{
    HeldDatabase database;
    ScriptedDialogs script;
    ModalScript modals; // Qt's own chooser fails the test
    const QString refusal =
        u"error: File %1 adalah database yang sedang dipakai program ini.\nPilih file lain."_qs;
    script.answerFile(database.path());
    clickInput();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.shown().size() == 2; }, ChooserPatience));
    EXPECT_EQ(script.shown(), (QStringList{u"open: Pilih File"_qs, refusal.arg(database.path())}));

    QTemporaryDir folder;
    const QString photo = folder.filePath(u"foto.txt"_qs);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    script.answerFile(photo);
    clickInput();
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosenName() == u"foto.txt"_qs; }, ChooserPatience));
    EXPECT_EQ(script.shown().size(), 3);
    database.expectKept();
}

// The real chooser lists the database's folder without costing it its locks.
TEST_F(UploadPage, TheChooserLeavesTheOpenDatabaseItsLocks)
{
    HeldDatabase database;
    QString title;
    CancelOnceTyped cancel(database.files(),
                           [&](QDialog *dialog) { title = dialog->windowTitle(); });
    clickInput();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel.cancelled(); }, ChooserPatience));
    EXPECT_EQ(title, u"Pilih File"_qs) << "the program's dialog";
    EXPECT_EQ(chosenName(), QString());
    database.expectKept();
}

} // namespace
