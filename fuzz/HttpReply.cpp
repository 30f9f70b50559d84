// Replies from web and patch servers: the HTTP/1 reply reader (head, length, chunks, the close,
// gzip and deflate). The first byte cuts the rest into pieces of that size; read in pieces or
// whole, a reply must give the same outcome, and a plain body read by its length is that length.
#include <string>

#include "FuzzInput.h"
#include "runtime/net/HttpReply.h"

namespace {

struct Outcome {
    rt::HttpReplyReader::State state;
    std::string body;
    bool cutShort;
};

Outcome readAll(std::string_view in, size_t step) {
    Outcome o{};
    rt::HttpReplyReader reader([&](std::string_view piece) {
        o.body.append(piece);
        // Decoded bodies are bounded here, as the loader bounds them by its maximum.
        return o.body.size() < (size_t{4} << 20);
    });
    for (size_t i = 0; i < in.size(); i += step) reader.feed(in.substr(i, step));
    reader.finish();
    o.state = reader.state();
    o.cutShort = reader.cutShort();
    if (o.state == rt::HttpReplyReader::State::Done) {
        const rt::HttpReplyHead& head = reader.head();
        fuzz::check(reader.headDone(), "a finished reply has its head");
        if (head.framing == rt::HttpReplyHead::Framing::Length && !head.encoded)
            fuzz::check(o.body.size() == head.contentLength, "a body read by length is that long");
    }
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = data[0] == 0 ? 1 : data[0];
    const std::string_view in = fuzz::text(data + 1, size - 1);
    const Outcome whole = readAll(in, in.size() + 1);
    const Outcome pieces = readAll(in, step);
    fuzz::check(whole.state == pieces.state, "pieces and whole end alike");
    fuzz::check(whole.cutShort == pieces.cutShort, "pieces and whole are cut alike");
    if (whole.state == rt::HttpReplyReader::State::Done)
        fuzz::check(whole.body == pieces.body, "pieces and whole give the same body");
    return 0;
}
