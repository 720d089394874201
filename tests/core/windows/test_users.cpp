/*
 * These tests check the user-account functions and the user window against a fresh database, once
 * for each protocol. The Users fixture seeds users and document rows with plain SQL, so seeding
 * queues nothing. Its queue callback writes each central statement into tantrian, and queued()
 * reads them back in the order they were sent. Each test then checks the returned code, the local
 * rows, the stored hash and the exact central text with its branch-prefixed ids. UsersWindow
 * drives TFDataUser through its widgets and scripted dialogs, with state acting as the user at the
 * station.
 */
#include "DbError.h"
#include "PasswordHash.h"
#include "QtPrinters.h"
#include "Quoted.h"
#include "ReadBack.h"
#include "Schema.h"
#include "StationTest.h"
#include "UserAccounts.h"
#include "udatauser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Users and documents on a fresh database; central copies go into the real queue table
// inside the writer's transaction, so a rollback takes them back too.
class Users : public StationTest {
protected:
    // Writes straight into tuser, skipping addUser's checks and the queue, and hashes the password
    // so that verifyPassword can test it later.
    void insertUser(const QString &id, const QString &level,
                    const QString &password = u"rahasia"_qs)
    {
        db().execute(
            u"insert into tuser(userid,username,password,userlevel) values(:i,:n,:p,:l)"_qs,
            {{u":i"_qs, id},
             {u":n"_qs, u"Nama "_qs + id},
             {u":p"_qs, hashPassword(password)},
             {u":l"_qs, level}});
    }

    // One row written by the user in a document table; only the columns it needs.
    void addDocument(const QString &table, const QString &userId)
    {
        // ASSERT_TRUE in a void helper only returns from this helper, so a table missing from the
        // schema adds no row and fails the test.
        const Table *t = findTable(table);
        ASSERT_TRUE(t) << table.toStdString();
        // The shared counter gives each row its own values: the third row in a test gets 3 in
        // integer columns and "D3" in text columns.
        ++documents;
        QStringList names{u"userid"_qs};
        Binds binds{{u":userid"_qs, userId}};
        for (const Column &c : t->columns) {
            const QString name = QString::fromLatin1(c.name);
            // Only required local columns get a value; userid is already bound, and nullable,
            // auto-increment and central-only columns are left to their defaults.
            if (name == u"userid" || c.nullable || c.autoIncrement || c.scope == Scope::CentralOnly)
                continue;
            names << name;
            binds.append({u':' + name, c.type == ColumnType::Integer
                                           ? QVariant(documents)
                                           : QVariant(u"D"_qs + QString::number(documents))});
        }
        // Placeholders follow binds in the same order as names, so a table with one required text
        // column kode gives "insert into T(userid,kode) values(:userid,:kode)".
        QStringList placeholders;
        for (const auto &bind : binds)
            placeholders << bind.first;
        db().execute(u"insert into "_qs + table + u'(' + names.join(u',') + u") values("_qs
                         + placeholders.join(u',') + u')',
                     binds);
    }

    int documentsOf(const QString &table, const QString &userId)
    {
        return db()
            .scalar(u"select count(*) from "_qs + table + u" where userid=:u"_qs,
                    {{u":u"_qs, userId}})
            .toInt();
    }

    QString storedPassword(const QString &id)
    {
        return db()
            .scalar(u"select password from tuser where userid=:i"_qs, {{u":i"_qs, id}})
            .toString();
    }

    // Ordering by the auto id gives the statements in the order the callback received them.
    QStringList queued() { return column(db(), u"select teks from tantrian order by id"_qs); }
    QStringList userIds() { return column(db(), u"select userid from tuser order by userid"_qs); }

    // Counts rows added by addDocument across the whole test, so no two seeded rows share key
    // values.
    int documents = 0;
    // Source of idtrx: the first queued statement gets "1", the next "2", and so on.
    int queueIds = 0;
    CentralCopy queue = [this](const QString &sql) {
        db().execute(u"insert into tantrian(idtrx,teks) values(:i,:t)"_qs,
                     {{u":i"_qs, QString::number(++queueIds)}, {u":t"_qs, sql}});
    };
};

TEST(UserLevels, AreTheFixedListOneToFive)
{
    EXPECT_EQ(userLevels(), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}));
}

