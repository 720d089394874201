/*
 * Builds member note lines, keeps the shop's note items as comma text in topsi under key cc, and
 * saves a member's notes into tmember.kodepos with a queued central update.
 */
#include "MemberNotes.h"

#include "CommaText.h"
#include "Database.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "ShopOptions.h"
#include "Transaction.h"

namespace {

const QString ItemsKey = QStringLiteral("cc");

} // namespace

QString memberNoteLine(const QDate &date, const QString &item, const QString &text,
                       const QString &staff)
{
    // The date as dd-MM-yy, then item, text and staff joined by //, with ": " between item and
    // text.
    return date.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral("//") + item
           + QStringLiteral(": ") + text + QStringLiteral("//") + staff;
}

QStringList loadNoteItems(Database &db)
{
    return fromCommaText(db.scalar(QStringLiteral("select isi from topsi where ket=:k"),
                                   {{QStringLiteral(":k"), ItemsKey}})
                             .toString());
}

void storeNoteItems(Database &db, const QStringList &items)
{
    // Uses its own transaction and queues no central copy, so the items stay on this database.
    Transaction tx(db);
    storeShopOption(db, ItemsKey, toCommaText(items));
    tx.commit();
}

void saveMemberNotes(Database &db, const CentralCopy &copy, const QString &branch,
                     const QString &memberId, const QStringList &notes)
{
    const QString text = toCommaText(notes);
    // As a save, the counter row first: a till's sale locks the member's row too.
    runSave(db, [&] {
        db.execute(QStringLiteral("update tmember set kodepos=:k where idmember=:id"),
                   {{QStringLiteral(":k"), text}, {QStringLiteral(":id"), memberId}});
        // The central key comes from centralKey(branch, memberId), and the notes are quoted into
        // the statement text.
        copy(QStringLiteral("update tmember set kodepos=") + quoted(text)
             + QStringLiteral(" where idmember=") + quoted(centralKey(branch, memberId)));
    });
}
