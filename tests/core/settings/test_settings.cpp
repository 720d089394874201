/*
 * Tests IniFile and readPcSettings against real files in temporary folders. IniFile reads section
 * and key names regardless of letter case, keeps lines it does not know when it saves, and falls
 * back to a lower-case file name. It refuses to save after a failed write, or when the file could
 * not be read, and leaves both the file and the values in memory unchanged. FileSizeLimit and
 * OpenFileLimit create those failures. readPcSettings fills PcSettings with defaults, clamps the
 * web time-out, and stops with an error at the first whole number it cannot read; applyStationRole
 * rewrites the sts key.
 */
#include "FileReadBack.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "PcSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// ASSERT_TRUE in a void helper only returns from the helper, so the calling test carries on. The
// QFile closes when it is destroyed at the end of the function, before the test reads the file.
void write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(IniFile, CaseInsensitiveRawValuesAndKeepsWhatItDoesNotKnow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setting.ini"_qs);
    write(path,
          "; station 2\n[koneksi]\nHOST=10.0.0.5\ncustom=keep me\n[Printer]\nlistcom=COM1,COM3\n");

    IniFile ini(IniFile::pathIn(dir.path()));
    EXPECT_EQ(ini.value(u"Koneksi"_qs, u"Host"_qs), u"10.0.0.5"_qs);
    EXPECT_EQ(ini.value(u"PRINTER"_qs, u"ListCom"_qs), u"COM1,COM3"_qs);
    EXPECT_EQ(ini.value(u"Koneksi"_qs, u"missing"_qs), QString());

    // setValue saves at once, as the file is read straight after. Spacing around "=" may change,
    // but the comment and the unknown key must stay, and the file must not be readable by group or
    // others.
    ini.setValue(u"Koneksi"_qs, u"Pass"_qs, u"rahasia"_qs);
    const QByteArray saved = fileBytes(path);
    EXPECT_TRUE(saved.contains("; station 2"));
    EXPECT_TRUE(saved.contains("custom = keep me") || saved.contains("custom=keep me"));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// The lower-case file is read only because no "Setting.ini" exists in the folder.
TEST(IniFile, LowerCaseFileIsReadWhenTheUsualNameIsAbsent)
{
    QTemporaryDir dir;
    write(dir.filePath(u"setting.ini"_qs), "[Koneksi]\nDB=toko\n");
    IniFile ini(IniFile::pathIn(dir.path()));
    EXPECT_EQ(ini.value(u"Koneksi"_qs, u"DB"_qs), u"toko"_qs);
}

// A write the system refuses (a full disk, here a size limit) throws and leaves the file and
// the values read from it as they were; the name keeps its letter case and the file its
// UTF-8 with the byte-order mark once it can be written again.
TEST(IniFile, AWriteRefusedLeavesTheFileAndItsValuesAsTheyWere)
{
    // Both spellings are run so that the later successful save is shown to keep whichever name the
    // file already had.
    for (const QString &name : {u"Setting.ini"_qs, u"setting.ini"_qs}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The file begins with a UTF-8 byte-order mark, which the successful save below must keep.
        const QByteArray old = "\xEF\xBB\xBF[Koneksi]\nHost = 10.0.0.5\nPass = lama\n";
        write(path, old);
        IniFile ini(IniFile::pathIn(dir.path()));
        {
            // The limit lasts only for this block, so the save after it can write again. 16 bytes
            // is less than even the old content, so no rewrite can fit.
            const FileSizeLimit limit(16);
            try {
                // Two values go in one call, and the checks below show that neither is kept in
                // memory after the failure.
                ini.setValues({{u"Koneksi"_qs, u"Host"_qs, u"10.0.0.9"_qs},
                               {u"Koneksi"_qs, u"Pass"_qs, u"baru"_qs}});
                ADD_FAILURE() << "the write was taken as done";
            } catch (const std::runtime_error &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          u"File %1 tidak dapat ditulis: file terlalu besar"_qs.arg(path));
            }
        }
        EXPECT_EQ(fileBytes(path), old);
        EXPECT_EQ(ini.value(u"Koneksi"_qs, u"Host"_qs), u"10.0.0.5"_qs);
        EXPECT_EQ(ini.value(u"Koneksi"_qs, u"Pass"_qs), u"lama"_qs);

        ini.setValue(u"Koneksi"_qs, u"Pass"_qs, u"kata sandi \u00e9"_qs);
        // A single entry with the original name shows that no second file in the other letter case
        // was made.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
        EXPECT_TRUE(fileBytes(path).startsWith("\xEF\xBB\xBF[Koneksi]"));
        // A fresh IniFile reads from disk, which shows the value with é was saved as UTF-8.
        EXPECT_EQ(IniFile(path).value(u"Koneksi"_qs, u"Pass"_qs), u"kata sandi \u00e9"_qs);
    }
}

