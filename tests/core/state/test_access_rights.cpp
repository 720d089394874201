/*
 * Tests the access-right table and how rights turn into enabled ribbon buttons and edit flags.
 * rightsOfLevel reads one level's column of takses; a row named by a known right and holding
 * exactly "yes" grants that right's buttons and flags, and level 1 gets everything whatever the
 * table holds. setLevelRight and ensureAccessRights write the table. buttonAllowed combines rights
 * with the session state for each ribbon button, and saveRefusal decides at save time from
 * MainState and the right recorded for a window or its parent.
 */
#include "AccessRightNames.h"
#include "AccessRights.h"
#include "DbError.h"
#include "MainState.h"
#include "RibbonButtons.h"
#include "SchemaDatabase.h"
#include "SaveCheck.h"
#include "StartupDb.h"

#include <QSqlQuery>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// No level other than 1 gets these buttons, even when every right is granted.
const QStringList levelOneOnly{u"BtnDataUser"_qs, u"BtnHakAkses"_qs, u"BtnDataPenggajian"_qs};

// Duplicates collapse into one, which is why the size of the controlled button list is also
// compared with its set size.
QSet<QString> setOf(const QStringList &list)
{
    return {list.begin(), list.end()};
}

// All 22 flags in a fixed order, so that two RightFlags can be compared as arrays. A flag left out
// of this list goes unchecked by every test.
std::array<bool, 22> flagsOf(const RightFlags &f)
{
    return {f.CanEditPurchase,    f.CanEditSale,           f.CanEditPurchaseReturn,
            f.CanEditSalesReturn, f.CanEditStockCount,     f.CanEditPO,
            f.CanEditDisposal,    f.CanEditItemStock,      f.CanSeeCost,
            f.CanEditTransfer,    f.CanEditPayroll,        f.CanEditCashBook,
            f.CanEditOpeningCash, f.CanRecalculateBalance, f.CanTakeSalePayment,
            f.CanResetPoints,     f.CanExchangePoints,     f.CanEditPointValue,
            f.CanDeleteExchange,  f.CanSetGift,            f.CanChangeDeposit,
            f.CanDesignTemplates};
}

TEST(AccessRightTable, KnowsEveryRightOfANewDatabaseAndTheLockedButtons)
{
    EXPECT_EQ(setOf(knownRightNames()), setOf(accessRightNames()));
    // There are 55 known rights, and the 48 controlled buttons must all be distinct. The buttons
    // listed after these are left to the session and are checked in ButtonAccessRule.
    EXPECT_EQ(knownRightNames().size(), 55);
    const QStringList controlled = rightsControlledButtons();
    EXPECT_EQ(controlled.size(), 48);
    EXPECT_EQ(setOf(controlled).size(), 48);
    for (const QString &name : levelOneOnly)
        EXPECT_TRUE(controlled.contains(name)) << name.toStdString();
    for (const char *free :
         {"BtnLogin", "BtnLogout", "BtnConn", "BtnBackup", "BtnRestore", "BtnGantiPass", "BtnAbout",
          "BtnOpsi1", "BtnOpsi2", "BtnOpsi3", "BitBtn1"})
        EXPECT_FALSE(controlled.contains(QString::fromLatin1(free))) << free;
}

class AccessRightsOfLevel : public SchemaDatabase {
protected:
    // The column name is joined into the SQL, so only the names the tests pass go there; the
    // right's name and its value are bound.
    void grant(const QString &right, const QString &column, const QString &value)
    {
        db().execute(u"insert into takses(aplikasi,"_qs + column + u") values(:a,:v)"_qs,
                     {{u":a"_qs, right}, {u":v"_qs, value}});
    }
};

TEST_P(AccessRightsOfLevel, LevelOneHoldsEverythingEvenWithAnEmptyTable)
{
    // With takses emptied, level 1's rights cannot come from any row.
    db().execute(u"delete from takses"_qs);
    const std::optional<AccessRights> rights = rightsOfLevel(db(), u"1"_qs);
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->grantedButtons, setOf(rightsControlledButtons()));
    for (bool flag : flagsOf(rights->flags))
        EXPECT_TRUE(flag);
}

TEST_P(AccessRightsOfLevel, ANewDatabaseGrantsNothingToLevelsTwoToFive)
{
    for (const QString &level : {u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}) {
        const std::optional<AccessRights> rights = rightsOfLevel(db(), level);
        ASSERT_TRUE(rights) << level.toStdString();
        EXPECT_TRUE(rights->grantedButtons.isEmpty());
        for (bool flag : flagsOf(rights->flags))
            EXPECT_FALSE(flag);
    }
}

