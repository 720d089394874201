#include "StoreIntake.h"

#include "AppliedMessages.h"
#include "DbError.h"
#include "SaveRun.h"
#include "StoreDocumentMessages.h"
#include "StoreItemMessage.h"
#include "StoreMessageRefused.h"
#include "uxmpp.h"

#include <QRegularExpression>

namespace {

const QString acknowledged = QStringLiteral("telah diproses...");
const QString refusedMark = QStringLiteral(" tidak diproses: ");

// Field `at` of the message; a missing one refuses the whole message.
const QString &field(const QStringList &fields, qsizetype at)
{
    if (at >= fields.size())
        throw StoreMessageRefused(QStringLiteral("Pesan tidak lengkap"));
    return fields.at(at);
}

void answer(QStringList &answers, const IncomingMessage &message, const QString &text)
{
    answers.append(message.Sender + QLatin1Char('=') + text);
}

IntakeStep setAside(QStringList &answers, IntakeStep &step, const QString &reason)
{
    step.result = IntakeResult::SetAside;
    step.reason = reason.isEmpty() ? QStringLiteral("Gagal diproses") : reason;
    answer(answers, step.message, refusalOf(step.message.Text, step.reason));
    return step;
}

} // namespace

IncomingMessage receivedMessage(const QString &sender, const QString &text, const QString &id)
{
    QString queued;
    if (!text.isEmpty()) {
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            queued += line + QLatin1Char(' ');
    }
    return {queued, sender, id};
}

QString acknowledgementOf(const QString &text)
{
    return text + QLatin1Char(' ') + acknowledged;
}

QString refusalOf(const QString &text, const QString &reason)
{
    return text + refusedMark + reason;
}

bool isStoreReply(const QString &id, const QString &text)
{
    static const QRegularExpression ownId(QStringLiteral("^(%1|%2)\\d{5}-[0-9a-z]+$")
                                              .arg(MessageIdKind, ReplyIdKind));
    const QRegularExpressionMatch match = ownId.match(id);
    if (!match.hasMatch())
        return false;
    if (match.captured(1) == ReplyIdKind)
        return true;
    // A station still on the older version answers with an id of a message.
    return text.trimmed().endsWith(acknowledged) || text.contains(refusedMark);
}

void ApplyStoreMessage(const MessageStation &station, const IncomingMessage &message)
{
    // The chat tab ends each line with a blank; a store message is one line.
    QString text = message.Text;
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // A sender's check that the station is there: nothing to write, only the answer.
    if (text == u"CEK")
        return;
    const QStringList fields = text.split(QLatin1Char('#'));
    const QString &kind = fields.first();
    if (kind == u"beli")
        ApplyPurchaseMessage(station, messageSupplier(station.db), field(fields, 1),
                             field(fields, 2).trimmed());
    else if (kind == u"opname")
        ApplyOpnameMessage(station, field(fields, 1), field(fields, 2).trimmed());
    else if (kind == u"tb")
        applyNewItemMessage(station.db, fields);
    else if (kind == u"eb")
        applyChangedItemMessage(station.db, fields);
    else
        throw StoreMessageRefused(QStringLiteral("Jenis pesan tidak dikenal"));
}

IntakeStep TakeOneStoreMessage(const MessageStation &station, QList<IncomingMessage> &incoming,
                               QStringList &answers, const StoreMessageApplier &apply)
{
    IntakeStep step;
    if (incoming.isEmpty())
        return step;
    step.message = incoming.takeFirst();
    Database &db = station.db;
    // A stanza without an id cannot be told from a new one, so it is applied.
    const bool known = !step.message.Id.isEmpty();
    try {
        // One save of the runner, outermost: the counter first, the applied-messages record
        // inside it, and run again whole when the database rolled it back for another station.
        step.result = runSave(db, [&] {
            if (known && wasApplied(db, step.message))
                return IntakeResult::Repeated;
            apply(station, step.message);
            if (known)
                recordApplied(db, step.message);
            return IntakeResult::Applied;
        });
    } catch (const StoreMessageRefused &refused) {
        return setAside(answers, step, refused.reason());
    } catch (const DbError &e) {
        // Other stations kept it from being written: it is no refusal, so it waits for the
        // next tick at the head of the queue.
        if (!e.isConflict())
            return setAside(answers, step, QString::fromUtf8(e.what()));
        incoming.prepend(step.message);
        step.result = IntakeResult::Later;
        step.reason = e.message();
        return step;
    } catch (const std::exception &e) {
        return setAside(answers, step, QString::fromUtf8(e.what()));
    }
    // The sender may have missed the first answer, so a repeat is answered again.
    answer(answers, step.message, acknowledgementOf(step.message.Text));
    return step;
}

IntakeStep TakeOneStoreMessage(MainState &state, const StoreMessageApplier &apply)
{
    return TakeOneStoreMessage(MessageStation::of(state), state.IncomingMessages,
                               state.OutgoingMessages, apply);
}