TEST_P(Users, AddingAUserChecksItsInputAndStoresAHashLocallyAndCentrally)
{
    struct Case {
        const char *name;
        UserInput input;
        UserSave outcome;
    } refused[] = {
        {"no id", {u""_qs, u"Ani"_qs, u"pw"_qs, u"3"_qs}, UserSave::Incomplete},
        {"no name", {u"ani"_qs, u""_qs, u"pw"_qs, u"3"_qs}, UserSave::Incomplete},
        {"no password", {u"ani"_qs, u"Ani"_qs, u""_qs, u"3"_qs}, UserSave::Incomplete},
        {"no level", {u"ani"_qs, u"Ani"_qs, u"pw"_qs, u""_qs}, UserSave::Incomplete},
        {"level 6", {u"ani"_qs, u"Ani"_qs, u"pw"_qs, u"6"_qs}, UserSave::UnknownLevel},
        {"level 01", {u"ani"_qs, u"Ani"_qs, u"pw"_qs, u"01"_qs}, UserSave::UnknownLevel},
        {"level as a column name",
         {u"ani"_qs, u"Ani"_qs, u"pw"_qs, u"2,level3"_qs},
         UserSave::UnknownLevel},
        {"id taken", {u"admin"_qs, u"Lain"_qs, u"pw"_qs, u"2"_qs}, UserSave::IdTaken},
    };
    // Each refused input must return its own code; the two checks after the loop show that none of
    // them wrote a user or queued anything.
    for (const Case &c : refused)
        EXPECT_EQ(addUser(db(), c.input, u"B01"_qs, queue), c.outcome) << c.name;
    // A fresh database holds only admin.
    EXPECT_EQ(userIds(), QStringList{u"admin"_qs});
    EXPECT_TRUE(queued().isEmpty());

    // The quote and backslash in the id, and the apostrophe in the name, test that the central
    // statement escapes them through quoted().
    const UserInput ani{u"ani'\\"_qs, u"Ani O'Neil"_qs, u"Kata Sandi!"_qs, u"3"_qs};
    ASSERT_EQ(addUser(db(), ani, u"B01"_qs, queue), UserSave::Saved);
    const QString hash = storedPassword(ani.id);
    EXPECT_TRUE(verifyPassword(hash, u"Kata Sandi!"_qs));
    EXPECT_EQ(db().scalar(u"select userlevel from tuser where userid=:i"_qs, {{u":i"_qs, ani.id}}),
              u"3"_qs);
    EXPECT_EQ(queued(), QStringList{u"insert into tuser (userid,username,password,kodecabang,"
                                    "userlevel) values ("_qs
                                    + quoted(u"B01-ani'\\"_qs) + u',' + quoted(ani.name) + u','
                                    + quoted(hash) + u",'B01','3')"_qs});
    EXPECT_FALSE(queued().join(u' ').contains(u"Kata Sandi"_qs)) << "no password in the queue";
}

// Every local table whose userid names a user; tlap's is the report filter's text.
QStringList tablesWithAUserId()
{
    // Collects local tables that have a userid column, leaving out tuser itself and tlap.
    QStringList names;
    for (const Table &t : schemaTables()) {
        const QString name = QString::fromLatin1(t.name);
        if (t.scope != Scope::CentralOnly && t.column(u"userid") && name != u"tuser"
            && name != u"tlap")
            names << name;
    }
    return names;
}

TEST_P(Users, ARenameCarriesTheNewIdIntoEveryTableAndTheCentralCopies)
{
    insertUser(u"kasir1"_qs, u"3"_qs);
    insertUser(u"kasir9"_qs, u"3"_qs);
    const QStringList tables = tablesWithAUserId();
    // These spot checks stop the loops below from passing with an empty table list.
    for (const char *named : {"tsawal", "thistorydep", "tpindah_m", "tpending_m", "tdatapindah",
                              "tpemasukan"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(named))) << named;
    // Each table gets one row for kasir1 and one for kasir9; the counts after the rename show that
    // only kasir1's rows moved.
    for (const QString &table : tables) {
        addDocument(table, u"kasir1"_qs);
        addDocument(table, u"kasir9"_qs);
    }
    const UserInput renamed{u"kasir2"_qs, u"Kasir Dua"_qs, u"baru"_qs, u"2"_qs};
    // The new id, name, password and level are all saved in a single call.
    ASSERT_EQ(updateUser(db(), u"kasir1"_qs, renamed, u"B01"_qs, queue), UserSave::Saved);

    EXPECT_EQ(userIds(), (QStringList{u"admin"_qs, u"kasir2"_qs, u"kasir9"_qs}));
    const QString hash = storedPassword(u"kasir2"_qs);
    EXPECT_TRUE(verifyPassword(hash, u"baru"_qs));
    for (const QString &table : tables) {
        EXPECT_EQ(documentsOf(table, u"kasir2"_qs), 1) << table.toStdString();
        EXPECT_EQ(documentsOf(table, u"kasir1"_qs), 0) << table.toStdString();
        EXPECT_EQ(documentsOf(table, u"kasir9"_qs), 1) << table.toStdString();
    }
    // The central rows carry the branch-prefixed id; the move history and the failed-queue
    // log have no central copy.
    QStringList expected{u"update tuser set username = 'Kasir Dua',userid='B01-kasir2',password="_qs
                         + quoted(hash) + u",userlevel='2' where userid ='B01-kasir1'"_qs};
    // Tables whose rename reaches the central database; tdatapindah is not among them, so it gets
    // no central copy.
    for (const char *table :
         {"tbeli_m", "treturn_beli_m", "tbayarbeli", "tjual_m", "tpending_m", "tbayarjual",
          "thistorydep", "treturn_jual_m", "tmanualrj_m", "tbuang_m", "topname_m", "tpindah_m",
          "tpecahbarang", "tpenggajian_m", "tpengeluaran", "tpemasukan", "tsawal"})
        expected << u"update %1 set userid='B01-kasir2' where userid ='B01-kasir1'"_qs.arg(
            QString::fromLatin1(table));
    QStringList copies = queued();
    ASSERT_FALSE(copies.isEmpty());
    // The tuser update must come first; the per-table updates may come in any order, so both lists
    // are sorted before comparing.
    EXPECT_EQ(copies.takeFirst(), expected.takeFirst());
    copies.sort();
    expected.sort();
    EXPECT_EQ(copies, expected);
}

