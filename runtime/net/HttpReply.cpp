/*
 * Reads a reply as a state machine driven by its input: feed() passes a shrinking view of the new
 * bytes to takeHead() or takeBody(), which cut off what they use. Once the head is whole,
 * parseHead() picks the framing and builds the decoders; body bytes then go through deliver(),
 * decoder by decoder, to the sink. endBody() leads to Done and fail() to Failed, and neither state
 * is left again. pending_ holds the unfinished head first and unfinished chunk lines later. The
 * owner must call finish() when the connection closes, since a reply framed by the close ends only
 * there.
 */
#include "runtime/net/HttpReply.h"

#include <strings.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace rt {

namespace {

bool sameHeaderName(std::string_view a, std::string_view b) {
    // Equal sizes come first: the compare is bounded by a's size, so "Content" would otherwise
    // match "Content-Length". The bound is needed because a view has no null at its end.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimSpace(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Calls fn on each comma-separated token of every header named `name`, trimmed and lower-cased.
template <typename Fn>
void forEachToken(const UrlFields& headers, std::string_view name, Fn fn) {
    for (const auto& [k, v] : headers) {
        if (!sameHeaderName(k, name)) continue;
        std::string_view rest = v;
        while (true) {
            const size_t comma = rest.find(',');
            // With no comma left, substr(0, npos) takes the whole rest. Empty tokens are dropped,
            // so "a,,b" calls fn twice and an empty value not at all.
            const std::string_view token = trimSpace(rest.substr(0, comma));
            if (!token.empty()) fn(lowerAscii(token));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
}

bool readLength(std::string_view s, uint64_t& out) {
    // Nineteen digits reach at most 9999999999999999999, which is below 2^64, so the sum below
    // cannot overflow. Signs, spaces and an empty string are refused, and `out` is left alone on
    // failure.
    if (s.empty() || s.size() > 19) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    out = v;
    return true;
}

}  // namespace

// The pointer goes into `headers` itself, so it is good only while they stay unchanged and the
// head lives.
const std::string* HttpReplyHead::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (sameHeaderName(k, name)) return &v;
    return nullptr;
}

// ---- decoding ----------------------------------------------------------------------------------

// gzip, or deflate in its zlib wrapping or raw (both are seen under the name "deflate").
struct HttpReplyReader::Decoder {
    enum class Kind { Gzip, Deflate };
    explicit Decoder(Kind k) : kind(k) {}
    // inflateEnd() is owed only after inflateInit2() succeeded, which is what `started` records.
    // The stream owns memory through z, so a copied Decoder would free it twice; hence no copies.
    ~Decoder() {
        if (started) inflateEnd(&z);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    Kind kind;
    z_stream z{};
    bool started = false;
    bool ended = false;
    std::string lead;  // deflate's first bytes, until they tell the wrapping

    // Feeds compressed bytes; each decoded piece goes to `out`. False with `error` set when the
    // bytes are not of the encoding, or when `out` refused a piece (error left empty).
    template <typename Out>
    bool take(std::string_view in, Out&& out, std::string& error) {
        if (ended) return true;  // what follows the stream's end is not part of the body
        if (!started) {
            // zlib reads the format from this number: 15 is the largest window with a zlib header,
            // 16 more asks for a gzip header, and a negative value means a raw stream without a
            // header.
            int bits = 15 + 16;
            if (kind == Kind::Deflate) {
                // One byte cannot tell the wrapping, so a first piece of a single byte is kept
                // here and reported as taken. Decoding then starts from `lead`, which holds the
                // earlier byte too.
                lead.append(in);
                if (lead.size() < 2) return true;
                const auto cmf = static_cast<uint8_t>(lead[0]);
                const auto flg = static_cast<uint8_t>(lead[1]);
                // A zlib header names method 8 in its low four bits and is a multiple of 31 as a
                // 16-bit number. For 0x78 0x9C: the low bits are 8, and 120 * 256 + 156 = 30876 =
                // 31 * 996, so it is wrapped.
                const bool wrapped = (cmf & 0x0F) == 8 && (cmf * 256 + flg) % 31 == 0;
                bits = wrapped ? 15 : -15;
                in = lead;
            }
            if (inflateInit2(&z, bits) != Z_OK) {
                error = "the decoder would not start";
                return false;
            }
            started = true;
        }
        std::array<unsigned char, 16 * 1024> buffer;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        // A full buffer may mean that inflate() still holds output, so the loop goes on even when
        // the input is used up. It stops once the input is gone and the buffer was not filled.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            const int rc = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR is no failure here: it only says that no progress was possible, as when
            // the last round filled the buffer exactly and nothing was left to write.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                error = std::string("the body is not of its encoding: ") + (z.msg ? z.msg : "?");
                return false;
            }
            const size_t n = buffer.size() - z.avail_out;
            if (n > 0 && !out(std::string_view(reinterpret_cast<const char*>(buffer.data()), n)))
                return false;
            if (rc == Z_STREAM_END) {
                ended = true;
                break;
            }
            if (rc == Z_BUF_ERROR) break;  // no progress possible until more input
        } while (z.avail_in > 0 || z.avail_out == 0);
        // `in` may be a view of `lead` during the loop, so `lead` can be emptied only after it.
        if (kind == Kind::Deflate) lead.clear();
        return true;
    }
};

// ---- reading -----------------------------------------------------------------------------------

HttpReplyReader::HttpReplyReader(BodySink sink) : sink_(std::move(sink)) {}
HttpReplyReader::~HttpReplyReader() = default;

HttpReplyReader::State HttpReplyReader::feed(std::string_view bytes) {
    // Set before parsing, so it holds even if these bytes turn out not to be a reply. finish()
    // uses it to tell a silent close from a cut head.
    if (!bytes.empty() && state_ != State::Done && state_ != State::Failed) anyByte_ = true;
    // One call may carry the head, the whole body and more, so the state is looked at again after
    // each step. An interim 1xx reply leaves the state at Head, and the next round reads the
    // following head from the same bytes.
    while (!bytes.empty() && (state_ == State::Head || state_ == State::Body)) {
        const bool ok = state_ == State::Head ? takeHead(bytes) : takeBody(bytes);
        if (!ok) break;
    }
    // Reached both when this call ended the reply with bytes to spare and when a later call brings
    // bytes after Done.
    if (state_ == State::Done && !bytes.empty()) extra_ = true;
    return state_;
}

// Call it when the peer closes. Done and Failed stay as they are. A body framed by the close may
// still fail here, because endBody() checks that its compressed stream was complete.
HttpReplyReader::State HttpReplyReader::finish() {
    if (state_ == State::Head) {
        cutShort_ = anyByte_;
        fail(anyByte_ ? "the connection closed inside the reply's head"
                      : "the connection closed with no reply");
    } else if (state_ == State::Body) {
        if (head_.framing == HttpReplyHead::Framing::Close) {
            endBody();
        } else {
            cutShort_ = true;
            fail("the connection closed before the reply's end");
        }
    }
    return state_;
}

// Returns false in every case, so that a caller can record the failure and stop in one `return
// fail(...)`.
bool HttpReplyReader::fail(std::string why, bool decoding) {
    state_ = State::Failed;
    error_ = std::move(why);
    decodeError_ = decoding;
    return false;
}

bool HttpReplyReader::takeHead(std::string_view& bytes) {
    // The block ends at the first empty line; only the new bytes (and the three before them)
    // are searched.
    const size_t before = pending_.size();
    // `before` is at most kMaxHeadBytes, since a longer unfinished head has already failed, so
    // this cannot wrap below zero. The four spare bytes let a head near the limit arrive with its
    // closing line ends.
    const size_t room = kMaxHeadBytes + 4 - before;
    const std::string_view taken = bytes.substr(0, room);
    pending_.append(taken);
    // The longest ending searched for is LF CR LF. Stepping back three bytes finds one split
    // between two calls, without searching the whole head again each time.
    const size_t from = before >= 3 ? before - 3 : 0;
    size_t end = std::string::npos;
    size_t endLen = 0;
    for (size_t i = from; i < pending_.size(); ++i) {
        if (pending_[i] != '\n') continue;
        if (i + 1 < pending_.size() && pending_[i + 1] == '\n') {
            end = i + 1;
            endLen = 1;
            break;
        }
        if (i + 2 < pending_.size() && pending_[i + 1] == '\r' && pending_[i + 2] == '\n') {
            end = i + 1;
            endLen = 2;
            break;
        }
    }
    if (end == std::string::npos) {
        bytes.remove_prefix(taken.size());
        if (pending_.size() > kMaxHeadBytes) return fail("the reply's head is too long");
        return true;
    }
    // Bytes past the block go back to the caller's view.
    const size_t used = end + endLen - before;
    // Positions count from the start of pending_, but `bytes` holds only the new part. With 20
    // bytes kept from before, end at 30 and a CR LF of 2, 30 + 2 - 20 = 12 new bytes are used.
    bytes.remove_prefix(used);
    std::string block = pending_.substr(0, end);
    pending_.clear();
    // The check above covers a head with no end yet; this one covers a head whose end was found
    // within the few spare bytes past the limit.
    if (block.size() > kMaxHeadBytes) return fail("the reply's head is too long");
    return parseHead(block);
}

// Works on a local head and moves it into head_ late, so an interim reply or a bad status line
// leaves nothing behind. `block` ends with the last header's LF, without the empty line.
bool HttpReplyReader::parseHead(std::string_view block) {
    HttpReplyHead head;
    size_t nl = block.find('\n');
    // In "HTTP/1.1 200 OK" the minor version is at 7, a space at 8, the status at 9 to 11 and
    // another space at 12. A line of exactly 12 characters, with no reason, is accepted.
    std::string_view statusLine = block.substr(0, nl);
    if (!statusLine.empty() && statusLine.back() == '\r') statusLine.remove_suffix(1);
    // "HTTP/1.x NNN reason"
    if (statusLine.size() < 12 || !statusLine.starts_with("HTTP/1.") || statusLine[8] != ' ' ||
        (statusLine[7] != '0' && statusLine[7] != '1') ||
        (statusLine.size() > 12 && statusLine[12] != ' '))
        return fail("not an HTTP/1 status line");
    head.minorVersion = statusLine[7] - '0';
    int32_t status = 0;
    for (size_t i = 9; i < 12; ++i) {
        const char c = statusLine[i];
        if (c < '0' || c > '9') return fail("not an HTTP/1 status line");
        status = status * 10 + (c - '0');
    }
    if (status < 100) return fail("not an HTTP/1 status line");
    head.status = status;

    std::string_view rest = nl == std::string_view::npos ? std::string_view{} : block.substr(nl + 1);
    while (!rest.empty()) {
        nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if ((line.front() == ' ' || line.front() == '\t') && !head.headers.empty()) {
            // An old-style folded line continues the header above it.
            std::string& value = head.headers.back().second;
            const std::string_view more = trimSpace(line);
            if (!more.empty()) value.append(value.empty() ? "" : " ").append(more);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;  // not a header: nothing to keep
        const std::string_view name = trimSpace(line.substr(0, colon));
        if (name.empty()) continue;
        head.headers.emplace_back(std::string(name), std::string(trimSpace(line.substr(colon + 1))));
    }

    if (status < 200) {
        // An interim reply: the real one follows on the same connection.
        if (status == 101) return fail("the server switched protocols");
        // state_ is still Head and pending_ is empty, so feed() starts on the next head.
        return true;
    }

    bool hasTransferCoding = false;
    bool chunked = false;
    forEachToken(head.headers, "Transfer-Encoding", [&](const std::string& token) {
        hasTransferCoding = true;
        // Overwritten by each token, so the last one decides: anything listed after "chunked"
        // turns it off, and the body is then read to the close.
        chunked = token == "chunked";  // only a last coding of chunks frames the body
    });
    bool hasLength = false;
    bool badLength = false;
    uint64_t length = 0;
    forEachToken(head.headers, "Content-Length", [&](const std::string& token) {
        uint64_t v = 0;
        // A repeated length is accepted if it agrees: "5, 5" is 5, while "5, 6" is bad. The
        // verdict counts only if the length is what frames the body.
        if (!readLength(token, v) || (hasLength && v != length)) badLength = true;
        hasLength = true;
        length = v;
    });
    // The order is the rule: 204 and 304 have no body whatever their headers say, and a transfer
    // coding wins over a length.
    if (status == 204 || status == 304) {
        head.framing = HttpReplyHead::Framing::None;
    } else if (hasTransferCoding) {
        head.framing =
            chunked ? HttpReplyHead::Framing::Chunked : HttpReplyHead::Framing::Close;
    } else if (hasLength) {
        if (badLength) return fail("the reply's length is not a length");
        head.framing = HttpReplyHead::Framing::Length;
        head.contentLength = length;
    } else {
        head.framing = HttpReplyHead::Framing::Close;
    }
    bool closeAsked = false;
    forEachToken(head.headers, "Connection", [&](const std::string& token) {
        if (token == "close") closeAsked = true;
    });
    // A reply with both a length and chunks was framed by the chunks, but such a peer is not one
    // to send another request to.
    head.keepAlive = head.minorVersion == 1 && !closeAsked &&
                     head.framing != HttpReplyHead::Framing::Close &&
                     !(hasTransferCoding && hasLength);

    if (head.framing != HttpReplyHead::Framing::None) {
        // Codings are listed in the order they were applied: the last is undone first.
        std::vector<Decoder::Kind> codings;
        bool unknown = false;
        forEachToken(head.headers, "Content-Encoding", [&](const std::string& token) {
            if (token == "identity") return;
            if (token == "gzip" || token == "x-gzip") {
                codings.push_back(Decoder::Kind::Gzip);
            } else if (token == "deflate") {
                codings.push_back(Decoder::Kind::Deflate);
            } else {
                unknown = true;
            }
        });
        if (unknown || codings.size() > kMaxCodings) {
            // Stored before failing, so that head() still gives the status and headers. headDone_
            // stays false.
            head_ = std::move(head);
            return fail("the reply's encoding is not gzip or deflate", true);
        }
        // "deflate, gzip" means gzip was applied last, so the gzip decoder goes first in decoders_
        // and passes its output to the deflate one.
        for (auto it = codings.rbegin(); it != codings.rend(); ++it)
            decoders_.push_back(std::make_unique<Decoder>(*it));
        head.encoded = !codings.empty();
    }
    head_ = std::move(head);
    headDone_ = true;
    state_ = State::Body;
    left_ = head_.contentLength;
    chunk_ = Chunk::Size;
    // No body byte will come to trigger the end, so it is declared here; otherwise the reader
    // would wait on a kept connection.
    if (head_.framing == HttpReplyHead::Framing::None ||
        (head_.framing == HttpReplyHead::Framing::Length && left_ == 0))
        return endBody();
    return true;
}

bool HttpReplyReader::takeBody(std::string_view& bytes) {
    switch (head_.framing) {
        case HttpReplyHead::Framing::Length: {
            // The minimum is taken in 64 bits before narrowing, so a length beyond size_t is not
            // cut down by the cast. Bytes past the length stay in `bytes` for feed() to notice.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(left_, bytes.size()));
            const std::string_view piece = bytes.substr(0, n);
            bytes.remove_prefix(n);
            left_ -= n;
            if (!deliver(piece)) return false;
            return left_ == 0 ? endBody() : true;
        }
        // There is no end to find in the bytes; finish() ends this body.
        case HttpReplyHead::Framing::Close: {
            const std::string_view piece = bytes;
            bytes = {};
            return deliver(piece);
        }
        case HttpReplyHead::Framing::Chunked:
            return takeChunked(bytes);
        case HttpReplyHead::Framing::None:
            break;
    }
    return endBody();
}

bool HttpReplyReader::takeLine(std::string_view& bytes, std::string& line) {
    const size_t nl = bytes.find('\n');
    const std::string_view part = bytes.substr(0, nl);
    // Counts what earlier calls left in pending_, so a line sent in small pieces meets the same
    // limit. The CR is counted, the LF is not.
    if (pending_.size() + part.size() > kMaxLineBytes) return fail("a chunk line is too long");
    pending_.append(part);
    if (nl == std::string_view::npos) {
        bytes = {};
        return false;
    }
    bytes.remove_prefix(nl + 1);
    line = std::move(pending_);
    pending_.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Goes round Size, Data and DataEnd for each chunk, then to Trailer after a chunk of size 0. "5",
// "hello", an empty line, "0" and an empty line, each line ended by CR LF, deliver "hello" and end
// the body. chunk_, left_ and pending_ keep the place between calls, so the input may break
// anywhere.
bool HttpReplyReader::takeChunked(std::string_view& bytes) {
    std::string line;
    while (!bytes.empty()) {
        switch (chunk_) {
            case Chunk::Size: {
                // takeLine() gives false both for a line not yet whole and for one too long. Only
                // the second is a failure; the first has used up the bytes and waits for more.
                if (!takeLine(bytes, line)) return state_ != State::Failed;
                // hex digits, then perhaps extensions after ";" (ignored)
                size_t i = 0;
                uint64_t size = 0;
                while (i < line.size()) {
                    const char c = line[i];
                    int d = c >= '0' && c <= '9'   ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
                    if (d < 0) break;
                    // Fifteen hex digits are 60 bits, so size cannot overflow. Leading zeros count
                    // as digits too. "1a;x" gives 1 * 16 + 10 = 26, and the rest is left to the
                    // check below.
                    if (i >= 15) return fail("a chunk's size is too large");
                    size = size * 16 + static_cast<uint64_t>(d);
                    ++i;
                }
                const std::string_view after = trimSpace(std::string_view(line).substr(i));
                if (i == 0 || (!after.empty() && after.front() != ';'))
                    return fail("a chunk's size is not a number");
                left_ = size;
                chunk_ = size == 0 ? Chunk::Trailer : Chunk::Data;
                break;
            }
            case Chunk::Data: {
                const size_t n = static_cast<size_t>(std::min<uint64_t>(left_, bytes.size()));
                const std::string_view piece = bytes.substr(0, n);
                bytes.remove_prefix(n);
                left_ -= n;
                if (!deliver(piece)) return false;
                if (left_ == 0) chunk_ = Chunk::DataEnd;
                break;
            }
            case Chunk::DataEnd:
                if (!takeLine(bytes, line)) return state_ != State::Failed;
                // The chunk's data must be followed at once by a line end, so this line has to be
                // empty.
                if (!line.empty()) return fail("a chunk runs past its size");
                chunk_ = Chunk::Size;
                break;
            case Chunk::Trailer:
                if (!takeLine(bytes, line)) return state_ != State::Failed;
                // Trailing headers are read past: what the head said is what the reply says.
                trailerBytes_ += line.size();
                // Counted over all trailer lines together, since kMaxLineBytes bounds only a
                // single one.
                if (trailerBytes_ > kMaxHeadBytes) return fail("the reply's trailer is too long");
                if (line.empty()) return endBody();
                break;
        }
    }
    return true;
}

// The views handed to the sink lie in the caller's bytes or in a decoder's local buffer, so they
// are good only during the call; a sink that keeps the data must copy it.
bool HttpReplyReader::deliver(std::string_view raw) {
    if (raw.empty()) return true;
    if (decoders_.empty()) {
        if (sink_(raw)) return true;
        stopped_ = true;
        return fail("the body was refused");
    }
    std::string why;
    // take() returns false both for bad data and for a refusal further down the chain. This flag
    // tells the two apart, so a refusal is not reported as a decoding error.
    bool refused = false;
    // Each decoder's pieces go to the next; the last one's to the sink.
    std::function<bool(size_t, std::string_view)> pass = [&](size_t level,
                                                             std::string_view piece) {
        if (level == decoders_.size()) {
            if (sink_(piece)) return true;
            refused = true;
            return false;
        }
        return decoders_[level]->take(
            piece, [&](std::string_view out) { return pass(level + 1, out); }, why);
    };
    if (pass(0, raw)) return true;
    if (refused) {
        stopped_ = true;
        return fail("the body was refused");
    }
    return fail(why, true);
}

// Reached from every framing, so the check on the decoders is made however the body ended. A lone
// byte still held in `lead` counts as a stream cut short.
bool HttpReplyReader::endBody() {
    for (const auto& d : decoders_) {
        // A compressed body whose stream stopped early lost its end, even when the framing did
        // not (a body of no bytes at all is empty, not cut).
        if (!d->ended && (d->started || !d->lead.empty()))
            return fail("the compressed body ends before its stream does", true);
    }
    state_ = State::Done;
    return true;
}

}  // namespace rt
