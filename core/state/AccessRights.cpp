/*
 * Works out which ribbon buttons and which RightFlags a user level grants, from the yes/no columns
 * of table takses. A right name stored in takses is matched against two sources: the ribbon
 * buttons whose access is Right, and the flagRights table, which points names at RightFlags
 * members. Level 1 gets every rights-controlled button and flag without a query, and levels 2 to 5
 * read their own column. buttonAllowed then weighs those rights together with the session state.
 */
#include "AccessRights.h"

#include "Database.h"
#include "DbError.h"
#include "RibbonButtons.h"

#include <QSqlQuery>

namespace {

struct FlagRight {
    const char *name;
    bool RightFlags::*flag;
};

// Each entry ties a right name as stored in takses to the RightFlags member it switches on; grant,
// holdsRight, knownRightNames and everything all go through this table, so one entry makes a name
// grantable, checkable and listed.
constexpr FlagRight flagRights[] = {
    {"Edit Pembelian", &RightFlags::CanEditPurchase},
    {"Edit Penjualan", &RightFlags::CanEditSale},
    {"Edit Return Beli", &RightFlags::CanEditPurchaseReturn},
    {"Edit Return Jual", &RightFlags::CanEditSalesReturn},
    {"Edit Opname", &RightFlags::CanEditStockCount},
    {"Edit PO", &RightFlags::CanEditPO},
    {"Edit Pembuangan", &RightFlags::CanEditDisposal},
    {"Edit Stok Data Barang", &RightFlags::CanEditItemStock},
    {"Tampil HPP", &RightFlags::CanSeeCost},
    {"Edit Pindah", &RightFlags::CanEditTransfer},
    {"Edit Penggajian", &RightFlags::CanEditPayroll},
    {"Edit Pengeluaran", &RightFlags::CanEditCashBook},
    {"Edit Saldo Awal", &RightFlags::CanEditOpeningCash},
    {"Hitung Ulang Saldo", &RightFlags::CanRecalculateBalance},
    {"Bayar Piutang", &RightFlags::CanTakeSalePayment},
    {"Reset Poin", &RightFlags::CanResetPoints},
    {"Tukar Poin", &RightFlags::CanExchangePoints},
    {"Edit Nilai Poin", &RightFlags::CanEditPointValue},
    {"Hapus Tukar Poin", &RightFlags::CanDeleteExchange},
    {"Hadiah Member", &RightFlags::CanSetGift},
    {"Ubah Saldo", &RightFlags::CanChangeDeposit},
    {"Desain Faktur", &RightFlags::CanDesignTemplates},
};

const QString yes = QStringLiteral("yes");

void grant(AccessRights &rights, const QString &right)
{
    // One right can enable several buttons and a flag at once, since every match is taken rather
    // than the first.
    for (const RibbonButton &b : ribbonButtons()) {
        if (b.access == ButtonAccess::Right && b.right == right)
            rights.grantedButtons.insert(b.name);
    }
    for (const FlagRight &f : flagRights) {
        if (right == QLatin1StringView(f.name))
            rights.flags.*f.flag = true;
    }
}

AccessRights everything()
{
    AccessRights rights;
    // Includes LevelOne buttons, which grant never adds, so only level 1 reaches them.
    for (const QString &name : rightsControlledButtons())
        rights.grantedButtons.insert(name);
    for (const FlagRight &f : flagRights)
        rights.flags.*f.flag = true;
    return rights;
}

bool isLevelOne(const SessionState &session)
{
    return session.loggedIn && session.userLevel == u"1";
}

} // namespace

QStringList knownRightNames()
{
    QStringList names;
    for (const RibbonButton &b : ribbonButtons()) {
        if (b.access == ButtonAccess::Right && !names.contains(b.right))
            names.append(b.right);
    }
    // Button rights are listed once each, but flag names are appended without that check.
    for (const FlagRight &f : flagRights)
        names.append(QString::fromLatin1(f.name));
    return names;
}

QStringList rightsControlledButtons()
{
    QStringList names;
    for (const RibbonButton &b : ribbonButtons()) {
        if (b.access == ButtonAccess::Right || b.access == ButtonAccess::LevelOne)
            names.append(b.name);
    }
    return names;
}

