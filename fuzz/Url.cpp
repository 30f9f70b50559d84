// Addresses and their encodings from servers and pages: the URL parser and resolver (base and
// link on the first two lines), the browser escape forms and the form encoding. A parsed or
// resolved address reads back as itself; each encoding of valid UTF-8 decodes back to the same
// text.
#include <string>

#include "FuzzInput.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/net/Url.h"

namespace {
// What the policy checks (text, host, port) must be what a second reading, the loader's, sees.
void checkReadsBackTheSame(const rt::Url& url) {
    const auto again = rt::Url::parse(url.text());
    fuzz::check(again.has_value(), "a parsed address parses again");
    fuzz::check(again->text() == url.text() && again->host() == url.host() &&
                    again->port() == url.port() && again->path() == url.path() &&
                    again->query() == url.query() && again->fragment() == url.fragment(),
                "a parsed address reads back as the same parts");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    if (auto url = rt::Url::parse(in)) {
        (void)url->lastSegment();
        (void)url->queryFields();
        (void)url->queryField("a");
        (void)url->withoutQuery();
        checkReadsBackTheSame(*url);
    }
    const size_t cut = in.find('\n');
    if (cut != std::string_view::npos) {
        if (auto url = rt::Url::resolve(in.substr(0, cut), in.substr(cut + 1)))
            checkReadsBackTheSame(*url);
    }

    (void)rt::unescape(in);
    (void)rt::decodeURI(in);
    (void)rt::decodeURIComponent(in);
    (void)rt::formDecode(in);
    (void)rt::formDecodeFields(in);
    (void)rt::percentDecode(in);
    (void)rt::encodeRawUrl(in);
    (void)rt::formEncodeFields(rt::formDecodeFields(in));

    if (!rt::utf16::isValidUtf8(in)) return 0;
    const std::string text(in);
    fuzz::check(rt::unescape(rt::escape(in)) == text, "unescape(escape(x)) == x");
    fuzz::check(rt::decodeURI(rt::encodeURI(in)) == text, "decodeURI(encodeURI(x)) == x");
    fuzz::check(rt::decodeURIComponent(rt::encodeURIComponent(in)) == text,
                "decodeURIComponent(encodeURIComponent(x)) == x");
    fuzz::check(rt::formDecode(rt::formEncode(in)) == text, "formDecode(formEncode(x)) == x");
    return 0;
}
