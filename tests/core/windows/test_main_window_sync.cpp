#include "IniFile.h"
#include "NewDatabase.h"
#include "ScriptedDialogs.h"
#include "UUtama.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The main window starts the link only on the Server station with online sync; every
// station queues.
TEST(MainWindowSync, OnlyTheServerStationWithOnlineSyncRunsTheLink)
{
    const struct {
        const char *role;
        const char *online;
        bool runsLink;
        bool queues;
    } cases[] = {
        {"Server", "Yes", true, true},
        {"Client", "Yes", false, true},
        {"Server", "No", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.online);
        QTemporaryDir folder;
        ConnectionSettings settings;
        settings.database = folder.filePath(u"verdan.db"_qs);
        createDatabase(settings, u"rahasia"_qs, false);
        {
            IniFile ini(IniFile::pathIn(folder.path()));
            const QString conn = u"Koneksi"_qs;
            ini.setValue(conn, u"prot"_qs, u"sqlite-3"_qs);
            ini.setValue(conn, u"DB"_qs, u"verdan.db"_qs);
            ini.setValue(conn, u"KonekDB"_qs, u"Yes"_qs);
            ini.setValue(conn, u"KonekDBweb"_qs, QString::fromLatin1(c.online));
            ini.setValue(conn, u"Urlweb"_qs, u"http://127.0.0.1:9/sinkron.php"_qs);
            ini.setValue(conn, u"KDCabang"_qs, u"B01"_qs);
            ini.setValue(u"Binding"_qs, u"sts"_qs, QString::fromLatin1(c.role));
        }
        ScriptedDialogs dialogs;
        TFutama window(folder.path());
        ASSERT_TRUE(window.DbReady) << dialogs.shown().join(u'\n').toStdString();

        EXPECT_EQ(window.Sync != nullptr, c.runsLink);
        if (window.Sync) {
            EXPECT_TRUE(window.Sync->Timer3->isActive());
            EXPECT_TRUE(window.Sync->Timer6->isActive());
            window.InternetOnline = true;
            window.Sync->Timer6Timer();
            EXPECT_TRUE(window.Memo1->toPlainText().contains(u"&request=open&idtrx=9876543210"_qs));
        }
        mainState().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
        EXPECT_EQ(window.CN1.scalar(u"select count(*) from tantrian"_qs).toInt(), c.queues ? 1 : 0);
    }
}

} // namespace