// While it lives, this process cannot open another file, as when it has used them all up.
class OpenFileLimit {
public:
    // dup(0) returns the lowest free descriptor number. Setting the soft limit to that number
    // makes every new open fail, because descriptors must stay below the limit. For example, if 0
    // to 6 are in use, dup gives 7, and a limit of 7 leaves no free number. The hard limit is
    // untouched, so the destructor can raise the soft limit back.
    OpenFileLimit()
    {
        EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &m_old), 0);
        // The lowest free number, which the next open would take.
        const int next = dup(0);
        close(next);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(next);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_old); }
    OpenFileLimit(const OpenFileLimit &) = delete;
    OpenFileLimit &operator=(const OpenFileLimit &) = delete;

private:
    rlimit m_old{};
};

// A Setting.ini that is there but could not be read is never written over by one save's keys
// (nor by a later one): the save says why, and the file stays as it was.
TEST(IniFile, AFileThatCouldNotBeReadIsNeverWrittenOver)
{
    const QByteArray kept = "[Koneksi]\nHost = 10.0.0.5\n[Printer]\nMC = 40\n";
    struct Case {
        const char *name;
        // make builds whatever is at the path, openFilesUsedUp puts an OpenFileLimit around the
        // reading, and reason is the text the save's message must contain. Reading /proc/self/mem
        // from offset 0 fails with an I/O error.
        std::function<void(const QString &path)> make;
        bool openFilesUsedUp;
        const char *reason;
    } cases[] = {
        {"no file could be opened then", [&](const QString &path) { write(path, kept); }, true,
         "terlalu banyak file terbuka"},
        {"a read error",
         [](const QString &path) { ASSERT_TRUE(QFile::link(u"/proc/self/mem"_qs, path)); }, false,
         "kesalahan baca/tulis pada disk"},
        {"a folder", [](const QString &path) { ASSERT_TRUE(QDir().mkdir(path)); }, false,
         "nama tersebut adalah folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Setting.ini"_qs);
        c.make(path);
        const QFileInfo before(path);
        std::optional<IniFile> ini;
        {
            // The limit is held only while IniFile is constructed, so only the read fails. The
            // saves below run with descriptors free again, yet must still refuse.
            std::optional<OpenFileLimit> limit;
            if (c.openFilesUsedUp)
                limit.emplace();
            ini.emplace(path);
        }
        // A file that could not be read gives empty values instead of an error when the IniFile is
        // built.
        EXPECT_EQ(ini->value(u"Koneksi"_qs, u"Host"_qs), QString());
        // The second save shows that the refusal lasts and is not limited to the first attempt.
        for (int save = 0; save < 2; ++save) {
            try {
                ini->setValue(u"Binding"_qs, u"sts"_qs, u"Server"_qs);
                ADD_FAILURE() << "written over";
            } catch (const std::runtime_error &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          u"File %1 tidak dapat dibaca: %2. Pengaturan tidak disimpan agar isi "
                          "file itu tidak hilang."_qs.arg(path, QString::fromUtf8(c.reason)));
            }
        }
        const QFileInfo after(path);
        // A link stays a link and a folder stays a folder, so the save did not replace the entry
        // with a new file.
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        // Only the first case has bytes to compare, because the other two paths are a link to
        // process memory and a folder.
        if (c.openFilesUsedUp) {
            EXPECT_EQ(fileBytes(path), kept);
        }
        // No temporary or backup file may be left beside Setting.ini.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{u"Setting.ini"_qs});
    }
}