bool holdsRight(const RightFlags &flags, const QSet<QString> &enabledButtons, const QString &right)
{
    // A name found in flagRights is answered by its flag alone, even if a button also carries that
    // right.
    for (const FlagRight &f : flagRights) {
        if (right == QLatin1StringView(f.name))
            return flags.*f.flag;
    }
    for (const RibbonButton &b : ribbonButtons()) {
        if (b.access == ButtonAccess::Right && b.right == right && enabledButtons.contains(b.name))
            return true;
    }
    return false;
}

std::optional<QString> levelColumn(const QString &level)
{
    // The level names a column, so it must be one of the stored levels exactly.
    for (const char *stored : {"2", "3", "4", "5"}) {
        // So 3 becomes level3, while 1, 6 or a padded " 3" give nothing.
        if (level == QLatin1StringView(stored))
            return QStringLiteral("level") + level;
    }
    return std::nullopt;
}

std::optional<AccessRights> rightsOfLevel(Database &db, const QString &level)
{
    if (level == u"1")
        return everything();
    const std::optional<QString> column = levelColumn(level);
    if (!column)
        return std::nullopt;
    AccessRights rights;
    QSqlQuery q =
        db.exec(QStringLiteral("select aplikasi,") + *column + QStringLiteral(" from takses"));
    while (q.next()) {
        // Only the exact lower-case text yes grants; any other value, Yes included, leaves the
        // right off.
        if (q.value(1).toString() == yes)
            grant(rights, q.value(0).toString());
    }
    return rights;
}

bool usesDatabaseTools(ButtonAccess access)
{
    return access == ButtonAccess::DatabaseTool || access == ButtonAccess::DatabaseDump;
}

bool mayBackUpDatabase(const SessionState &session)
{
    return isLevelOne(session);
}

bool buttonAllowed(const RibbonButton &button, const AccessRights &rights,
                   const SessionState &session)
{
    switch (button.access) {
    case ButtonAccess::Open:
        return true;
    case ButtonAccess::Right:
    case ButtonAccess::LevelOne:
        return rights.grantedButtons.contains(button.name);
    case ButtonAccess::SetupTool:
        // Setup tools are open to anyone while no database is ready, and afterwards only to level
        // 1.
        return !session.databaseReady || isLevelOne(session);
    case ButtonAccess::DatabaseTool:
        // Without a login the database's tables are counted again when it is pressed.
        return session.databaseToolsUsable
               && (isLevelOne(session) || (!session.loggedIn && !session.databaseReady));
    case ButtonAccess::DatabaseDump:
        return session.databaseToolsUsable && mayBackUpDatabase(session);
    case ButtonAccess::LoggedIn:
        return session.loggedIn;
    }
    // Reached only for an access value that no case names.
    return false;
}

QList<RightRow> loadRightRows(Database &db)
{
    QList<RightRow> rows;
    QSqlQuery q =
        db.exec(QStringLiteral("select aplikasi,level2,level3,level4,level5 from takses"));
    while (q.next()) {
        RightRow row{q.value(0).toString(), {}};
        // granted[0] to granted[3] hold levels 2 to 5, in the order of the select.
        for (int i = 0; i < 4; ++i)
            row.granted[i] = q.value(i + 1).toString() == yes;
        rows.append(row);
    }
    return rows;
}

void setLevelRight(Database &db, const QString &right, int level, bool granted)
{
    const std::optional<QString> column = levelColumn(QString::number(level));
    // Level 1 has no column, since rightsOfLevel grants it everything, so setting it throws like
    // any level outside 2 to 5.
    if (!column)
        throw DbError(QStringLiteral("Level %1 tidak disimpan di hak akses.").arg(level));
    // Updates every row with that right name; a name with no row changes no data.
    db.execute(QStringLiteral("update takses set ") + *column
                   + QStringLiteral("=:v where aplikasi=:a"),
               {{QStringLiteral(":v"), granted ? yes : QStringLiteral("no")},
                {QStringLiteral(":a"), right}});
}