TEST_P(Users, AFailedRenameLeavesTheUserTheDocumentsAndTheQueueAsTheyWere)
{
    insertUser(u"kasir1"_qs, u"3"_qs);
    // Seeds one kasir1 row in each user document table, tpenggajian_m included, before that table
    // is renamed.
    for (const QString &table : userDocumentTables())
        addDocument(table, u"kasir1"_qs);
    const QString before = storedPassword(u"kasir1"_qs);
    // One of the updates fails.
    db().execDirect(u"alter table tpenggajian_m rename to tpenggajian_lama"_qs);

    const UserInput renamed{u"kasir2"_qs, u"Kasir Dua"_qs, u"baru"_qs, u"3"_qs};
    // The update of the missing tpenggajian_m throws DbError, and the checks below show that every
    // earlier write in the same call was undone.
    EXPECT_THROW(updateUser(db(), u"kasir1"_qs, renamed, u"B01"_qs, queue), DbError);

    EXPECT_EQ(userIds(), (QStringList{u"admin"_qs, u"kasir1"_qs}));
    EXPECT_EQ(storedPassword(u"kasir1"_qs), before);
    // tpenggajian_m is skipped because it no longer exists under that name.
    for (const QString &table : userDocumentTables()) {
        if (table != u"tpenggajian_m") {
            EXPECT_EQ(documentsOf(table, u"kasir1"_qs), 1) << table.toStdString();
        }
    }
    // Central copies are written in the same transaction as the local changes, so the rollback
    // leaves no queue rows behind.
    EXPECT_TRUE(queued().isEmpty());
}

TEST_P(Users, AnEditKeepingTheIdStillSetsANewPasswordAndQueuesEveryStatement)
{
    insertUser(u"kasir1"_qs, u"3"_qs, u"lama"_qs);
    addDocument(u"tjual_m"_qs, u"kasir1"_qs);
    const UserInput same{u"kasir1"_qs, u"Kasir Satu"_qs, u"baru"_qs, u"4"_qs};
    ASSERT_EQ(updateUser(db(), u"kasir1"_qs, same, u"B01"_qs, queue), UserSave::Saved);
    EXPECT_TRUE(verifyPassword(storedPassword(u"kasir1"_qs), u"baru"_qs));
    EXPECT_FALSE(verifyPassword(storedPassword(u"kasir1"_qs), u"lama"_qs));
    EXPECT_EQ(documentsOf(u"tjual_m"_qs, u"kasir1"_qs), 1);
    const QStringList copies = queued();
    // Keeping the id still queues the tuser update plus one rename statement for each central
    // table, here from B01-kasir1 to B01-kasir1.
    ASSERT_EQ(copies.size(), 1 + userCentralTables().size());
    EXPECT_EQ(copies.mid(1), centralRenameStatements(u"kasir1"_qs, u"kasir1"_qs, u"B01"_qs));
}

