// The reader of one HTTP/1.x reply: bytes from the connection in, the head (status and headers,
// 1xx replies skipped), the body's pieces (chunks undone, gzip and deflate decoded) and its end
// out. It does no I/O and keeps no body: the connection feeds it and takes the pieces as they come.
// It is not a general HTTP parser: replies to GET and POST only (no HEAD), no upgrades.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/Url.h"

namespace rt {

struct HttpReplyHead {
    int32_t status = 0;
    int32_t minorVersion = 1;  // HTTP/1.0 or HTTP/1.1
    UrlFields headers;         // as received, names as sent
    // How the body ends: a length, chunks, the connection's close, or no body at all (204, 304).
    enum class Framing { Length, Chunked, Close, None };
    Framing framing = Framing::Close;
    uint64_t contentLength = 0;  // with Framing::Length
    bool encoded = false;        // gzip or deflate (once or more): the bytes are not what is kept
    // The connection may carry a further request once this reply has ended.
    bool keepAlive = false;

    // The first header of that name (any case), or nullptr.
    const std::string* header(std::string_view name) const;
};

class HttpReplyReader {
public:
    enum class State { Head, Body, Done, Failed };
    // Takes one decoded piece of the body; false stops the reader (State::Failed, stopped()).
    using BodySink = std::function<bool(std::string_view)>;

    // lifecycle
    explicit HttpReplyReader(BodySink sink);
    ~HttpReplyReader();
    HttpReplyReader(const HttpReplyReader&) = delete;
    HttpReplyReader& operator=(const HttpReplyReader&) = delete;

    // reading
    // Reads what it can of `bytes`; bytes after the reply's end are not read (a peer that sends
    // more than one reply is not one to keep). Returns the state after them.
    State feed(std::string_view bytes);
    // The peer closed the connection: the end of a reply framed by the close, a cut otherwise.
    State finish();

    // the result
    State state() const { return state_; }
    const HttpReplyHead& head() const { return head_; }
    bool headDone() const { return state_ == State::Body || state_ == State::Done || headDone_; }
    // Some reply byte arrived (a kept connection that dies before this may be tried again).
    bool anyByte() const { return anyByte_; }
    // The body sink refused a piece.
    bool stopped() const { return stopped_; }
    // The reply ended before the end its head announced.
    bool cutShort() const { return cutShort_; }
    // Bytes of `feed` left unread after the end.
    bool extraBytes() const { return extra_; }
    // What went wrong, and whether it is the body's encoding (else the framing).
    const std::string& error() const { return error_; }
    bool decodeError() const { return decodeError_; }

    // limits
    static constexpr size_t kMaxHeadBytes = 64 * 1024;
    static constexpr size_t kMaxLineBytes = 8 * 1024;
    static constexpr size_t kMaxCodings = 5;

private:
    struct Decoder;
    enum class Chunk { Size, Data, DataEnd, Trailer };

    bool takeHead(std::string_view& bytes);
    bool parseHead(std::string_view block);
    bool takeBody(std::string_view& bytes);
    bool takeChunked(std::string_view& bytes);
    // One line of the chunk framing, CR LF or LF ended; false when it is not whole yet.
    bool takeLine(std::string_view& bytes, std::string& line);
    bool deliver(std::string_view raw);
    bool endBody();
    bool fail(std::string why, bool decoding = false);

    BodySink sink_;
    State state_ = State::Head;
    HttpReplyHead head_;
    std::string pending_;  // an unfinished head or chunk line
    std::vector<std::unique_ptr<Decoder>> decoders_;  // in the order they are undone
    uint64_t left_ = 0;  // of the length, or of the chunk
    Chunk chunk_ = Chunk::Size;
    size_t trailerBytes_ = 0;
    bool headDone_ = false;
    bool anyByte_ = false;
    bool stopped_ = false;
    bool cutShort_ = false;
    bool extra_ = false;
    bool decodeError_ = false;
    std::string error_;
};

}  // namespace rt
