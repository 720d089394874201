/*
 * Tests renaming an item code through the item window. The new code must reach every local column
 * that can hold an item code, the whole rename must roll back when any step fails, and a code that
 * some table already holds must be refused. referencesInSchema reads those columns from the
 * schema, SetUp stores OLD and OTHER and puts one row holding OLD into each such column, and
 * renameTo drives the window from opening to saving. count and expectNothingChanged then check
 * every reference column, the queue and the window state.
 */
#include "ItemsFixture.h"

#include "DbError.h"
#include "Dialect.h"
#include "ItemRecord.h"
#include "Schema.h"
#include "SqlGridModel.h"

#include <QLatin1StringView>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A table and column pair that can hold an item code.
struct Reference {
    QString table;
    QString column;
};

// Every local column that may hold an item code, read from the schema here so that a table
// added later is covered without touching this test.
QList<Reference> referencesInSchema()
{
    QList<Reference> references;
    // Only Everywhere tables and columns count; tm_barang.kodebrg is the item's own key and is
    // left out, while tm_barang.kodemaster is kept.
    for (const Table &table : schemaTables()) {
        if (table.scope != Scope::Everywhere)
            continue;
        for (const Column &column : table.columns) {
            const bool code =
                qstrcmp(column.name, "kodebrg") == 0 || qstrcmp(column.name, "kodemaster") == 0;
            const bool ownKey =
                qstrcmp(table.name, "tm_barang") == 0 && qstrcmp(column.name, "kodebrg") == 0;
            if (code && !ownKey && column.scope == Scope::Everywhere)
                references.append({QLatin1StringView(table.name), QLatin1StringView(column.name)});
        }
    }
    return references;
}

class ItemRename : public ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"OLD"_qs, u"SABUN"_qs});
        storeItem({u"OTHER"_qs, u"ODOL"_qs});
        // n grows with each reference, so each inserted row gets its own text and integer values.
        int n = 0;
        for (const Reference &reference : referencesInSchema())
            insertReferenceRow(reference, ++n);
    }

    // A row whose reference column holds OLD; the other required columns get plain values.
    void insertReferenceRow(const Reference &reference, int n)
    {
        const Table *table = findTable(reference.table);
        QStringList names;
        QStringList holders;
        Binds binds;
        // Only the reference column and the required columns, those neither nullable nor
        // auto-increment, get a value; placeholders are :v0, :v1 and so on, numbered by position.
        for (const Column &column : table->columns) {
            const bool isReference = reference.column == QLatin1StringView(column.name);
            if (column.scope != Scope::Everywhere
                || (!isReference && (column.nullable || column.autoIncrement)))
                continue;
            const QString holder = u":v"_qs + QString::number(names.size());
            names << QLatin1StringView(column.name);
            holders << holder;
            // For tm_barang.kodemaster this stores an extra item row with kodebrg X and n and no
            // namabrg, which itemCodes leaves out.
            binds.append({holder, isReference ? QVariant(u"OLD"_qs) : plainValue(column, n)});
        }
        db().execute(u"insert into "_qs + reference.table + u'(' + names.join(u',')
                         + u") values("_qs + holders.join(u',') + u')',
                     binds);
    }

    QVariant plainValue(const Column &column, int n)
    {
        const QDateTime moment(QDate(2026, 1, 2), QTime(8, 0));
        // The empty QVariant after the switch is returned for a type that no case names.
        switch (column.type) {
        case ColumnType::Text:
        case ColumnType::Memo:
            return u"X%1"_qs.arg(n);
        case ColumnType::Integer:
            return n;
        case ColumnType::Money:
            // Money goes in as the text 0.
            return u"0"_qs;
        case ColumnType::Date:
            return db().dialect().date(moment.date());
        case ColumnType::DateTime:
            return db().dialect().dateTime(moment);
        case ColumnType::TimeOfDay:
            return db().dialect().timeOfDay(moment);
        case ColumnType::TextDate:
            return u"2026/01/02"_qs;
        case ColumnType::TextDateTime:
            return u"2026/01/02 08:00:00"_qs;
        }
        return {};
    }

    int count(const Reference &reference, const QString &code)
    {
        return db()
            .scalar(u"select count(*) from "_qs + reference.table + u" where "_qs + reference.column
                        + u"=:c"_qs,
                    {{u":c"_qs, code}})
            .toInt();
    }

    // A refused rename never reaches the question.
    void renameTo(const QString &code, bool asked = true)
    {
        // answerYes comes before btnSimpanClick, since the question is asked during the save.
        openWindow();
        select(u"OLD"_qs);
        window->BitBtn2Click();
        window->EKode->setText(code);
        if (asked)
            dialog().answerYes();
        window->btnSimpanClick();
    }

    // The renamed item and its neighbour; the pack items of the reference rows left out.
    QStringList itemCodes()
    {
        return column(db(), u"select kodebrg from tm_barang where namabrg is not null "
                            "order by kodebrg"_qs);
    }

    void expectNothingChanged()
    {
        EXPECT_EQ(itemCodes(), (QStringList{u"OLD"_qs, u"OTHER"_qs}));
        for (const Reference &reference : referencesInSchema())
            EXPECT_EQ(count(reference, u"OLD"_qs), 1) << reference.table.toStdString();
        EXPECT_TRUE(queuedStatements().isEmpty());
        EXPECT_EQ(window->btnSimpan->text(), u"Update"_qs);
        EXPECT_EQ(window->EditedCode, u"OLD"_qs);
    }
};

