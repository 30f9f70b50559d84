/*
 * Feeds literal HTTP/1.x replies to HttpReplyReader and checks the state, the decoded body and the
 * head it ends with. The tests fill small tables of replies, and read() plays the connection: it
 * hands over the bytes in pieces, reports the peer's close if asked, and returns a snapshot of the
 * reader's answers as an Outcome. The tables cover replies that complete, replies that must fail,
 * and connections that close at various points. The last test also drives a reader directly,
 * because it needs a sink that refuses data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Deflated.h"
#include "runtime/net/HttpReply.h"

namespace {

using rt::HttpReplyHead;
using rt::HttpReplyReader;
using State = HttpReplyReader::State;

// Frames a body as HTTP chunks: a hexadecimal size line, the bytes, CRLF, then the zero-size chunk
// and the empty line that end it. A 20-byte body with piece 7 gives chunks of 7, 7 and 6. An empty
// body gives just the terminator. The piece must be above zero, or the loop would never advance.
std::string chunked(const std::string& body, size_t piece) {
    std::string out;
    for (size_t i = 0; i < body.size(); i += piece) {
        const std::string part = body.substr(i, piece);
        char size[32];
        snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Holds what the reader reported at the end, by value, so it can be checked after the reader is
// gone. The body is gathered by the sink while feeding; the other fields are filled in afterwards.
struct Outcome {
    State state = State::Head;
    std::string body;
    HttpReplyHead head;
    bool cutShort = false;
    bool extra = false;
    bool decodeError = false;
    bool anyByte = false;
    bool headDone = false;
};

// Reads `bytes` in pieces of `step` bytes (0: all at once), then the peer's close if asked.
Outcome read(const std::string& bytes, size_t step, bool close) {
    Outcome o;
    // Returning true tells the reader to go on. Pieces are appended as they come, so how the
    // decoder splits its output does not matter to the comparison.
    HttpReplyReader reader([&](std::string_view piece) {
        o.body.append(piece);
        return true;
    });
    // One more than the size puts all the bytes in a single piece and keeps the step above zero.
    if (step == 0) step = bytes.size() + 1;
    // Feeding does not stop when the reader reaches Done or Failed, so the final state must also
    // survive the bytes that follow. Empty input never calls feed().
    for (size_t i = 0; i < bytes.size(); i += step) reader.feed(std::string_view(bytes).substr(i, step));
    // Without this call, a reply has to complete or fail on its bytes alone.
    if (close) reader.finish();
    o.state = reader.state();
    o.head = reader.head();
    o.cutShort = reader.cutShort();
    o.extra = reader.extraBytes();
    o.decodeError = reader.decodeError();
    o.anyByte = reader.anyByte();
    o.headDone = reader.headDone();
    return o;
}

const std::string kText =
    "Each piece of the body, however the bytes are cut, comes out whole and in order. " +
    std::string(3000, 'z') + " and the end.";

// Every reply is read whole, one byte at a time and in odd pieces, with the same outcome.
TEST(HttpReplyReader, ReadsEachFramingAndEncodingHoweverTheBytesAreCut) {
    using F = HttpReplyHead::Framing;
    // The second argument selects the wrapper: 31 gives the bytes sent below as gzip, 15 the
    // zlib-wrapped deflate and -15 the raw one. Both deflate forms go out under the same header
    // value, so the reader has to tell them apart from the data.
    const std::string gz = nettest::deflated(kText, 31);
    const std::string zl = nettest::deflated(kText, 15);
    const std::string raw = nettest::deflated(kText, -15);
    // Zlib inside gzip. The headers name the encodings in the order they were applied, deflate and
    // then gzip, so the reader must undo them in reverse.
    const std::string twice = nettest::deflated(zl, 31);
    struct Case {
        const char* name;
        std::string bytes;
        bool close;  // the peer closes after the bytes
        std::string body;
        F framing;
        bool keepAlive;
        int32_t status = 200;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, "hello", F::Length,
         true},
        {"a status line without a reason", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", false,
         "ok", F::Length, true},
        {"names in any case, bare LF lines", "HTTP/1.1 200 OK\ncontent-LENGTH:5\n\nhello", false,
         "hello", F::Length, true},
        {"interim replies skipped",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: x\r\n\r\n"
         "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         false, "ok", F::Length, true, 201},
        {"chunks with extensions and trailers",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;name=v\r\nhello\r\n"
         "6\r\n world\r\nA\r\n, 10 bytes\r\n0\r\nX-Sum: 1\r\nX-More: 2\r\n\r\n",
         false, "hello world, 10 bytes", F::Chunked, true},
        {"chunks win over a length, and end the connection",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n"
         "2\r\nab\r\n0\r\n\r\n",
         false, "ab", F::Chunked, false},
        {"to the close", "HTTP/1.1 200 OK\r\n\r\nall of it", true, "all of it", F::Close, false},
        {"HTTP/1.0 ends the connection", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi", false,
         "hi", F::Length, false},
        {"Connection: close", "HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 2\r\n\r\nhi",
         false, "hi", F::Length, false},
        {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 7\r\n\r\n", false, "", F::None,
         true, 204},
        {"empty by length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, "", F::Length,
         true},
        {"gzip by length",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
             std::to_string(gz.size()) + "\r\n\r\n" + gz,
         false, kText, F::Length, true},
        {"gzip in chunks",
         "HTTP/1.1 200 OK\r\nContent-Encoding: x-gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
             chunked(gz, 7),
         false, kText, F::Chunked, true},
        {"deflate, zlib-wrapped, to the close",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + zl, true, kText, F::Close,
         false},
        {"deflate, raw",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
             std::to_string(raw.size()) + "\r\n\r\n" + raw,
         false, kText, F::Length, true},
        {"deflate, then gzip",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Encoding: gzip\r\n"
         "Content-Length: " + std::to_string(twice.size()) + "\r\n\r\n" + twice,
         false, kText, F::Length, true},
        {"identity is no encoding",
         "HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 2\r\n\r\nhi", false,
         "hi", F::Length, true},
    };
    for (const auto& c : cases) {
        // One byte at a time puts a feed boundary inside every CRLF, chunk size and compressed
        // header; 13 makes boundaries that fall at uneven places in the framing.
        for (size_t step : {size_t{0}, size_t{1}, size_t{13}}) {
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(step));
            Outcome o = read(c.bytes, step, c.close);
            EXPECT_EQ(o.state, State::Done);
            EXPECT_EQ(o.body, c.body);
            EXPECT_EQ(o.head.status, c.status);
            EXPECT_EQ(o.head.framing, c.framing);
            EXPECT_EQ(o.head.keepAlive, c.keepAlive);
            // The final empty line and any trailers belong to the reply, so a reader that stopped
            // right after the zero-size chunk would count them as extra.
            EXPECT_FALSE(o.extra);
        }
    }
}

TEST(HttpReplyReader, KeepsHeadersAsSentAndTellsAnEncodedLength) {
    const std::string gz = nettest::deflated("abc", 31);
    Outcome o = read("HTTP/1.1 404 Not Found\r\nX-A: one\r\nX-Folded: a\r\n  b\r\nSet-Cookie: s=1\r\n"
                     "Content-Encoding: gzip\r\nContent-Length: " +
                         std::to_string(gz.size()) + "\r\n\r\n" + gz,
                     0, false);
    ASSERT_EQ(o.state, State::Done);
    EXPECT_EQ(o.head.status, 404);
    EXPECT_TRUE(o.head.encoded);
    // The length stays that of the gzip bytes on the wire, not the 3 bytes of decoded body.
    EXPECT_EQ(o.head.contentLength, gz.size());
    // Lookup ignores case, while the stored name keeps its spelling. The assertion must stop the
    // test here, since the next line dereferences the pointer.
    ASSERT_NE(o.head.header("x-folded"), nullptr);
    // The fold, a line break and two spaces, collapses to one space.
    EXPECT_EQ(*o.head.header("x-folded"), "a b");
    EXPECT_EQ(o.head.headers.front(), (std::pair<std::string, std::string>{"X-A", "one"}));
    EXPECT_EQ(o.body, "abc");
}

TEST(HttpReplyReader, RefusesMalformedReplies) {
    const std::string gz = nettest::deflated(kText, 31);
    std::string badGz = gz;
    // XOR with a nonzero value is certain to change the byte, and the middle of the stream lies
    // past the gzip header, so the damage hits the compressed data.
    badGz[badGz.size() / 2] = static_cast<char>(badGz[badGz.size() / 2] ^ 0x55);
    // Sent with its own size as Content-Length, so the framing is complete while the gzip stream
    // is not. That makes it a decoding error rather than a short reply.
    const std::string cutGz = gz.substr(0, gz.size() / 2);
    struct Case {
        const char* name;
        std::string bytes;
        // Separates failures of the content encoding, unsupported ones included, from failures of
        // the HTTP framing.
        bool decodeError;
    } cases[] = {
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false},
        {"HTTP/2 status line", "HTTP/2 200\r\n\r\n", false},
        {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false},
        {"an upgrade", "HTTP/1.1 101 Switching\r\n\r\n", false},
        {"lengths disagree", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n",
         false},
        {"length not a number", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false},
        {"length too large", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n",
         false},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         false},
        {"chunk size missing",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\nhello\r\n0\r\n\r\n", false},
        {"chunk size too large",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000000000000000\r\n", false},
        {"chunk longer than its size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", false},
        {"head without end", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'a'), false},
        {"an encoding we did not ask for",
         "HTTP/1.1 200 OK\r\nContent-Encoding: br\r\nContent-Length: 1\r\n\r\nx", true},
        {"more encodings than any server applies",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip, gzip, gzip, gzip, gzip, gzip\r\n"
         "Content-Length: 1\r\n\r\nx",
         true},
        {"gzip damaged",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
             std::to_string(badGz.size()) + "\r\n\r\n" + badGz,
         true},
        {"gzip stream ends before its length does",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
             std::to_string(cutGz.size()) + "\r\n\r\n" + cutGz,
         true},
    };
    for (const auto& c : cases) {
        for (size_t step : {size_t{0}, size_t{1}}) {
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(step));
            // No close is reported, so the reader must refuse by itself. The endless head, for
            // instance, has to fail on its 70000 bytes instead of waiting for more.
            Outcome o = read(c.bytes, step, false);
            EXPECT_EQ(o.state, State::Failed);
            EXPECT_EQ(o.decodeError, c.decodeError);
            EXPECT_FALSE(o.cutShort);
        }
    }
}

TEST(HttpReplyReader, AClosedConnectionEndsOnlyARepliesOfNoKnownEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        State state;
        // Set when the close interrupts a reply that had begun. A connection that closes without a
        // byte fails too, but is not cut short.
        bool cutShort;
        bool anyByte;
        // Stays false after an interim reply, whose head is not the one being waited for.
        bool headDone;
    } cases[] = {
        {"nothing at all", "", State::Failed, false, false, false},
        {"half a head", "HTTP/1.1 200 OK\r\nContent-", State::Failed, true, true, false},
        {"an interim reply only", "HTTP/1.1 100 Continue\r\n\r\n", State::Failed, true, true,
         false},
        {"short of its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello",
         State::Failed, true, true, true},
        {"chunks without the last",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", State::Failed,
         true, true, true},
        {"to the close", "HTTP/1.1 200 OK\r\n\r\nhello", State::Done, false, true, true},
        {"whole by length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", State::Done,
         false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The close is always reported here, even after a reply that is already whole by its
        // length; that one must remain Done.
        Outcome o = read(c.bytes, 0, true);
        EXPECT_EQ(o.state, c.state);
        EXPECT_EQ(o.cutShort, c.cutShort);
        EXPECT_EQ(o.anyByte, c.anyByte);
        EXPECT_EQ(o.headDone, c.headDone);
    }
}

TEST(HttpReplyReader, StopsWhenTheSinkRefusesAndNotesBytesPastTheEnd) {
    // A body that decodes to far more than it is stops at the first refused piece.
    const std::string bomb = nettest::deflated(std::string(8 << 20, 'a'), 31);
    size_t taken = 0;
    HttpReplyReader reader([&](std::string_view piece) {
        taken += piece.size();
        // Refuses once the total reaches 100000. With pieces of 16384 bytes, say, six make 98304
        // and go on, and the seventh makes 114688 and stops.
        return taken < 100000;
    });
    // The whole reply arrives in one feed(), so the refusal has to take effect between output
    // pieces within that call.
    reader.feed("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
    EXPECT_EQ(reader.state(), State::Failed);
    // Tells a refusal by the sink from the other ways to reach Failed.
    EXPECT_TRUE(reader.stopped());
    // Leaves room for the piece that crosses the limit, yet is far below the 8388608 bytes a full
    // decode would deliver.
    EXPECT_LT(taken, size_t{200000});

    // The length covers just "hi"; the 17 bytes behind it must be noted without entering the body
    // or undoing Done.
    Outcome o = read("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiHTTP/1.1 200 OK\r\n", 0, false);
    EXPECT_EQ(o.state, State::Done);
    EXPECT_EQ(o.body, "hi");
    EXPECT_TRUE(o.extra);
}

}  // namespace
