/*
 * Plays a shop day of random steps and checks the books after each one, then checks that the
 * central database caught up. A seed drives a Day that picks steps by weight from the sale,
 * purchase, stock, money, member, item and return lists. Each step that did something is logged
 * and followed by a books check. At the end the queue must drain, no write may be refused, central
 * must match the branch, and no queue row may run twice. Any failure prints the seed and step
 * count that replay the day.
 */
#include "BooksCheck.h"
#include "CentralCheck.h"
#include "Clock.h"
#include "DbError.h"
#include "KnownFaults.h"
#include "PurchaseContext.h"
#include "ReadBack.h"
#include "ShopDay.h"

#include <QSet>

namespace {

// A day of a few hundred steps; VERDAN_SHOPDAY_STEPS and VERDAN_SHOPDAY_SEED play a longer
// day or replay one that failed.
constexpr int DefaultSteps = 300;
constexpr quint32 DefaultSeed = 56;

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    // qEnvironmentVariableIntValue clears ok when the variable is unset or not an integer, and in
    // that case the default is used.
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QString failureOf(const std::exception &e)
{
    // Refusals from documents and purchases are prefixed "refused: " so the report can tell them
    // apart from other exceptions.
    if (const auto *refused = dynamic_cast<const DocumentRefused *>(&e))
        return QStringLiteral("refused: ") + refused->message();
    if (const auto *refused = dynamic_cast<const PurchaseError *>(&e))
        return QStringLiteral("refused: ") + refused->message();
    return QString::fromStdString(e.what());
}

class ShopDay : public ShopDayTest {
protected:
    // The step list and what went wrong, with the seed that plays the day again.
    std::string report(const Day &day, quint32 seed, const QStringList &problems) const
    {
        // Opens the report with the exact environment settings that replay this day, counting only
        // the steps that were logged.
        QStringList lines{QStringLiteral("VERDAN_SHOPDAY_SEED=%1 VERDAN_SHOPDAY_STEPS=%2")
                              .arg(seed)
                              .arg(day.steps.size())};
        lines << problems << QStringLiteral("steps:") << day.steps;
        return lines.join(u'\n').toStdString();
    }
};

// Every step keeps the books: stock, points, deposit, serials, owed figures and versions
// follow from the live documents; after the day the central database holds the branch's
// rows, each write delivered once.
TEST_P(ShopDay, EveryStepKeepsTheBooksAndTheCentralCopiesFollow)
{
    const quint32 seed = quint32(envNumber("VERDAN_SHOPDAY_SEED", DefaultSeed));
    const int length = envNumber("VERDAN_SHOPDAY_STEPS", DefaultSteps);
    Day day(state(), seed);
    openBooks(day);
    Steps steps;
    steps << saleSteps() << purchaseSteps() << stockSteps() << moneySteps() << memberSteps()
          << itemSteps() << returnSteps();
    int totalWeight = 0;
    for (const Step &s : steps)
        totalWeight += s.weight;

    for (int n = 1; n <= length; ++n) {
        // Fixes the clock one minute past its last reading, so each step saves at a later time
        // that is the same on every replay.
        Clock::setFixed(Clock::now().addSecs(60));
        int roll = day.below(totalWeight);
        const Step *step = &steps.first();
        for (const Step &s : steps) {
            step = &s;
            // Weighted pick: with weights 3 and 5, a roll of 4 leaves 1 after the first step and
            // -4 after the second, so the second step runs. If the roll never goes below zero,
            // step is left on the last entry.
            if ((roll -= s.weight) < 0)
                break;
        }
        QString did;
        try {
            did = step->act(day);
        } catch (const std::exception &e) {
            // The step that threw gets logged by name, because it never returned a description.
            day.steps << QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(step->name));
            FAIL() << report(day, seed, {QStringLiteral("step threw: ") + failureOf(e)});
        }
        // An empty description means the step found nothing to do, so it is neither logged nor
        // checked.
        if (did.isEmpty())
            continue;
        day.steps << QStringLiteral("%1 %2").arg(n).arg(did);
        // Problems the steps noted themselves are reported together with the books check.
        const QStringList problems = day.problems + checkBooks(day);
        ASSERT_TRUE(problems.isEmpty()) << report(day, seed, problems);
    }

    ASSERT_TRUE(drain()) << "the queue did not drain";
    const QStringList refused =
        figures(state().CN1, u"select alasan,teks from tantriangagal order by id"_qs);
    EXPECT_TRUE(refused.isEmpty()) << report(day, seed, refused);
    const QStringList central =
        compareCentral(state().CN1, endpoint().central(), state().BranchCode, day.madeLocal);
    EXPECT_TRUE(central.isEmpty()) << report(day, seed, central);
    QSet<QString> sent;
    // Each exec request is counted once per idtrx. If central executed more writes than there are
    // distinct ids, some queue row ran twice.
    for (const CentralEndpoint::Received &r : endpoint().received())
        if (r.request == u"exec")
            sent.insert(r.idtrx);
    EXPECT_EQ(endpoint().executedWrites(), sent.size()) << "a queue row ran twice";
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ShopDay);

} // namespace