TEST_P(Users, AnEditIsRefusedWhenItWouldLoseAUserOrTheLastFullAccess)
{
    insertUser(u"kasir1"_qs, u"3"_qs);
    insertUser(u"kasir2"_qs, u"3"_qs);
    const auto edit = [this](const QString &oldId, const QString &newId, const QString &level) {
        return updateUser(db(), oldId, {newId, u"Nama"_qs, u"pw"_qs, level}, u"B01"_qs, queue);
    };
    EXPECT_EQ(edit(u"kasir1"_qs, u"kasir2"_qs, u"3"_qs), UserSave::IdTaken);
    EXPECT_EQ(edit(u"kasir1"_qs, u"admin"_qs, u"3"_qs), UserSave::IdTaken);
    // An old id that does not exist gives Missing rather than a rename.
    EXPECT_EQ(edit(u"kasir7"_qs, u"kasir8"_qs, u"3"_qs), UserSave::Missing);
    // admin is the only level-1 user here, so demoting admin would leave nobody with full access.
    EXPECT_EQ(edit(u"admin"_qs, u"admin"_qs, u"2"_qs), UserSave::LastFullAccess);
    EXPECT_EQ(edit(u"kasir1"_qs, u"kasir1"_qs, u"9"_qs), UserSave::UnknownLevel);
    EXPECT_EQ(edit(u"kasir1"_qs, u"kasir1"_qs, u""_qs), UserSave::Incomplete);
    EXPECT_EQ(userIds(), (QStringList{u"admin"_qs, u"kasir1"_qs, u"kasir2"_qs}));
    EXPECT_TRUE(queued().isEmpty());

    // With a second full-access user the first may step down.
    EXPECT_EQ(edit(u"kasir1"_qs, u"kasir1"_qs, u"1"_qs), UserSave::Saved);
    EXPECT_EQ(edit(u"admin"_qs, u"admin"_qs, u"2"_qs), UserSave::Saved);
}

TEST_P(Users, DeletingSparesAdminTheUserAtWorkAndTheLastFullAccess)
{
    // The leading blank makes " admin" a separate id, which is still refused as Admin.
    insertUser(u" admin"_qs, u"2"_qs);
    insertUser(u"boss"_qs, u"1"_qs);
    insertUser(u"kasir1"_qs, u"3"_qs);
    // With admin at level 2, boss is the only level-1 user.
    db().execute(u"update tuser set userlevel='2' where userid='admin'"_qs);
    struct Case {
        const char *name;
        QString userId;
        UserDelete outcome;
    } cases[] = {
        {"admin", u"admin"_qs, UserDelete::Admin},
        {"admin with a blank", u" admin"_qs, UserDelete::Admin},
        {"logged in", u"kasir1"_qs, UserDelete::LoggedIn},
        {"the last level 1", u"boss"_qs, UserDelete::LastFullAccess},
    };
    for (const Case &c : cases) {
        // The check and the delete must agree, and a refused delete writes and queues nothing.
        EXPECT_EQ(checkUserDelete(db(), c.userId, u"kasir1"_qs), c.outcome) << c.name;
        EXPECT_EQ(deleteUser(db(), c.userId, u"kasir1"_qs, u"B01"_qs, queue), c.outcome) << c.name;
    }
    // admin, " admin", boss and kasir1 are all still there.
    EXPECT_EQ(userIds().size(), 4);
    EXPECT_TRUE(queued().isEmpty());

    // A second level-1 user frees boss; kasir1 can go once boss2 is the logged-in user.
    insertUser(u"boss2"_qs, u"1"_qs);
    EXPECT_EQ(deleteUser(db(), u"boss"_qs, u"kasir1"_qs, u"B01"_qs, queue), UserDelete::Allowed);
    EXPECT_EQ(deleteUser(db(), u"kasir1"_qs, u"boss2"_qs, u"B01"_qs, queue), UserDelete::Allowed);
    EXPECT_EQ(userIds(), (QStringList{u" admin"_qs, u"admin"_qs, u"boss2"_qs}));
    EXPECT_EQ(queued(), (QStringList{u"delete from tuser where userid='B01-boss'"_qs,
                                     u"delete from tuser where userid='B01-kasir1'"_qs}));
}

