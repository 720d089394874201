#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Database;
enum class ButtonAccess;
struct RibbonButton;

// The edit rights that other windows read before they allow a change; all false
// while nobody is logged in. The main state inherits them as its own fields.
struct RightFlags {
    bool CanEditPurchase = false;
    bool CanEditSale = false;
    bool CanEditPurchaseReturn = false;
    bool CanEditSalesReturn = false;
    bool CanEditStockCount = false;
    bool CanEditPO = false;
    bool CanEditDisposal = false;
    bool CanEditItemStock = false;
    bool CanSeeCost = false;
    bool CanEditTransfer = false;
    bool CanEditPayroll = false;  // re-save and delete saved payroll runs
    bool CanEditCashBook = false; // add, change and delete expenses and income
    bool CanEditOpeningCash = false;    // the opening balances of any user and day
    bool CanRecalculateBalance = false; // rewrite the stock-value snapshots
    bool CanTakeSalePayment = false; // instalments and settlements of credit sales
    bool CanResetPoints = false;     // a member's points, or every member's, to 0
    bool CanExchangePoints = false;  // points recorded as exchanged or put into the deposit
    bool CanEditPointValue = false;  // another value of one point for an exchange
    bool CanDeleteExchange = false;  // rows of the exchange history
    bool CanSetGift = false;         // a member's gift flag
    bool CanChangeDeposit = false;   // raise or lower a deposit by hand
    bool CanDesignTemplates = false; // the sale's print templates
};

// What one user level may do: the rights-controlled buttons it may press and its flags.
struct AccessRights {
    QSet<QString> grantedButtons;
    RightFlags flags;
};

// Who is at the station, as far as the ribbon cares.
struct SessionState {
    bool databaseReady = false;
    bool loggedIn = false;
    QString userLevel;
    // The dump and load tools serve "mysql" only: not "sqlite-3", nor a station whose
    // protocol is not set yet (Connection comes first there).
    bool databaseToolsUsable = false;
};

// Every right name the rights table knows: those that open buttons and those that set flags.
QStringList knownRightNames();
// The buttons that rights decide about (every ButtonAccess::Right and LevelOne button).
QStringList rightsControlledButtons();

// The rights of a level: "1" holds every right; "2" to "5" what their column of
// takses says "yes" to (names and "yes" compared exactly). Any other level has no
// column and gives nothing.
std::optional<AccessRights> rightsOfLevel(Database &db, const QString &level);

// Whether the user whose flags and enabled ribbon buttons these are holds the right: its flag
// is set, or a button it opens is enabled.
bool holdsRight(const RightFlags &flags, const QSet<QString> &enabledButtons, const QString &right);

// Whether the button runs the dump and load tools, which serve "mysql" only.
bool usesDatabaseTools(ButtonAccess access);

// Whether the user at the station may take a backup (a dump, or the SQLite file's copy) when
// he asks for one: it holds the whole shop, every user's password hash included, so level "1"
// only. The ribbon's "Backup" and every backup command follow it.
bool mayBackUpDatabase(const SessionState &session);

// Whether the button may be pressed now; buttons outside the rights follow their own rule.
bool buttonAllowed(const RibbonButton &button, const AccessRights &rights,
                   const SessionState &session);

// The takses column of a level that the table stores ("2" to "5"); none for any other text.
std::optional<QString> levelColumn(const QString &level);

// One takses row as the rights editor shows it: the right and levels 2 to 5.
struct RightRow {
    QString name;
    std::array<bool, 4> granted{};
};
QList<RightRow> loadRightRows(Database &db);
// Writes "yes" or "no" for the level (2 to 5) into every row of that right. The change
// takes effect at the user's next login and is not copied to the central database.
void setLevelRight(Database &db, const QString &right, int level, bool granted);
