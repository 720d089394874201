#pragma once

#include <QString>

#include <optional>

class Database;

// The start of every request to the central endpoint at webUrl: "<webUrl>?query=".
QString syncBaseUrl(const QString &webUrl);

// The central endpoint's request for one statement: the base URL (syncBaseUrl), the
// statement's UTF-8 text in standard Base64, the request kind ("exec" or "open") and
// the ten-digit transaction id. Not yet percent-encoded.
QString syncRequestUrl(const QString &baseUrl, const QString &statement, const QString &request,
                       const QString &idtrx);

// "&cabang=<branch code>&sumber=<source id>", percent-encoded: appended to every request
// on the wire, so the endpoint can tell a write it has already run from a new one.
QByteArray sourceParameters(const QString &branchCode, const QString &sourceId);

// A reply of the central endpoint starts "IDTRX =", a blank, the ten-digit transaction id
// of the request and four characters; then comes the outcome of a write or the rows read.
// The id, or nothing when the text is not such a reply.
std::optional<QString> replyIdtrx(const QString &reply);
// Whether the reply says the write ran on the central database.
bool replyReportsExecution(const QString &reply);
// What follows the id: the rows of a read request as a JSON array.
QString replyRows(const QString &reply);
// The MariaDB error number an error reply names ("ERROR 1213 ..."), or 0 when it names none.
int replyErrorNumber(const QString &reply);

// What a reply to a queued write means for its row.
enum class SendOutcome {
    Delivered, // it ran centrally, now or at an earlier send
    Transient, // no answer for this row, a server error or a passing database error: it
               // stays first and goes again after a pause
    Refused,   // the central database will not run it
};
// A duplicate key on a row that may have run centrally (an earlier send whose outcome is
// unknown) means that send ran; on any other row it is a refusal like any other. Passing database errors are those that
// say the central server could not be reached, went away or was busy (the write did not run).
SendOutcome sendOutcome(const QString &reply, int httpStatus, const QString &idtrx,
                        bool sentBefore);
// Whether the reply proves that the request did not run: it names the request's id and a
// MariaDB error number. No reply, a time-out, HTTP 5xx or a reply for another id leave it
// unknown, and so does a refusal without a number.
bool sendDidNotRun(const QString &reply, int httpStatus, const QString &idtrx);

// Whether a refusal says the central database lacks a column or table the branch writes:
// it is older than the branch and wants `--upgrade-central-database`.
bool centralSchemaBehind(const QString &refusal);

// The statement a request URL carries.
QString requestStatement(const QString &requestUrl);

// A number as a transaction id: zero-padded to ten digits, never cut.
QString queueIdText(qint64 number);

// The last queued row's id + 1 as a transaction id, "0000000001" when the queue is empty.
// Only tags requests that are not queued: a queued row takes its own id.
QString nextQueueId(Database &db);

// Web servers refuse longer request lines; a request must stay below this, percent-encoded.
inline constexpr int MaxRequestBytes = 7000;

// Queues the central copy of a write in `tantrian`, inside the caller's transaction (or
// its own when there is none), so the write and its copy are kept or undone together.
// The transaction id is the row's own auto-increment id, which no other station and no
// later row can draw again. Under MariaDB it first locks the counter row (lockCounters) to the
// end of the transaction, so the ids follow the commits: a transaction that queues late in a
// long run holds the tills' saves only from then on. The row carries the queuing station's run source (`sumber`),
// under which it is sent; '' sends it under the database's. Returns the transaction id. A
// request longer than MaxRequestBytes throws DbError with a message for the user, so the
// caller's write is undone.
QString queueRemoteSql(Database &db, const QString &baseUrl, const QString &statement,
                       const QString &source = {});
