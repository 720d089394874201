#include "RemoteQueue.h"
#include "SyncStation.h"
#include "UHTTPGet.h"

namespace {

TEST(PercentEncodeUrl, EscapesExactlyTheListedCharacters)
{
    const std::pair<QString, const char *> cases[] = {
        {u" "_qs, "%20"},
        {u"\""_qs, "%22"},
        {u"%"_qs, "%25"},
        {u"<"_qs, "%3C"},
        {u">"_qs, "%3E"},
        {u"["_qs, "%5B"},
        {u"\\"_qs, "%5C"},
        {u"]"_qs, "%5D"},
        {u"^"_qs, "%5E"},
        {u"_"_qs, "%5F"},
        {u"`"_qs, "%60"},
        {u"{"_qs, "%7B"},
        {u"|"_qs, "%7C"},
        {u"}"_qs, "%7D"},
        {u"~"_qs, "%7E"},
        {QString(QChar(0)), "%00"},
        {u"\x01\x1f"_qs, "%01%1F"},
        {u"\x7f"_qs, "%7F"},
        {u"é"_qs, "%C3%A9"},
        // Left as they are: the URL's own punctuation and the Base64 alphabet.
        {u":/?&=+"_qs, ":/?&=+"},
        {u"Az09!$'()*,;@#-."_qs, "Az09!$'()*,;@#-."},
        {u"Pj4+Pw=="_qs, "Pj4+Pw=="},
    };
    for (const auto &[text, encoded] : cases)
        EXPECT_EQ(percentEncodeUrl(text), QByteArray(encoded)) << text.toStdString();
}

using SyncRequests = SyncStation;

TEST_P(SyncRequests, TheQueuedUrlGoesOnTheWireAsEncoded)
{
    createLocalTables({u"tsawal"_qs});
    endpoint();
    queueCash(u"kasir 'satu' [A]"_qs, 5000);
    const QString teks = db().scalar(u"select teks from tantrian"_qs).toString();
    auto sync = makeSync();
    sync->Timer3Timer();
    ASSERT_TRUE(waitForReplies(1));
    const CentralEndpoint::Received &request = endpoint().received().first();
    const QByteArray origin = endpoint().webUrl().section(u'/', 0, 2).toLatin1();
    EXPECT_EQ(origin + request.target,
              percentEncodeUrl(teks) + "&cabang=B01&sumber=" + Source.toLatin1());
    EXPECT_EQ(request.cabang, Branch);
    EXPECT_EQ(request.sumber, Source);
    EXPECT_EQ(request.userAgent,
              QByteArray("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; SLCC1)"));
    EXPECT_EQ(request.request, u"exec"_qs);
    EXPECT_TRUE(request.sql.contains(u"'B01-kasir ''satu'' [A]'"_qs)) << request.sql.toStdString();
}

// A branch code is encoded as a value, so it cannot add parameters of its own.
TEST(SourceParameters, EncodeTheirValues)
{
    EXPECT_EQ(sourceParameters(u"B 1&x=ñ"_qs, u"ab12"_qs),
              QByteArray("&cabang=B%201%26x%3D%C3%B1&sumber=ab12"));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SyncRequests);

// The request itself does not depend on the station's protocol.
using HttpGet = SyncStation;

TEST_P(HttpGet, EscapedCharactersStayEscapedOnTheWire)
{
    const QString special = u"\" %<>[\\]^`{|}é\x01"_qs;
    auto *get = new THTTPGet;
    get->Url =
        percentEncodeUrl(endpoint().baseUrl() + special + u"&request=open&idtrx=0000000001"_qs);
    bool done = false;
    get->OnDone = [&](const QString &) { done = true; };
    get->Start();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(endpoint().received().last().target,
              "/sinkron.php?query=%22%20%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%C3%A9%01&request="
              "open&idtrx=0000000001");
}

// "_" and "~" are unreserved: every server reads %5F and "_" alike. The Base64 text and the
// ids never hold them.
TEST_P(HttpGet, UnreservedCharactersReachTheServerUnchanged)
{
    auto *get = new THTTPGet;
    get->Url = percentEncodeUrl(endpoint().baseUrl() + u"a_b~c"_qs);
    bool done = false;
    get->OnDone = [&](const QString &) { done = true; };
    get->Start();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(QByteArray::fromPercentEncoding(endpoint().received().first().target),
              QByteArray("/sinkron.php?query=a_b~c"));
}

// Every reply is read within its request's bounds: an error page's body is kept, a request
// without reply, closed unanswered or refused gives an empty one; a reply without end is broken
// off at the request's cap and one dripped past its deadline dropped, interim replies and
// chunks read past.
TEST_P(HttpGet, EachReplyEndsWithinTheRequestsDeadlineAndCap)
{
    using Fault = CentralEndpoint::Fault;
    const QString answer = u"IDTRX = 0000000001 => [{\"1\":\"1\"}]"_qs;
    const struct {
        const char *name;
        CentralEndpoint::Behaviour reply;
        int timeoutMs;
        qsizetype maxBytes;
        int status;
        QString body; // or a part of it
        bool tooLong;
    } cases[] = {
        {"a reply", {}, 5000, ReplyCap::Small, 200, answer, false},
        {"an error page",
         {Fault::ErrorPage},
         5000,
         ReplyCap::Small,
         500,
         u"500 Internal Server Error"_qs,
         false},
        {"no reply", {Fault::Hang}, 300, ReplyCap::Small, 0, {}, false},
        {"closed unanswered", {Fault::RunThenClose}, 5000, ReplyCap::Small, 0, {}, false},
        {"without end, a small cap", {Fault::Endless}, 60000, ReplyCap::Small, 0, {}, true},
        {"without end, the poll's cap",
         {Fault::Endless},
         60000,
         ReplyCap::CommandPoll,
         0,
         {},
         true},
        {"dripped past the deadline",
         {Fault::Trickled, {}, 250},
         1500,
         ReplyCap::Small,
         0,
         {},
         false},
        {"103 then 200", {Fault::Interim}, 5000, ReplyCap::Small, 200, answer, false},
        {"chunks, bare line feeds",
         {Fault::BareLineFeeds},
         5000,
         ReplyCap::Small,
         200,
         answer,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        endpoint().misbehave(c.reply);
        auto *get = new THTTPGet;
        get->Url = percentEncodeUrl(
            syncRequestUrl(endpoint().baseUrl(), u"select 1"_qs, u"open"_qs, u"0000000001"_qs));
        get->TimeoutMs = c.timeoutMs;
        get->MaxBytes = c.maxBytes;
        std::optional<QString> reply;
        bool tooLong = false;
        int status = -1;
        get->OnDone = [&, get](const QString &body) {
            reply = body;
            tooLong = get->TooLong;
            status = get->Status;
        };
        get->Start();
        // An endless reply ends by its cap alone, long before its deadline.
        ASSERT_TRUE(waitFor([&] { return reply.has_value(); }, 30000));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(tooLong, c.tooLong);
        if (c.body.isEmpty())
            EXPECT_EQ(*reply, QString());
        else
            EXPECT_TRUE(reply->contains(c.body)) << reply->toStdString();
    }
    endpoint().stop();
    auto *get = new THTTPGet;
    get->Url = endpoint().webUrl().toLatin1();
    std::optional<QString> reply;
    get->OnDone = [&](const QString &body) { reply = body; };
    get->Start();
    ASSERT_TRUE(waitFor([&] { return reply.has_value(); }));
    EXPECT_EQ(*reply, QString()) << "refused";
}

INSTANTIATE_TEST_SUITE_P(, HttpGet, ::testing::Values(Protocol::Sqlite), protocolName);

} // namespace
