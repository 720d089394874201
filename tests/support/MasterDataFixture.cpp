/*
 * Builds each test case on top of the schema fixture: once the base has made and seeded the
 * database, SetUp creates the main state through the virtual newState(), opens the state's own
 * connection with the fixture's settings, fills in the branch fields, moves the process into a
 * temporary working folder and pins the clock. TearDown undoes these steps in reverse order before
 * the base fixture's teardown runs. The helpers insert master rows through the fixture's
 * connection, check the queued statements, and install triggers that make inserts fail.
 */
#include "MasterDataFixture.h"

#include "Clock.h"

#include <QDir>

void MasterDataFixture::SetUp()
{
    SchemaDatabase::SetUp();
    // A skipped case or a fatal failure in the base leaves no state and no folder change, and
    // TearDown copes with that: m_previousFolder stays empty, and resetting the empty pointer does
    // nothing.
    if (IsSkipped() || HasFatalFailure())
        return;
    // newState is virtual, so a derived fixture's state, such as one that is also a widget, is the
    // one opened and filled here.
    m_state = newState();
    m_state->CN1.open(settings());
    m_state->Protocol = db().dialect().name();
    m_state->BranchCode = QStringLiteral("B1");
    m_state->OnlineSync = true;
    m_state->BaseUrl = QStringLiteral("http://pusat.example/sync.php?query=");
    // The old folder is saved before the change so TearDown can go back to it.
    m_previousFolder = QDir::currentPath();
    // Files the code under test opens by relative path, such as Setting.ini, now land in the
    // fixture's temporary folder.
    QDir::setCurrent(m_folder.path());
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
}

void MasterDataFixture::TearDown()
{
    Clock::reset();
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
    // The state, with its connection, is released before the base fixture's teardown runs.
    m_state.reset();
    SchemaDatabase::TearDown();
}

void MasterDataFixture::addSupplier(const QString &code, const QString &name,
                                    const QString &address, const QString &phone)
{
    db().execute(QStringLiteral("insert into tsupplier(kodesupplier,namasupplier,alamat,telp) "
                                "values(:k,:n,:a,:t)"),
                 {{QStringLiteral(":k"), code},
                  {QStringLiteral(":n"), name},
                  {QStringLiteral(":a"), address},
                  {QStringLiteral(":t"), phone}});
}

void MasterDataFixture::addItem(const QString &code, const QString &name, const QDate &expired)
{
    db().execute(QStringLiteral("insert into tm_barang(kodebrg,namabrg,expired) values(:k,:n,:e)"),
                 {{QStringLiteral(":k"), code},
                  {QStringLiteral(":n"), name},
                  {QStringLiteral(":e"), db().dialect().date(expired)}});
}

QStringList MasterDataFixture::queuedStatements()
{
    // A queued row whose text does not begin with BaseUrl is only a non-fatal expectation, so the
    // decoded statements are still returned for the test's own checks.
    for (const QString &url : column(db(), u"select teks from tantrian order by id"_qs))
        EXPECT_TRUE(url.startsWith(state().BaseUrl)) << url.toStdString();
    return ::queuedStatements(db());
}

void MasterDataFixture::failLinesOf(const QString &table, const QString &code)
{
    // Only test code builds this text; the names are the test's own.
    if (protocol() == Protocol::MySql)
        db().execDirect(QStringLiteral("create trigger failing before insert on %1 for each row "
                                       "begin if new.kodebrg='%2' then signal sqlstate '45000' "
                                       "set message_text='gagal'; end if; end")
                            .arg(table, code));
    else
        db().execDirect(QStringLiteral("create trigger failing before insert on %1 when "
                                       "new.kodebrg='%2' begin select raise(abort,'gagal'); end")
                            .arg(table, code));
}