TEST_P(ItemRename, ANewCodeIsCarriedToEveryTableThatRefersToTheItem)
{
    const QList<Reference> references = referencesInSchema();
    // At least 15 columns must be found, so a schema read that misses tables fails here instead of
    // passing with nothing to check.
    ASSERT_GE(references.size(), 15); // line tables, barcodes, pack relations, reports

    // The code is typed in lower case and stored as NEW.
    renameTo(u"new"_qs);

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Update Data Barang?"_qs});
    EXPECT_EQ(itemCodes(), (QStringList{u"NEW"_qs, u"OTHER"_qs}));
    for (const Reference &reference : references) {
        const std::string where = (reference.table + u'.' + reference.column).toStdString();
        EXPECT_EQ(count(reference, u"OLD"_qs), 0) << where;
        EXPECT_EQ(count(reference, u"NEW"_qs), 1) << where;
    }
    // The item's serial, scanned in another letter case, finds the new code at once.
    const QString serial = db().scalar(u"select barcode from tbarcode"_qs).toString();
    const auto scanned = resolveItemCode(db(), serial.toLower());
    ASSERT_TRUE(scanned.has_value());
    EXPECT_EQ(scanned->kodebrg, u"NEW"_qs);

    QStringList queued = queuedStatements();
    ASSERT_FALSE(queued.isEmpty());
    // The item row's own update is queued first; the rest are compared after sorting, so their
    // order does not matter.
    EXPECT_TRUE(queued.takeFirst().startsWith(
        u"update tm_barang set kodebrg='B1-NEW',namabrg='SABUN',"_qs));
    queued.sort();
    QStringList expected;
    for (const char *reference :
         {"tbarcode set kodebrg", "tbeli_d set kodebrg", "tbuang_d set kodebrg",
          "tjual_d set kodebrg", "tm_barang set kodemaster", "tmanualrj_d set kodebrg",
          "topname_d set kodebrg", "tpecahbarang set kodebrg", "tpecahbarang set kodemaster",
          "tpending_d set kodebrg", "tpindah_d set kodebrg", "treturn_beli_d set kodebrg",
          "treturn_jual_d set kodebrg"}) {
        const QString set = QString::fromLatin1(reference);
        // section(u' ', 2) takes the third word: tbarcode set kodebrg gives kodebrg, used both as
        // the set column and in the where clause.
        const QString column = set.section(u' ', 2);
        expected << u"update "_qs + set + u"='B1-NEW' where "_qs + column + u"='B1-OLD'"_qs;
    }
    // Thirteen updates are expected, although at least 15 columns change locally; tpo_d, for one,
    // is updated without a queued copy.
    EXPECT_EQ(queued, expected);
}

TEST_P(ItemRename, AFailureAnywhereInTheCascadeUndoesTheWholeRename)
{
    // With tpo_d gone, its update fails partway through the cascade.
    db().execDirect(u"drop table tpo_d"_qs);
    renameTo(u"NEW"_qs);

    // The confirm question comes first, then the error.
    ASSERT_EQ(dialog().shown().size(), 2);
    EXPECT_TRUE(dialog().shown()[1].startsWith(u"error: "_qs)) << dialog().shown()[1].toStdString();
    EXPECT_EQ(itemCodes(), (QStringList{u"OLD"_qs, u"OTHER"_qs}));
    for (const Reference &reference : referencesInSchema()) {
        // tpo_d no longer exists, so it cannot be counted.
        if (reference.table == u"tpo_d"_qs)
            continue;
        EXPECT_EQ(count(reference, u"OLD"_qs), 1) << reference.table.toStdString();
    }
    EXPECT_TRUE(queuedStatements().isEmpty());
    EXPECT_EQ(window->btnSimpan->text(), u"Update"_qs);
}

TEST_P(ItemRename, ACodeThatAReferenceCannotTakeIsRefused)
{
    // OTHER is refused before the question, so no answer is prepared.
    renameTo(u"OTHER"_qs, false);
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Kode Barang : OTHER sudah ada!"_qs});
    expectNothingChanged();

    // The window stays in edit mode after a refusal, so the next try only retypes the code and
    // saves again.
    dialog().clear();
    // NEW2 is no item, but tstik already holds it in kodebrg, and the refusal names that table.
    db().execute(u"insert into tstik(kodebrg,rokok) values('NEW2','X')"_qs);
    window->EKode->setText(u"NEW2"_qs);
    window->btnSimpanClick();
    EXPECT_EQ(dialog().shown(),
              QStringList{u"info: Kode Barang tidak dapat diganti menjadi NEW2: tabel tstik "
                          "sudah memuat kode itu."_qs});
    expectNothingChanged();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemRename);

} // namespace
