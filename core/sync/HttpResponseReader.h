#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads one HTTP/1.x response as its bytes come, each byte looked at once: the status line
// and header lines, ended by CRLF or a bare LF, then the body up to Content-Length, in
// chunks, or up to the close. Interim responses (1xx) before the final one are read past, as
// an HTTP/1.1 client must. A response longer than its cap, interim ones included, is broken
// off; one whose declared length passes the cap is broken off at its header, so a slow link
// does not carry it first.
class HttpResponseReader {
public:
    enum class State { Reading, Whole, Broken };

    explicit HttpResponseReader(qsizetype maxBytes) : m_maxBytes(maxBytes) {}

    // Takes the next bytes; those after a whole response are ignored.
    State feed(QByteArrayView bytes);
    // The server closed the connection, which ends a body without a length.
    State close();

    State state() const { return m_state; }
    int status() const { return m_status; }
    const QByteArray &body() const { return m_body; }
    qsizetype maxBytes() const { return m_maxBytes; }
    // Broken off for passing the cap, or for a length that would pass it.
    bool tooLong() const { return m_total > m_maxBytes || m_declaredTooLong; }

private:
    enum class Part {
        StatusLine,
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        ToClose
    };
    void takeLine(QByteArrayView line);
    void takeHeader(QByteArrayView line);
    void startBody();
    // Back to the status line after an interim response.
    void startResponse();

    qsizetype m_maxBytes;
    State m_state = State::Reading;
    Part m_part = Part::StatusLine;
    qsizetype m_total = 0;
    qsizetype m_lineEnd = 0; // bytes up to the end of the line being taken
    bool m_declaredTooLong = false;
    QByteArray m_line; // the line read so far
    int m_status = 0;
    qint64 m_length = -1; // Content-Length, -1 when none came
    bool m_chunked = false;
    qint64 m_remaining = 0; // of the body or the chunk
    QByteArray m_body;
};