TEST(PcSettings, DefaultsApplyToMissingAndEmptyKeys)
{
    QTemporaryDir dir;
    // Size is present but empty, and readPcSettings still gives 7 for it.
    write(dir.filePath(u"Setting.ini"_qs), "[Font]\nSize=\n[Printer]\nthapus=1\ncsj=1\n");
    IniFile ini(IniFile::pathIn(dir.path()));
    PcSettings s;
    readPcSettings(ini, s);
    EXPECT_EQ(s.PrintFontName, u"Lucida Console"_qs);
    EXPECT_EQ(s.PrintFontSize, 7);
    EXPECT_EQ(s.PrintLeftMargin, 10);
    EXPECT_EQ(s.PrintTopMargin, 5);
    EXPECT_EQ(s.ReceiptWidth, 40);
    EXPECT_EQ(s.PrinterKind, u"Inkjet"_qs);
    EXPECT_EQ(s.PaperName, u"A4 210 x 297 mm"_qs);
    EXPECT_EQ(s.ReceiptFooter.size(), 5);
    EXPECT_TRUE(s.OptPrintDeliveryNote);
    EXPECT_FALSE(s.OptShowDeleteButton);
    EXPECT_FALSE(s.DbConnected);
    EXPECT_TRUE(s.PoleDisplayPorts.isEmpty());
    EXPECT_EQ(s.WebTimeoutSeconds, 60);
}

// The endpoint's time-out in seconds, kept within one second and one hour.
TEST(PcSettings, WebTimeout)
{
    // "0" and "-5" are raised to 1 and "99999" is cut to 3600, while an empty value takes the
    // default of 60.
    const std::pair<const char *, int> cases[] = {
        {"90", 90}, {"0", 1}, {"-5", 1}, {"99999", 3600}, {"", 60}};
    for (const auto &[text, seconds] : cases) {
        QTemporaryDir dir;
        write(dir.filePath(u"Setting.ini"_qs), QByteArray("[Koneksi]\nTimeoutWeb=") + text + "\n");
        IniFile ini(IniFile::pathIn(dir.path()));
        PcSettings s;
        readPcSettings(ini, s);
        EXPECT_EQ(s.WebTimeoutSeconds, seconds) << text;
    }
}

TEST(PcSettings, AWholeNumberThatCannotBeReadStopsAtItsKeyKeepingTheKeysBefore)
{
    // None of these is a plain whole number that fits an int. "2.500" and "2,500" are rejected,
    // not read as thousands, and 99999999999999 is beyond 2147483647.
    for (const char *bad : {"lebar", "2.500", "2,500", "2,5", "1.5", "99999999999999"}) {
        QTemporaryDir dir;
        write(dir.filePath(u"Setting.ini"_qs),
              QByteArray("[Font]\nName=Arial\nSize=9\n[Printer]\nLM=") + bad + "\nMC=60\n");
        IniFile ini(IniFile::pathIn(dir.path()));
        PcSettings s;
        try {
            readPcSettings(ini, s);
            ADD_FAILURE() << bad << " was read";
        } catch (const std::runtime_error &e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(u"LM"_qs) && message.contains(QString::fromLatin1(bad)))
                << message.toStdString();
        }
        // The font keys come before LM, so the values read from them stay in s. MC comes after LM,
        // so ReceiptWidth keeps its default of 40 instead of the file's 60.
        EXPECT_EQ(s.PrintFontName, u"Arial"_qs) << bad;
        EXPECT_EQ(s.PrintFontSize, 9) << bad;
        EXPECT_EQ(s.ReceiptWidth, 40) << bad;
    }
}

TEST(PcSettings, StationRoleIsRewrittenOnlyWhenItIsNeither)
{
    struct Case {
        const char *stored;
        const char *suffix;
        const char *fileAfter;
    } cases[] = {
        {"Server", " (Server)", "Server"},
        {"Client", " (Client)", "Client"},
        {"server", "", "Server"},
        {"", "", "Server"},
    };
    // Only the exact "Server" or "Client" gives a suffix and leaves the file as it is. Anything
    // else, including lower-case "server" or an empty value, gives no suffix and is rewritten as
    // "Server".
    for (const auto &c : cases) {
        QTemporaryDir dir;
        write(dir.filePath(u"Setting.ini"_qs), QByteArray("[Binding]\nsts=") + c.stored + "\n");
        IniFile ini(IniFile::pathIn(dir.path()));
        EXPECT_EQ(applyStationRole(ini, QString::fromLatin1(c.stored)),
                  QString::fromLatin1(c.suffix));
        // A new IniFile rereads the file, so the check sees what applyStationRole saved, not what
        // it holds in memory.
        EXPECT_EQ(IniFile(IniFile::pathIn(dir.path())).value(u"Binding"_qs, u"sts"_qs),
                  QString::fromLatin1(c.fileAfter))
            << c.stored;
    }
}

} // namespace
