/*
 * Writes member changes to the local tmember table and queues matching SQL text for the central
 * copy, with both steps run through runSave. Local statements bind their values as parameters. The
 * central statements are built from SQL literals, with idmember and kodesales passed through
 * centralKey with the branch code, plus a kodecabang column. An update writes only the columns
 * whose values changed. When the ID changes, it also renames the ID in every referencing table,
 * locally and centrally.
 */
#include "MemberWrites.h"

#include "CentralCopy.h"
#include "CommaText.h"
#include "Database.h"
#include "MainState.h"
#include "Quoted.h"
#include "SaveRun.h"

#include <QMap>

namespace {

// The columns a save writes, in the order of its statements; the central copies leave
// urut to the central table.
const QStringList UpdatedColumns{
    QStringLiteral("namamember"), QStringLiteral("urut"),     QStringLiteral("idmember"),
    QStringLiteral("alamat"),     QStringLiteral("kota"),     QStringLiteral("kodepos"),
    QStringLiteral("tgllahir"),   QStringLiteral("kategori"), QStringLiteral("kodesales"),
    QStringLiteral("telp"),       QStringLiteral("kelpoin"),  QStringLiteral("hadiah"),
    QStringLiteral("nik")};
// The one column written locally but never sent to the central copy.
const QString LocalOnly = QStringLiteral("urut");

// The bound values for the local statements. An invalid (null) birth date binds as a null
// QVariant, so the column is written as NULL.
QVariantMap localValues(const MemberRecord &m, const Dialect &dialect)
{
    return {
        {QStringLiteral("idmember"), m.idmember},
        {QStringLiteral("urut"), m.urut},
        {QStringLiteral("namamember"), m.namamember},
        {QStringLiteral("alamat"), m.alamat},
        {QStringLiteral("kota"), m.kota},
        {QStringLiteral("kodepos"), toCommaText(m.note)},
        {QStringLiteral("telp"), m.telp},
        {QStringLiteral("kategori"), m.kategori},
        {QStringLiteral("kelpoin"), m.kelpoin.toVariant()},
        {QStringLiteral("tgllahir"), m.tgllahir.isValid() ? dialect.date(m.tgllahir) : QVariant()},
        {QStringLiteral("hadiah"), m.hadiah ? 1 : 0},
        {QStringLiteral("nik"), m.nik},
        {QStringLiteral("kodesales"), m.kodesales}};
}

// Each value as the SQL literal of the central copy.
QMap<QString, QString> centralLiterals(const MemberRecord &m)
{
    // The branch code goes into the central idmember and kodesales values and into kodecabang, so
    // the central copy keeps each branch's members apart.
    const QString branch = mainState().BranchCode;
    return {
        {QStringLiteral("idmember"), quoted(centralKey(branch, m.idmember))},
        {QStringLiteral("urut"), QString::number(m.urut)},
        {QStringLiteral("namamember"), quoted(m.namamember)},
        {QStringLiteral("alamat"), quoted(m.alamat)},
        {QStringLiteral("kota"), quoted(m.kota)},
        {QStringLiteral("kodepos"), quoted(toCommaText(m.note))},
        {QStringLiteral("telp"), quoted(m.telp)},
        {QStringLiteral("kategori"), quoted(m.kategori)},
        {QStringLiteral("kelpoin"), quoted(m.kelpoin.toSqlText())},
        {QStringLiteral("tgllahir"), quotedDate(m.tgllahir)},
        {QStringLiteral("hadiah"), quoted(m.hadiah ? QStringLiteral("1") : QStringLiteral("0"))},
        {QStringLiteral("nik"), quoted(m.nik)},
        {QStringLiteral("kodesales"), quoted(centralKey(branch, m.kodesales))},
        {QStringLiteral("kodecabang"), quoted(branch)}};
}

// The bind name for a column; for example, "kota" gives ":kota".
QString placeholder(const QString &column)
{
    return u':' + column;
}

} // namespace