// Only the two "yes" rows of level 3 for Pembelian and Hitung Ulang Saldo, plus Edit Penjualan and
// Omset, grant anything. Other levels' columns, names that differ in case or blanks, "Yes", "no"
// and unknown names grant nothing, and one right such as Pembelian can grant several buttons.
TEST_P(AccessRightsOfLevel, ExactYesOfExactNamesInTheLevelsColumn)
{
    db().execute(u"delete from takses"_qs);
    grant(u"Pembelian"_qs, u"level3"_qs, u"yes"_qs);
    grant(u"Edit Penjualan"_qs, u"level3"_qs, u"yes"_qs);
    grant(u"Return Jual"_qs, u"level4"_qs, u"yes"_qs);  // another level's column
    grant(u"data barang"_qs, u"level3"_qs, u"yes"_qs);  // letter case differs
    grant(u"Data Member "_qs, u"level3"_qs, u"yes"_qs); // a blank too many
    grant(u"Ongkir"_qs, u"level3"_qs, u"Yes"_qs);       // only "yes" grants
    grant(u"Tampil HPP"_qs, u"level3"_qs, u"no"_qs);
    grant(u"Hitung Ulang Saldo"_qs, u"level3"_qs, u"yes"_qs);
    grant(u"Omset"_qs, u"level3"_qs, u"no"_qs); // twice: a yes in either grants
    grant(u"Omset"_qs, u"level3"_qs, u"yes"_qs);
    grant(u"Tidak Ada"_qs, u"level3"_qs, u"yes"_qs);

    const std::optional<AccessRights> rights = rightsOfLevel(db(), u"3"_qs);
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->grantedButtons, (QSet<QString>{u"BtnPembelian"_qs, u"BtnDataBeli"_qs,
                                                     u"BtnDataPelBeli"_qs, u"BtnOmsetSales"_qs}));
    RightFlags expected;
    expected.CanEditSale = true;
    expected.CanRecalculateBalance = true;
    EXPECT_EQ(flagsOf(rights->flags), flagsOf(expected));
}

TEST_P(AccessRightsOfLevel, EveryRightStillLeavesTheLevelOneButtons)
{
    // Every right says yes for level 2, and that level still misses only the level-one buttons
    // while getting all flags.
    db().execute(u"update takses set level2='yes'"_qs);
    const std::optional<AccessRights> rights = rightsOfLevel(db(), u"2"_qs);
    ASSERT_TRUE(rights);
    QSet<QString> expected = setOf(rightsControlledButtons());
    for (const QString &name : levelOneOnly)
        expected.remove(name);
    EXPECT_EQ(rights->grantedButtons, expected);
    for (bool flag : flagsOf(rights->flags))
        EXPECT_TRUE(flag);
}

TEST_P(AccessRightsOfLevel, AnUnknownLevelNamesNoColumn)
{
    db().execute(u"update takses set level2='yes'"_qs);
    // The level must be exactly one of "1" to "5". Blanks, "0", "6", a column name or SQL text
    // each give no rights, and the tuser count staying at 1 shows the last string never ran as
    // SQL.
    for (const QString &level : {u""_qs, u"0"_qs, u"6"_qs, u"1 "_qs, u" 2"_qs, u"level2"_qs,
                                 u"2 from takses; delete from tuser; --"_qs}) {
        EXPECT_FALSE(rightsOfLevel(db(), level)) << level.toStdString();
    }
    EXPECT_EQ(db().scalar(u"select count(*) from tuser"_qs).toInt(), 1);
}

