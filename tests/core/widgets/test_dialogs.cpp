#include "ScriptedDialogs.h"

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

} // namespace
