/*
 * Checks HttpResponseReader, which parses one HTTP response from bytes fed in pieces and stops at
 * a byte cap. Each case is fed whole and then a byte at a time, so the result must not depend on
 * where reads split. The reader ends in Whole or Broken or stays in Reading. Status and body are
 * checked only for Whole, and tooLong tells a broken cap apart from bytes that are not HTTP.
 */
#include "HttpResponseReader.h"

#include <gtest/gtest.h>

namespace {

using State = HttpResponseReader::State;

// Counted over every byte fed, status lines and headers included: "HTTP/1.1 200 OK\r\n\r\n" is 19
// bytes, so a body of 4077 fills the cap exactly and 4078 breaks it.
constexpr qsizetype Cap = 4096;

// Each response fed whole and a byte at a time, then the close when `closed`.
TEST(HttpResponseReader, ReadsWhatServersSendAndRefusesTheRest)
{
    // The status written for the Broken cases is never compared; only Whole cases have their
    // status and body checked.
    const struct {
        const char *name;
        QByteArray bytes;
        bool closed;
        State state;
        int status;
        // Bytes past a declared length are left out ("abcdef" gives "abc"). Chunk sizes are hex,
        // with extensions and trailers skipped ("A" is 10 bytes). Chunked framing wins over a
        // length, and 1xx replies, with their own headers, are read past.
        QByteArray body;
    } cases[] = {
        {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", false, State::Whole, 200,
         "abc"},
        {"an empty body", "HTTP/1.1 500 Error\r\ncontent-length: 0\r\n\r\n", false, State::Whole,
         500, ""},
        {"no length, up to the close", "HTTP/1.0 200 OK\r\n\r\nabc", true, State::Whole, 200,
         "abc"},
        {"chunks, bare line feeds",
         "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n2;x=1\nab\n"
         "A\n0123456789\n0\nX: 1\n\n",
         false, State::Whole, 200, "ab0123456789"},
        {"chunks outrank a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0"
         "\r\n\r\n",
         false, State::Whole, 200, "ab"},
        {"interim replies read past",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n"
         "Content-Length: 2\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc",
         false, State::Whole, 200, "abc"},
        {"an interim reply's headers do not frame the final one",
         "HTTP/1.1 100 Continue\nTransfer-Encoding: chunked\n\nHTTP/1.0 200 OK\n\nab", true,
         State::Whole, 200, "ab"},
        {"closed after an interim reply",
         "HTTP/1.1 100 Continue\r\n\r\n",
         true,
         State::Broken,
         100,
         {}},
        {"closed before the length",
         "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc",
         true,
         State::Broken,
         200,
         {}},
        {"closed in the chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab",
         true,
         State::Broken,
         200,
         {}},
        {"not HTTP", "<html>hello</html>\r\n\r\n", true, State::Broken, 0, {}},
        {"a chunk size that is no number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         false,
         State::Broken,
         200,
         {}},
        {"at the cap", "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(Cap - 19, 'x'), true, State::Whole,
         200, QByteArray(Cap - 19, 'x')},
        {"past the cap",
         "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(Cap - 18, 'x'),
         true,
         State::Broken,
         200,
         {}},
    };
    for (const auto &c : cases) {
        for (const bool byByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byByte ? ", a byte at a time" : ""));
            HttpResponseReader reader(Cap);
            // Whole, the step is the full size, so one feed is made; by byte, the step and slice
            // are both 1.
            for (qsizetype at = 0; at < c.bytes.size(); at += byByte ? 1 : c.bytes.size())
                reader.feed(QByteArrayView(c.bytes).sliced(at, byByte ? 1 : c.bytes.size()));
            // The close ends a body with no framing; one still short of its length or chunks
            // becomes Broken.
            if (c.closed)
                reader.close();
            EXPECT_EQ(reader.state(), c.state);
            if (c.state == State::Whole) {
                EXPECT_EQ(reader.status(), c.status);
                EXPECT_EQ(reader.body(), c.body);
            }
        }
    }
}

// The cap holds over interim replies too, so a server repeating them cannot hold the reader;
// only a reply past it reads as too long.
TEST(HttpResponseReader, InterimRepliesCountTowardsTheCap)
{
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    HttpResponseReader endless(Cap);
    // feed returns the state after each piece; an interim reply of 25 bytes repeated breaks the
    // cap after about 164 of them.
    while (endless.feed(interim) == State::Reading) {
    }
    EXPECT_EQ(endless.state(), State::Broken);
    EXPECT_TRUE(endless.tooLong());

    HttpResponseReader notHttp(Cap);
    notHttp.feed("<html>\r\n");
    EXPECT_EQ(notHttp.state(), State::Broken);
    // Bytes that are not HTTP are Broken without counting as too long.
    EXPECT_FALSE(notHttp.tooLong());
}

// A reply whose declared length would take it past the cap is refused at its header, before a
// byte of its body comes, and reads as too long; one that fits with its header is read.
TEST(HttpResponseReader, ALengthPastTheCapIsRefusedAtTheHeader)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: ";
    const auto declaring = [&](qsizetype length) {
        return head + QByteArray::number(length) + "\r\n\r\n";
    };
    // declaring(4096) is 41 bytes, so fits is 4055; declaring(4055) is also 41 bytes, so it and
    // its body come to exactly 4096, and 4056 is over by one.
    const qsizetype fits = Cap - declaring(Cap).size();
    const struct {
        const char *name;
        QByteArray header;
        State state;
        bool tooLong;
    } cases[] = {
        {"far past the cap", declaring(10 * Cap), State::Broken, true},
        {"past the cap by its header alone", declaring(fits + 1), State::Broken, true},
        {"at the cap with its header", declaring(fits), State::Reading, false},
        {"a length beside chunks, which outrank it",
         "HTTP/1.1 200 OK\r\nContent-Length: 99999\r\nTransfer-Encoding: chunked\r\n\r\n",
         State::Reading, false},
        {"an interim reply's length",
         "HTTP/1.1 103 Early Hints\r\nContent-Length: 99999\r\n\r\nHTTP/1.1 200 OK\r\n\r\n",
         State::Reading, false},
    };
    for (const auto &c : cases) {
        for (const bool byByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byByte ? ", a byte at a time" : ""));
            HttpResponseReader reader(Cap);
            for (qsizetype at = 0; at < c.header.size(); at += byByte ? 1 : c.header.size())
                reader.feed(QByteArrayView(c.header).sliced(at, byByte ? 1 : c.header.size()));
            // A header that fits leaves the reader in Reading, waiting for the body. The length
            // beside chunks and the one in a 103 reply do not frame a body, so neither trips the
            // cap.
            EXPECT_EQ(reader.state(), c.state);
            EXPECT_EQ(reader.tooLong(), c.tooLong);
        }
    }
    HttpResponseReader whole(Cap);
    // The same fitting header followed by its full body reaches the cap exactly and is read whole.
    whole.feed(declaring(fits) + QByteArray(fits, 'x'));
    EXPECT_EQ(whole.state(), State::Whole);
    EXPECT_EQ(whole.body().size(), fits);
}

} // namespace
