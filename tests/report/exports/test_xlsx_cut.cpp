#include "FileReadBack.h"
#include "FileSizeLimit.h"
#include "TempFolderScope.h"
#include "XlsxExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>

#include <gtest/gtest.h>

namespace {

// A small file system of its own, filled up, as the temporary folder while it lives; the
// target's disk keeps its room. Mounting one needs root: without, mounted() is false.
class FullTempFolder {
public:
    FullTempFolder() : m_old(qgetenv("TMPDIR"))
    {
        const QByteArray path = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            return;
        m_mounted = true;
        QFile filler(m_dir.filePath(u"isi"_qs));
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) > 0) {
            }
        }
        qputenv("TMPDIR", path);
    }
    ~FullTempFolder()
    {
        if (!m_mounted)
            return;
        if (m_old.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullTempFolder(const FullTempFolder &) = delete;
    FullTempFolder &operator=(const FullTempFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // What a writer left beside the filler.
    QStringList left() const
    {
        QStringList names =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(u"isi"_qs);
        return names;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_mounted = false;
};

GridSheet salesSheet(int rows)
{
    GridSheet sheet{u"Data Penjualan"_qs, {u"No. Jual"_qs, u"Barang"_qs, u"Total"_qs}, {}, 2, {}};
    for (int row = 0; row < rows; ++row)
        sheet.rows << QVariantList{u"J-%1"_qs.arg(row, 6, 10, QChar(u'0')),
                                   u"Barang nomor %1"_qs.arg(row), row * 1.5};
    return sheet;
}

// The writer keeps a sheet's rows in a temporary file whose writes it never checks: where
// that file is cut, the zip it makes of the rest is valid. Such a sheet is refused with the
// reason, leaves no file and keeps an older one of the name.
class GridXlsxCut : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeGridXlsx(path, {u"Lama"_qs, {u"A"_qs}, {{1}}, 2, {}}));
    }
    // The refusal's reason.
    QString refused()
    {
        QString error;
        EXPECT_FALSE(writeGridXlsx(path, sheet, &error));
        return error;
    }
    void expectTheOlderFileKept()
    {
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"Penjualan.xlsx"_qs});
        EXPECT_EQ(readWorkbook(path).cells.value({0, 2}), u"Lama"_qs);
    }
    static QString cutIn(const QString &tempFolder, const QString &reason)
    {
        return u"isi sheet terpotong di folder sementara "_qs + QDir::toNativeSeparators(tempFolder)
               + u": "_qs + reason;
    }

    const QTemporaryDir target;
    const QString path = target.filePath(u"Penjualan.xlsx"_qs);
    const GridSheet sheet = salesSheet(10002);
};

TEST_F(GridXlsxCut, ATemporaryFolderFullWhileTheTargetHasRoom)
{
    {
        const FullTempFolder full;
        if (!full.mounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        EXPECT_EQ(refused(), cutIn(full.path(), u"disk penuh"_qs));
        EXPECT_EQ(full.left(), QStringList()) << "the writer's rows go with their folder";
    }
    expectTheOlderFileKept();
}

TEST_F(GridXlsxCut, AFileSizeLimitBelowTheRows)
{
    struct Case {
        rlim_t bytes;
        bool aboveACutZip; // else the zip itself may be what does not fit
    };
    for (const Case c : {Case{100000, true}, Case{8192, false}}) {
        SCOPED_TRACE(c.bytes);
        const TempFolderScope temp;
        QString error;
        {
            const FileSizeLimit limit(c.bytes);
            error = refused();
        }
        if (c.aboveACutZip)
            EXPECT_EQ(error, cutIn(temp.dir.path(), u"file terlalu besar"_qs));
        else
            EXPECT_TRUE(error.endsWith(u"file terlalu besar"_qs)) << error.toStdString();
        EXPECT_EQ(temp.left(), QStringList());
        expectTheOlderFileKept();
    }

    // With room the same sheet is written whole, its last row last.
    ASSERT_TRUE(writeGridXlsx(path, sheet));
    const WorkbookContents book = readWorkbook(path);
    EXPECT_EQ(book.cells.value({3 + 10001, 0}), u"J-010001"_qs);
    EXPECT_FALSE(book.cells.contains({3 + 10002, 0}));
}

} // namespace
