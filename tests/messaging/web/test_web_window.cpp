/*
 * Drives the TFwa1 web window against a local PageServer. Before each test body, the fixture
 * builds a fresh server, scripted dialogs, a temporary folder and a window that has loaded the
 * server's root page. run waits for the asynchronous result of a page script, and pageSays polls
 * such a script until it gives true. The tests cover the profile, popups, image downloads and
 * their failures, the context menu and snapshots. main gives each process its own data and cache
 * folders before the application starts.
 */
#include "BusyMachine.h"
#include "MessagingPage.h"
#include "NumberText.h"
#include "PageServer.h"
#include "ScriptedDialogs.h"
#include "ShownWindows.h"
#include "usimplelazosrbrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every wait below uses this as its timeout.
constexpr int Patience = BusyMachineMs; // a page on a busy machine

// The window on the test's page, shown and loaded.
class WebWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Members are destroyed in reverse order, so the window goes before the folder, the
        // dialogs and the server it uses.
        window = std::make_unique<TFwa1>();
        window->resize(480, 360);
        window->ComboBox1->setEditText(server.url().toString());
        // The spy is made before show, so a load that finishes while the window opens is still
        // caught.
        QSignalSpy loaded(window->chrmosr, &QWebEngineView::loadFinished);
        window->show();
        ASSERT_TRUE(loaded.wait(Patience));
        // The first argument of loadFinished is the ok flag, so this requires a load that
        // succeeded.
        ASSERT_TRUE(loaded.first().first().toBool());
    }
    // What a script in the page gives back.
    QVariant run(const QString &script)
    {
        QVariant result;
        bool done = false;
        // The callback writes locals by reference, which is why the method waits for it before
        // returning; on a timeout it returns an invalid QVariant and the EXPECT records the
        // failure.
        window->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, Patience));
        return result;
    }
    // Whether a script in the page comes to give true, asked again until it does.
    bool pageSays(const QString &script)
    {
        // Each poll runs a new script and waits for it, so one round can itself take up to
        // Patience.
        return QTest::qWaitFor([&] { return run(script).toBool(); }, Patience);
    }

    PageServer server;
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<TFwa1> window;
};

TEST_F(WebWindow, LoadsTheAddressInTheMessagingProfile)
{
    // The title comes from the root page that PageServer serves.
    EXPECT_EQ(window->chrmosr->title(), u"Halo"_qs);
    EXPECT_EQ(window->ComboBox1->currentText(), server.url().toString());
    EXPECT_EQ(window->windowTitle(), u"Pesan WA"_qs);
    const QWebEngineProfile *profile = window->page()->profile();
    EXPECT_EQ(profile->storageName(), u"verdan-wa"_qs);
    EXPECT_FALSE(profile->isOffTheRecord()) << "the login is kept on disk";
    EXPECT_EQ(profile->persistentCookiesPolicy(), QWebEngineProfile::ForcePersistentCookies);
    // main points XDG_DATA_HOME at a temporary folder, so this location lies inside it.
    EXPECT_TRUE(profile->persistentStoragePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));

    window->ComboBox1->setEditText(server.url(u"/lain"_qs).toString());
    QSignalSpy loaded(window->chrmosr, &QWebEngineView::loadFinished);
    // Return in the combo's line edit starts the navigation; the server answers "/lain" with a 404
    // page, and the test checks only the URL.
    QTest::keyClick(window->ComboBox1->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(loaded.wait(Patience));
    EXPECT_EQ(window->chrmosr->url(), server.url(u"/lain"_qs));
}

TEST_F(WebWindow, OpensNoPopup)
{
    const qsizetype windows = QApplication::topLevelWidgets().size();
    QSignalSpy refused(window->page(), &MessagingPage::popupRefused);
    run(u"window.open('/lain', 'baru'); 1"_qs);
    // run spins the event loop, so the refusal may already have been emitted; the count is checked
    // before waiting.
    ASSERT_TRUE(refused.count() > 0 || refused.wait(Patience));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(window->chrmosr->url(), server.url()) << "the page stays where it was";
}

TEST_F(WebWindow, SavesAnImageThroughThePagesSession)
{
    const QString file = folder.filePath(u"gambar.png"_qs);
    dialogs.answerFile(file);
    QSignalSpy finished(window.get(), &TFwa1::downloadFinished);
    // The server gives the image only with the cookie that loading "/" set, so bytes equal to
    // server.image() show the download went through the page's profile.
    window->SaveImageAs(server.url(u"/gambar.png"_qs));
    ASSERT_TRUE(finished.wait(Patience));
    // The first argument of downloadFinished is the file path and the second is whether the
    // download succeeded.
    EXPECT_EQ(finished.first().value(0).toString(), file);
    EXPECT_TRUE(finished.first().value(1).toBool());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), server.image()) << "served only with the page's cookie";
    // Only the final name may exist, so no partial file is left.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"gambar.png"_qs});
    EXPECT_EQ(dialogs.shown(), QStringList{u"save: Save image as..."_qs}) << "and no warning";
}

