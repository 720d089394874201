/*
 * Parses an HTTP/1.x response pushed in pieces through feed, and close when the connection ends,
 * into a status and a body within a byte cap. Lines before and between body parts gather in m_line
 * and go to takeLine, which moves m_part from the status line through headers to one of three body
 * forms: a given length, chunks, or everything until close. Body bytes are copied straight from
 * the input. The state leaves Reading once, for Whole or Broken, and then stays.
 */
#include "HttpResponseReader.h"

#include <algorithm>

HttpResponseReader::State HttpResponseReader::feed(QByteArrayView bytes)
{
    if (m_state != State::Reading)
        return m_state;
    // The cap counts every byte received, headers included, and is checked before parsing.
    m_total += bytes.size();
    if (m_total > m_maxBytes)
        return m_state = State::Broken;
    while (!bytes.isEmpty() && m_state == State::Reading) {
        if (m_part == Part::Body || m_part == Part::ChunkData || m_part == Part::ToClose) {
            const qsizetype taken = m_part == Part::ToClose
                                        ? bytes.size()
                                        : qsizetype(std::min<qint64>(bytes.size(), m_remaining));
            m_body += bytes.first(taken);
            bytes = bytes.sliced(taken);
            m_remaining -= taken;
            if (m_part == Part::Body && m_remaining == 0)
                m_state = State::Whole;
            else if (m_part == Part::ChunkData && m_remaining == 0)
                m_part = Part::ChunkEnd;
            continue;
        }
        const qsizetype end = bytes.indexOf('\n');
        // No newline yet: the partial line waits for the next feed.
        if (end < 0) {
            m_line += bytes;
            break;
        }
        m_line += bytes.first(end);
        bytes = bytes.sliced(end + 1);
        // The stream offset just past this line; startBody uses it for the room left under the
        // cap, e.g. total 500 with 200 bytes unread gives 300.
        m_lineEnd = m_total - bytes.size();
        // Dropping a trailing CR accepts both CRLF and a bare LF.
        if (m_line.endsWith('\r'))
            m_line.chop(1);
        takeLine(m_line);
        m_line.clear();
    }
    return m_state;
}

HttpResponseReader::State HttpResponseReader::close()
{
    if (m_state == State::Reading)
        m_state = m_part == Part::ToClose ? State::Whole : State::Broken;
    return m_state;
}

void HttpResponseReader::takeLine(QByteArrayView line)
{
    bool numeric = false;
    switch (m_part) {
    case Part::StatusLine: {
        const QByteArray text = line.toByteArray();
        // The second space-separated field, e.g. 200 from "HTTP/1.1 200 OK".
        m_status = text.split(' ').value(1).toInt(&numeric);
        if (!text.startsWith("HTTP/") || !numeric)
            m_state = State::Broken;
        m_part = Part::Headers;
        break;
    }
    case Part::Headers:
        // A blank line after a 1xx interim response starts another status line, not a body.
        if (line.isEmpty() && m_status >= 100 && m_status < 200)
            startResponse();
        else if (line.isEmpty())
            startBody();
        else
            takeHeader(line);
        break;
    case Part::ChunkSize: {
        const QByteArray size = line.toByteArray().split(';').first().trimmed();
        // The size is hex with any extension after ';' dropped: "1a;x=y" gives 26.
        m_remaining = size.toLongLong(&numeric, 16);
        if (!numeric || m_remaining < 0)
            m_state = State::Broken;
        m_part = m_remaining == 0 ? Part::Trailers : Part::ChunkData;
        break;
    }
    case Part::ChunkEnd:
        // The line after chunk data must be empty, the chunk's closing CRLF.
        if (!line.isEmpty())
            m_state = State::Broken;
        m_part = Part::ChunkSize;
        break;
    case Part::Trailers:
        if (line.isEmpty())
            m_state = State::Whole;
        break;
    case Part::Body:
    case Part::ChunkData:
    case Part::ToClose:
        break; // bodies are not read by line
    }
}

void HttpResponseReader::takeHeader(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return;
    const QByteArray name = line.first(colon).toByteArray().trimmed().toLower();
    const QByteArray value = line.sliced(colon + 1).toByteArray().trimmed();
    if (name == "transfer-encoding") {
        m_chunked = value.toLower().contains("chunked");
    } else if (name == "content-length") {
        bool numeric = false;
        m_length = value.toLongLong(&numeric);
        if (!numeric || m_length < 0)
            m_state = State::Broken;
    }
}

void HttpResponseReader::startResponse()
{
    m_part = Part::StatusLine;
    m_status = 0;
    m_length = -1;
    m_chunked = false;
}

void HttpResponseReader::startBody()
{
    // Chunks outrank a length, as HTTP/1.1 has it.
    if (m_chunked) {
        m_part = Part::ChunkSize;
    } else if (m_length < 0) {
        m_part = Part::ToClose;
    } else if (m_length > m_maxBytes - m_lineEnd) {
        m_declaredTooLong = true;
        m_state = State::Broken;
    } else {
        m_part = Part::Body;
        m_remaining = m_length;
        // A zero length is complete with no body bytes to wait for.
        if (m_length == 0)
            m_state = State::Whole;
    }
}