void insertMember(Database &db, const MemberRecord &member)
{
    // The columns of the local insert; poin and email are written as literal 0 ahead of them, so a
    // new member starts with no points and no deposit.
    static const QStringList local{
        QStringLiteral("urut"),     QStringLiteral("idmember"), QStringLiteral("namamember"),
        QStringLiteral("alamat"),   QStringLiteral("kota"),     QStringLiteral("kodepos"),
        QStringLiteral("telp"),     QStringLiteral("kategori"), QStringLiteral("kelpoin"),
        QStringLiteral("tgllahir"), QStringLiteral("hadiah"),   QStringLiteral("nik"),
        QStringLiteral("kodesales")};
    // The central insert has no urut and adds kodecabang; its email starts as the literal '0'.
    static const QStringList central{
        QStringLiteral("idmember"), QStringLiteral("hadiah"),   QStringLiteral("namamember"),
        QStringLiteral("alamat"),   QStringLiteral("kota"),     QStringLiteral("kodepos"),
        QStringLiteral("telp"),     QStringLiteral("kategori"), QStringLiteral("kodecabang"),
        QStringLiteral("kelpoin"),  QStringLiteral("nik"),      QStringLiteral("tgllahir"),
        QStringLiteral("kodesales")};
    const QVariantMap values = localValues(member, db.dialect());
    Binds binds;
    QStringList placeholders;
    for (const QString &column : local) {
        placeholders << placeholder(column);
        binds.append({placeholder(column), values.value(column)});
    }
    const QMap<QString, QString> literals = centralLiterals(member);
    QStringList centralValues;
    for (const QString &column : central)
        centralValues << literals.value(column);

    // The local insert and the queued central insert run inside the same runSave call.
    runSave(db, [&] {
        db.execute(QStringLiteral("insert into tmember(poin,email,") + local.join(u',')
                       + QStringLiteral(") values(0,0,") + placeholders.join(u',') + u')',
                   binds);
        requestQueue()(QStringLiteral("insert into tmember(email,") + central.join(u',')
                       + QStringLiteral(") values('0',") + centralValues.join(u',') + u')');
    });
}

void updateMember(Database &db, const MemberRecord &loaded, const MemberRecord &edited)
{
    // Changes are found by comparing the central literals of the loaded and edited records. For
    // example, when only kota changes from "-" to "Bandung", the local update is "kota=:kota" and
    // the central update sets kota to the quoted new text.
    const QMap<QString, QString> before = centralLiterals(loaded);
    const QMap<QString, QString> after = centralLiterals(edited);
    const QVariantMap values = localValues(edited, db.dialect());
    QStringList localSets;
    QStringList centralSets;
    Binds binds;
    for (const QString &column : UpdatedColumns) {
        if (before.value(column) == after.value(column))
            continue;
        localSets << column + u'=' + placeholder(column);
        binds.append({placeholder(column), values.value(column)});
        // A change to urut alone updates the local row and queues nothing central.
        if (column != LocalOnly)
            centralSets << column + u'=' + after.value(column);
    }
    // With nothing changed, no statement runs and runSave is never called.
    if (localSets.isEmpty())
        return;
    // The row is found by its loaded ID, so the update still matches when idmember itself is among
    // the changed columns.
    binds.append({QStringLiteral(":oldkey"), loaded.idmember});

    runSave(db, [&] {
        db.execute(QStringLiteral("update tmember set ") + localSets.join(u',')
                       + QStringLiteral(" where idmember=:oldkey"),
                   binds);
        if (!centralSets.isEmpty())
            requestQueue()(QStringLiteral("update tmember set ") + centralSets.join(u',')
                           + QStringLiteral(" where idmember=")
                           + before.value(QStringLiteral("idmember")));
        // References are renamed only after the member row carries its new ID, both locally and in
        // the central queue.
        if (edited.idmember != loaded.idmember) {
            renameReferences(db, memberReferences(), loaded.idmember, edited.idmember);
            queueCentralRenames(memberReferences(), loaded.idmember, edited.idmember);
        }
    });
}

// Deletes the local row and queues the central delete by the branch-keyed ID. It makes no checks
// of its own; memberDeleteRefusal holds the conditions for a delete.
void deleteMember(Database &db, const QString &id)
{
    runSave(db, [&] {
        db.execute(QStringLiteral("delete from tmember where idmember=:id"),
                   {{QStringLiteral(":id"), id}});
        requestQueue()(QStringLiteral("delete from tmember where idmember=")
                       + quoted(centralKey(mainState().BranchCode, id)));
    });
}