TEST_F(WebWindow, AFailedDownloadLeavesNoFileAndSaysSo)
{
    const QString file = folder.filePath(u"hilang.png"_qs);
    dialogs.answerFile(file);
    QSignalSpy finished(window.get(), &TFwa1::downloadFinished);
    // The server answers this path with 404.
    window->SaveImageAs(server.url(u"/hilang.png"_qs));
    ASSERT_TRUE(finished.wait(Patience));
    EXPECT_FALSE(finished.first().value(1).toBool());
    // Not even a partial file may remain.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(dialogs.last(),
              u"warning: File %1 tidak dapat disimpan: file tidak ada di server"_qs.arg(file));
}

// The finished download goes over an older file of the name in one step.
TEST_F(WebWindow, ADownloadReplacesAnOlderFileOfItsName)
{
    const QString file = folder.filePath(u"gambar.png"_qs);
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // These bytes differ from any PNG, so a file that was not replaced would be noticed.
    older.write("lama");
    older.close();
    dialogs.answerFile(file);
    QSignalSpy finished(window.get(), &TFwa1::downloadFinished);
    window->SaveImageAs(server.url(u"/gambar.png"_qs));
    ASSERT_TRUE(finished.wait(Patience));
    EXPECT_TRUE(finished.first().value(1).toBool());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), server.image());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"gambar.png"_qs});
}

TEST_F(WebWindow, TheContextMenuOffersToSaveAnImageOnlyOnAnImage)
{
    // The click goes to the view's focusProxy, which takes the input, and the helper waits for a
    // shown QMenu; it returns null on a timeout for the caller's ASSERT_NE.
    const auto menuAt = [this](const QPoint &point) -> QMenu * {
        QWidget *surface = window->chrmosr->focusProxy();
        QTest::mouseMove(surface, point);
        QTest::mouseClick(surface, Qt::RightButton, {}, point);
        QMenu *menu = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                menu = shownWindow<QMenu>();
                return menu != nullptr;
            },
            Patience);
        return menu;
    };
    // The page drops clicks until it has painted: they wait for its image painted where the
    // first click goes.
    ASSERT_TRUE(pageSays(u"performance.getEntriesByName('first-contentful-paint').length > 0"
                         " && document.images[0].complete"
                         " && document.elementFromPoint(40, 30) === document.images[0]"_qs));
    // With the body margin at 0, the 80 by 60 image covers (0,0) to (80,60), so (40,30) is its
    // middle, while (300,200) lies outside it.
    QMenu *onImage = menuAt(QPoint(40, 30));
    ASSERT_NE(onImage, nullptr);
    // The action is looked up by its object name, not by its text.
    QAction *save = onImage->findChild<QAction *>(u"SaveImageAs"_qs);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), u"Save image as..."_qs);
    const QString file = folder.filePath(u"dari-menu.png"_qs);
    dialogs.answerFile(file);
    QSignalSpy finished(window.get(), &TFwa1::downloadFinished);
    save->trigger();
    // The menu is closed by hand after the trigger, so the next right-click opens a fresh one.
    onImage->close();
    ASSERT_TRUE(finished.wait(Patience));
    EXPECT_TRUE(QFile::exists(file));

    QMenu *onText = menuAt(QPoint(300, 200));
    ASSERT_NE(onText, nullptr);
    EXPECT_EQ(onText->findChild<QAction *>(u"SaveImageAs"_qs), nullptr);
    onText->close();
}

TEST_F(WebWindow, WritesASnapshotAsJpeg)
{
    // The answer has no suffix, so the file expected below shows that a .jpg suffix is added.
    dialogs.answerFile(folder.filePath(u"layar"_qs));
    window->SnapshotBtn->click();
    QImageReader snapshot(folder.filePath(u"layar.jpg"_qs));
    EXPECT_EQ(snapshot.format(), QByteArray("jpeg"));
    EXPECT_EQ(snapshot.size(), window->chrmosr->size());
    EXPECT_EQ(dialogs.shown(), QStringList{u"save: Save snapshot"_qs}) << "and no error";

    // The scripted dialog reads an empty path as a cancel.
    dialogs.answerFile({}); // cancelled: nothing is written
    window->SnapshotBtn->click();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"layar.jpg"_qs});

    // A file that cannot be written is named with the system's reason.
    const QString missing = folder.filePath(u"tidak-ada/layar.jpg"_qs);
    dialogs.answerFile(missing);
    // The folder tidak-ada does not exist, so the write fails.
    window->SnapshotBtn->click();
    EXPECT_EQ(dialogs.last(),
              u"error: Snapshot tidak dapat disimpan ke %1.\nFile %1 tidak dapat ditulis: "
              "folder atau file tidak ada"_qs.arg(missing));
}

} // namespace

int main(int argc, char **argv)
{
    // The last argument, 0, keeps a platform the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The profile on disk is this process's own: the cases run side by side.
    const QTemporaryDir home;
    // These are set before QApplication, so the standard paths and the profile resolve inside
    // home, which lives until main returns.
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(u"data"_qs)), 1);
    setenv("XDG_CACHE_HOME", qPrintable(home.filePath(u"cache"_qs)), 1);
    // This attribute has to be set before the QApplication is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    useCNumbersInTheCLibrary(); // as the program does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