TEST_P(AccessRightsOfLevel, TheEditorWritesTheOneCellOfTheRight)
{
    // The name with a quote checks that setLevelRight binds the right's name, and the cells read
    // back show that only the single cell asked for changed.
    grant(u"Data'Barang"_qs, u"level2"_qs, u"no"_qs);
    setLevelRight(db(), u"Pembelian"_qs, 4, true);
    setLevelRight(db(), u"Data'Barang"_qs, 2, true);
    const auto cell = [&](const QString &right, const char *column) {
        return db()
            .scalar(u"select "_qs + QString::fromLatin1(column)
                        + u" from takses where aplikasi=:a"_qs,
                    {{u":a"_qs, right}})
            .toString();
    };
    EXPECT_EQ(cell(u"Pembelian"_qs, "level4"), u"yes"_qs);
    EXPECT_EQ(cell(u"Pembelian"_qs, "level3"), u"no"_qs);
    EXPECT_EQ(cell(u"Pembelian"_qs, "level5"), u"no"_qs);
    EXPECT_EQ(cell(u"Penjualan"_qs, "level4"), u"no"_qs);
    EXPECT_EQ(cell(u"Data'Barang"_qs, "level2"), u"yes"_qs);

    setLevelRight(db(), u"Pembelian"_qs, 4, false);
    EXPECT_EQ(cell(u"Pembelian"_qs, "level4"), u"no"_qs);
    // Levels 1 and 6 throw DbError instead of writing anywhere.
    EXPECT_THROW(setLevelRight(db(), u"Pembelian"_qs, 1, true), DbError);
    EXPECT_THROW(setLevelRight(db(), u"Pembelian"_qs, 6, true), DbError);

    setLevelRight(db(), u"Opname"_qs, 5, true);
    bool seen = false;
    for (const RightRow &row : loadRightRows(db())) {
        if (row.name == u"Opname") {
            seen = true;
            // The four values are levels 2 to 5, so the grant at level 5 is the last.
            EXPECT_EQ(row.granted, (std::array<bool, 4>{false, false, false, true}));
        }
    }
    EXPECT_TRUE(seen);
}

