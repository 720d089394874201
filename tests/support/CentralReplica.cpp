/*
 * Builds a central MariaDB database for a test of central copies and replays the branch's queue
 * into it. The constructor creates the named tables in their older form, runs the upgrade on them,
 * then copies each branch item into tm_barang. replay() runs the statements queuedStatements reads
 * from the branch, in order, and only after the last one deletes the branch's tantrian rows.
 */
#include "CentralReplica.h"

#include "CentralUpgrade.h"

#include "Money.h"
#include "ReadBack.h"
#include "SchemaDatabase.h"

CentralReplica::CentralReplica(Database &branch, const QStringList &tables,
                               const QStringList &itemFigures)
    : m_branch(branch), m_central(Protocol::MySql, QStringLiteral("central"))
{
    // As a chain's central database made before this version, brought up by the upgrade:
    // every replay then shows the upgraded database takes what the branch sends.
    createOldCentralTables(db(), tables);
    upgradeCentralDatabase(db(), tables);
    // One placeholder per figure, from :v1: with figures {stokakhir, hargajual} the insert reads
    // insert into tm_barang(kodebrg,stokakhir,hargajual,kodecabang) values(:k,:v1,:v2,'B1').
    QStringList values;
    for (int i = 1; i <= itemFigures.size(); ++i)
        values << QStringLiteral(":v%1").arg(i);
    const QString insert = QStringLiteral("insert into tm_barang(kodebrg,%1,kodecabang) "
                                          "values(:k,%2,'B1')")
                               .arg(itemFigures.join(u','), values.join(u','));
    QSqlQuery items =
        branch.exec(QStringLiteral("select kodebrg,%1 from tm_barang").arg(itemFigures.join(u',')));
    while (items.next()) {
        // The copy's code is the branch code prefixed "B1-", matching the fixed kodecabang 'B1';
        // column i of the select holds figure i and is bound to :vi.
        Binds binds{{QStringLiteral(":k"), QStringLiteral("B1-") + items.value(0).toString()}};
        for (int i = 1; i <= itemFigures.size(); ++i)
            binds.append({values[i - 1], Money::fromVariant(items.value(i)).toVariant()});
        db().execute(insert, binds);
    }
}

void CentralReplica::replay()
{
    for (const QString &statement : queuedStatements(m_branch))
        db().execDirect(statement);
    // Emptied only after every statement ran, so the next replay sees only what the branch queues
    // afterwards.
    m_branch.execute(QStringLiteral("delete from tantrian"));
}
