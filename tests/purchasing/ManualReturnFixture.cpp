/*
 * Extends ReturnFixture with the data and helpers that the manual return tests use. SetUp changes
 * item SBN and adds members M2 and M4. The helpers read items, build lines, save a new document
 * for member M1 on returnDay, load a document back by its number and copy a report template into
 * the work folder.
 */
#include "ManualReturnFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

void ManualReturnFixture::SetUp()
{
    ReturnFixture::SetUp();
    // If the base setup was skipped or failed fatally, the database may not be ready, so nothing
    // more is done.
    if (IsSkipped() || HasFatalFailure())
        return;
    // These values give SBN the prices and third unit that the tests compare against.
    db().execute(u"update tm_barang set hg1=11000,hg2=120000,satuan3='KRT',hargajual3=500000,"
                 "isi3=0,hg4=999 where kodebrg='SBN'"_qs);
    // The two members differ in kategori and in the letter case of kodepos.
    db().execute(u"insert into tmember(idmember,namamember,alamat,kategori,kodepos) values "
                 "('M2','TOKO SARI','Jl. Mawar 2','Harga 2','Grosir'),"
                 "('M4','PAK EKO','Jl. Melati 4','Harga 4','grosir')"_qs);
}

ItemRecord ManualReturnFixture::item(const QString &code)
{
    const std::optional<ItemRecord> found = readItem(db(), code);
    // A missing item is counted as a failure, but a default record is returned so the test can go
    // on.
    EXPECT_TRUE(found) << code.toStdString();
    return found.value_or(ItemRecord{});
}

ManualReturnLine ManualReturnFixture::returnLine(const QString &code, Money quantity,
                                                 const QString &group, bool wholesale)
{
    return newManualReturnLine(item(code), quantity, group, wholesale);
}

qint64 ManualReturnFixture::saveNew(const QList<ManualReturnLine> &lines)
{
    // Number 0 marks a new document, and the number it gets is returned for loaded().
    return saveManualReturn(context(), {0, u"M1"_qs, returnDay, lines});
}

ManualReturn ManualReturnFixture::loaded(qint64 number)
{
    const std::optional<ManualReturn> doc = loadManualReturn(db(), number);
    EXPECT_TRUE(doc) << number;
    return doc.value_or(ManualReturn{});
}

void ManualReturnFixture::copyTemplate(const QString &name)
{
    // QFile::copy creates no folders, so Report must exist first; the copy also fails if the
    // target is already there.
    QDir(workFolder()).mkpath(u"Report"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                            workFolder() + u"/Report/"_qs + name + u".lrf"_qs));
}