// A database of the version before lacks the payroll and cash-book rights: start-up adds
// them for no level; level 1 holds them anyway, and reading the expenses report does not
// grant writing to the books.
// An upgraded shop keeps what its levels could do: a right carved from a button goes to the
// levels that held the button; one carved from level 1 alone goes to none.
TEST_P(AccessRightsOfLevel, StartUpGrantsNewRightsToTheLevelsThatHeldTheirSource)
{
    db().execute(u"delete from takses where aplikasi in ('Edit Penggajian','Edit Pengeluaran')"_qs);
    // Level 2 holds the report and payroll buttons before start-up, and afterwards it may edit the
    // cash book but not the payroll, as checked below.
    db().execute(u"update takses set level2='yes' where aplikasi in ('Lap Pengeluaran','Penggajian')"_qs);
    // Running twice, together with the row count below, shows a second start-up adds no duplicate
    // rows.
    for (int start = 0; start < 2; ++start)
        ensureAccessRights(db());

    EXPECT_EQ(db().scalar(u"select count(*) from takses"_qs).toInt(), accessRightNames().size());
    const std::optional<AccessRights> cashier = rightsOfLevel(db(), u"2"_qs);
    ASSERT_TRUE(cashier);
    EXPECT_TRUE(cashier->flags.CanEditCashBook) << "the cash books stay with their cashiers";
    EXPECT_FALSE(cashier->flags.CanEditPayroll) << "the payroll browser was level 1's";
    EXPECT_TRUE(cashier->grantedButtons.contains(u"BtnLapPengeluaran"_qs));
    for (const QString &level : {u"3"_qs, u"4"_qs, u"5"_qs}) {
        const std::optional<AccessRights> rights = rightsOfLevel(db(), level);
        ASSERT_TRUE(rights);
        EXPECT_FALSE(rights->flags.CanEditPayroll) << level.toStdString();
        EXPECT_FALSE(rights->flags.CanEditCashBook) << level.toStdString();
    }
    EXPECT_TRUE(rightsOfLevel(db(), u"1"_qs)->flags.CanEditPayroll);
    EXPECT_TRUE(rightsOfLevel(db(), u"1"_qs)->flags.CanEditCashBook);

    // After start-up the new right is an ordinary row: granting it to level 3 turns on only
    // CanEditCashBook.
    setLevelRight(db(), u"Edit Pengeluaran"_qs, 3, true);
    EXPECT_TRUE(rightsOfLevel(db(), u"3"_qs)->flags.CanEditCashBook);
    EXPECT_FALSE(rightsOfLevel(db(), u"3"_qs)->flags.CanEditPayroll);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(AccessRightsOfLevel);

// Buttons that rights leave alone follow the state of the station.
TEST(ButtonAccessRule, SetupToolsLoginOnlyButtonsAndOpenOnes)
{
    // With no rights granted, only the session decides, except for BtndataBarang, which rights
    // alone control.
    const AccessRights none;
    const SessionState noDatabase{false, false, {}, true};
    const SessionState loggedOut{true, false, {}, true};
    const SessionState cashier{true, true, u"3"_qs, true};
    const SessionState owner{true, true, u"1"_qs, true};
    const SessionState ownerOnSqlite{true, true, u"1"_qs, false};
    const SessionState noDatabaseOnSqlite{false, false, {}, false};
    // A new station without a protocol: restore cannot work before Connection is set.
    const SessionState noProtocolYet{false, false, {}, false};
    struct Case {
        const char *button;
        std::array<bool, 7> allowed; // in the order of the sessions above
    } cases[] = {
        {"BtnConn", {true, false, false, true, true, true, true}},
        // A dump holds every member and password hash: level 1 only, never without a login.
        {"BtnBackup", {false, false, false, true, false, false, false}},
        // Without a login only before a database is ready; pressed, it counts the tables.
        {"BtnRestore", {true, false, false, true, false, false, false}},
        {"BtnOpsi3", {false, false, true, true, true, false, false}},
        {"BitBtn1", {false, false, true, true, true, false, false}},
        {"BtnAbout", {true, true, true, true, true, true, true}},
        {"BtnOpsi2", {true, true, true, true, true, true, true}},
        {"BtnGantiPass", {true, true, true, true, true, true, true}},
        // Rights decide, whatever the session.
        {"BtndataBarang", {false, false, false, false, false, false, false}},
    };
    const SessionState sessions[] = {noDatabase,    loggedOut,          cashier,      owner,
                                     ownerOnSqlite, noDatabaseOnSqlite, noProtocolYet};
    for (const Case &c : cases) {
        // findRibbonButton gives null for a name it does not know, and the ASSERT ends the case
        // before the pointer is dereferenced.
        const RibbonButton *button = findRibbonButton(QString::fromLatin1(c.button));
        ASSERT_TRUE(button) << c.button;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(buttonAllowed(*button, none, sessions[i]), c.allowed[i])
                << c.button << " in session " << i;
    }
    AccessRights items;
    items.grantedButtons.insert(u"BtndataBarang"_qs);
    // Once granted, BtndataBarang is allowed for the cashier, which shows the rights rather than
    // the session decide that button.
    EXPECT_TRUE(buttonAllowed(*findRibbonButton(u"BtndataBarang"_qs), items, cashier));
}

// A save takes the user at the station and the right its window was opened with, as they
// stand the moment it saves.
TEST(SaveRefusal, NobodyLoggedInOrTheOpeningRightGone)
{
    MainState state;
    QWidget sales;
    // The sales window is recorded with a button name and the edit window with a right name; each
    // save refusal names the right it lacks.
    recordSaveRight(sales, {u"Btnpenjualan"_qs, {}});
    QWidget edit;
    recordSaveRight(edit, {{}, u"Edit Penjualan"_qs});
    // The payment dialog records nothing itself; it is refused or allowed as its parent window is.
    QWidget payment(&sales, Qt::Dialog); // opened from the sales window: its right holds
    QWidget loose;                       // opened by nobody that named a right

    const QString nobody = u"Tidak ada user yang login, data tidak disimpan. Silakan Login "
                           "terlebih dahulu!"_qs;
    // With no UserId every window is refused with the same message, even the one that recorded no
    // right.
    for (const QWidget *w : {&sales, &edit, &payment, &loose})
        EXPECT_EQ(saveRefusal(state, w), nobody);

    state.UserId = u"kasir1"_qs;
    const QString noSale =
        u"Maaf, Anda tidak mempunyai hak akses \"Penjualan\"! Data tidak disimpan."_qs;
    const QString noEdit =
        u"Maaf, Anda tidak mempunyai hak akses \"Edit Penjualan\"! Data tidak disimpan."_qs;
    EXPECT_EQ(saveRefusal(state, &sales), noSale);
    EXPECT_EQ(saveRefusal(state, &payment), noSale);
    EXPECT_EQ(saveRefusal(state, &edit), noEdit);
    // A window with no recorded right may be saved by anyone who is logged in.
    EXPECT_EQ(saveRefusal(state, &loose), std::nullopt);

    // The enabled button satisfies the sales window and its dialog, but only the CanEditSale flag
    // satisfies the edit window.
    state.EnabledRibbonButtons = {u"Btnpenjualan"_qs};
    EXPECT_EQ(saveRefusal(state, &sales), std::nullopt);
    EXPECT_EQ(saveRefusal(state, &payment), std::nullopt);
    EXPECT_EQ(saveRefusal(state, &edit), noEdit);
    state.CanEditSale = true;
    EXPECT_EQ(saveRefusal(state, &edit), std::nullopt);

    // Another user logs in at a lower level: the windows left open lose what he lacks.
    state.UserId = u"kasir2"_qs;
    // saveRefusal reads the state at the moment of saving, so clearing the buttons and the flag
    // refuses those windows again.
    state.EnabledRibbonButtons.clear();
    state.CanEditSale = false;
    EXPECT_EQ(saveRefusal(state, &sales), noSale);
    EXPECT_EQ(saveRefusal(state, &edit), noEdit);
}

} // namespace