TEST_P(Users, AUserWhoseIdOnlyLooksLikeAdminCanBeDeleted)
{
    if (protocol() == Protocol::MySql)
        GTEST_SKIP() << "MySQL keeps Admin and admin as one key";
    insertUser(u"Admin"_qs, u"3"_qs);
    // An empty logged-in id means no one at the station blocks the delete.
    EXPECT_EQ(deleteUser(db(), u"Admin"_qs, {}, u"B01"_qs, queue), UserDelete::Allowed);
    EXPECT_EQ(userIds(), QStringList{u"admin"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(Users);

// The window itself, on the station's connection.
class UsersWindow : public Users {};

TEST_P(UsersWindow, AddsEditsAndDeletesThroughItsControls)
{
    TFDataUser window;
    QStringList levels;
    for (int i = 0; i < window.elevel->count(); ++i)
        levels << window.elevel->itemText(i);
    // The combo offers exactly the fixed levels and cannot be edited, so no other text can be
    // typed in as a level.
    EXPECT_EQ(levels, userLevels());
    EXPECT_FALSE(window.elevel->isEditable());
    EXPECT_EQ(window.ePass->echoMode(), QLineEdit::Password);

    window.eID->setText(u"kasir1"_qs);
    window.eNama->setText(u"Kasir Satu"_qs);
    // Return on the level combo saves; without a password the form is incomplete.
    QTest::keyClick(window.elevel, Qt::Key_Return);
    EXPECT_EQ(dialogs.last(), u"info: Data Anda Belum Lengkap!"_qs);

    window.ePass->setText(u"pw1"_qs);
    window.elevel->setCurrentText(u"3"_qs);
    // The scripted yes answers the save confirmation that the next keypress shows.
    dialogs.answerYes();
    QTest::keyClick(window.elevel, Qt::Key_Return);
    EXPECT_EQ(dialogs.last(), u"confirm: Yakin Simpan Data User : Kasir Satu?"_qs);
    EXPECT_EQ(userIds(), (QStringList{u"admin"_qs, u"kasir1"_qs}));
    // A successful save clears the form, and the level combo is left with no selection.
    EXPECT_TRUE(window.eID->text().isEmpty());
    EXPECT_EQ(window.elevel->currentIndex(), -1);
    // The grid shows admin in row 0 and kasir1 in row 1.
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);

    // The user at the station renames himself: documents from now on carry the new id. A
    // password change has cleared LoggedIn; he is still the one working here.
    state.LoggedIn = false;
    state.UserId = u"kasir1"_qs;
    window.DBGrid1->setCurrentCell(1, 0);
    // BitBtn3 loads the selected row into the form for editing; the password stays empty, Simpan
    // becomes Update and Hapus becomes Batal.
    window.BitBtn3->click();
    EXPECT_EQ(window.eID->text(), u"kasir1"_qs);
    EXPECT_EQ(window.elevel->currentText(), u"3"_qs);
    EXPECT_TRUE(window.ePass->text().isEmpty());
    EXPECT_EQ(window.btnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(window.btnHapus->text(), u"Batal"_qs);
    window.btnSimpan->click();
    EXPECT_EQ(dialogs.last(), u"info: Data Anda Belum Lengkap!"_qs) << "an edit needs a password";
    window.eID->setText(u"kasir2"_qs);
    window.ePass->setText(u"pw2"_qs);
    dialogs.answerYes();
    window.btnSimpan->click();
    EXPECT_EQ(dialogs.last(), u"confirm: Yakin Update Data User : Kasir Satu?"_qs);
    EXPECT_EQ(userIds(), (QStringList{u"admin"_qs, u"kasir2"_qs}));
    // Renaming the station's own user carries the new id into state.
    EXPECT_EQ(state.UserId, u"kasir2"_qs);
    EXPECT_EQ(window.btnSimpan->text(), u"Simpan"_qs);

    // Cancelling an edit keeps the level list.
    window.BitBtn3->click();
    // In edit mode Hapus cancels the edit instead of deleting, and its label goes back to Hapus.
    window.btnHapus->click();
    EXPECT_EQ(window.btnHapus->text(), u"Hapus"_qs);
    EXPECT_EQ(window.elevel->count(), 5);
    EXPECT_TRUE(window.eID->text().isEmpty());

    window.DBGrid1->setCurrentCell(1, 0);
    // Row 1 is now kasir2, who is still the station's user, so the delete is refused before any
    // confirmation.
    window.btnHapus->click();
    EXPECT_EQ(dialogs.last(), u"info: Maaf, User ID yang sedang login tidak bisa dihapus!"_qs);
    state.UserId = u"admin"_qs;
    // Declining the confirmation leaves both users in place.
    dialogs.answerNo();
    window.btnHapus->click();
    EXPECT_EQ(dialogs.last(), u"confirm: Yakin Hapus Data User : Kasir Satu?"_qs);
    EXPECT_EQ(userIds().size(), 2);
    dialogs.answerYes();
    window.btnHapus->click();
    EXPECT_EQ(userIds(), QStringList{u"admin"_qs});
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);

    // Row 0 is admin, which the window never deletes.
    window.DBGrid1->setCurrentCell(0, 0);
    window.btnHapus->click();
    EXPECT_EQ(dialogs.last(), u"info: Maaf, Anda tidak bisa menghapus User ID \"admin\""_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(UsersWindow);

} // namespace
