#include "StationStreams.h"

#include "BenchData.h"
#include "ItemRecord.h"
#include "SaveRun.h"
#include "StoreIntake.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>

namespace {

const QString Sender = QStringLiteral("toko2@localhost");

// The store a message comes from: it counts and buys the items the tills sell.
class OtherStore {
public:
    OtherStore(const StationRun &run, Database &db)
        : m_run(run), m_db(db), m_random(quint32(run.station * 7919 + 1))
    {
    }

    // The next stanza: a purchase or a count of an item a till sold, or now and then the last
    // one once more, as the server delivers a stanza again after a reconnect.
    IncomingMessage next()
    {
        if (!m_last.Id.isEmpty() && below(10) == 0)
            return m_last;
        const QString code = soldItem();
        QString text;
        if (below(2) == 0) {
            text = u"beli#%1#%2"_qs.arg(code).arg(1 + below(5));
        } else {
            // About what the shelf holds: a few more or fewer than the books say.
            const Money counted = readItem(m_db, code)->stokakhir + Money(below(7) - 3);
            text = u"opname#%1#%2"_qs.arg(code, counted.toSqlText());
        }
        m_last = receivedMessage(Sender, text, u"m%1"_qs.arg(++m_sent));
        return m_last;
    }

private:
    int below(int n) { return int(m_random.bounded(quint32(n))); }
    QString soldItem()
    {
        if (!m_run.sales)
            return itemCode(below(m_run.shop.items));
        const std::lock_guard hold(m_run.sales->lock);
        const auto &sales = m_run.sales->sales;
        if (sales.isEmpty())
            return itemCode(below(m_run.shop.items));
        const QList<QString> items = std::next(sales.begin(), below(int(sales.size())))->keys();
        return items.at(below(int(items.size())));
    }

    const StationRun &m_run;
    Database &m_db;
    QRandomGenerator m_random;
    IncomingMessage m_last;
    int m_sent = 0;
};

// What an applied message moved: a purchase its quantity, a count the difference it posted.
void account(Database &db, const IncomingMessage &message, StationTally &tally)
{
    const QStringList fields = message.Text.trimmed().split(u'#');
    const QString &code = fields.at(1);
    if (fields.first() == u"beli") {
        tally.stockMoved[code] += Money::parse(fields.at(2)).value();
        return;
    }
    tally.stockMoved[code] +=
        Money::fromVariant(db.scalar(u"select stoknyata-stokpc from topname_d where kodebrg=:k "
                                     "order by notrx desc limit 1"_qs,
                                     {{u":k"_qs, code}}));
}

} // namespace

StationTally takeStoreMessages(const StationRun &run)
{
    Database db(u"station%1"_qs.arg(run.station));
    db.open(run.settings);
    const MessageStation station{
        db, [](const QString &) {}, u"B1"_qs, u"station%1"_qs.arg(run.station), 0, {}};
    OtherStore store(run, db);
    QList<IncomingMessage> incoming;
    QStringList answers;
    StationTally tally;
    QDeadlineTimer deadline(run.milliseconds);
    while (!deadline.hasExpired() || tally.saves < run.leastSaves) {
        // One left for later stays first in the queue.
        if (incoming.isEmpty())
            incoming << store.next();
        ++tally.saves;
        const int before = conflictsMet();
        const IntakeStep step = TakeOneStoreMessage(station, incoming, answers);
        tally.conflicts += conflictsMet() - before;
        switch (step.result) {
        case IntakeResult::Applied:
            account(db, step.message, tally);
            [[fallthrough]];
        case IntakeResult::Repeated:
            ++tally.messages;
            break;
        case IntakeResult::SetAside:
            ++tally.messagesRefused;
            tally.keepError(u"message %1 refused: %2"_qs.arg(step.message.Text, step.reason));
            break;
        case IntakeResult::Later:
            ++tally.messagesLater;
            break;
        case IntakeResult::Nothing:
            break;
        }
        answers.clear();
    }
    return tally;
}
