// Addresses and their encodings from servers and pages: the URL parser and resolver (base and
// link on the first two lines), the browser escape forms and the form encoding. Each encoding
// of valid UTF-8 must decode back to the same text.
#include <string>

#include "FuzzInput.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    if (auto url = rt::Url::parse(in)) {
        (void)url->lastSegment();
        (void)url->queryFields();
        (void)url->queryField("a");
        (void)url->withoutQuery();
        fuzz::check(rt::Url::parse(url->text()).has_value(), "a parsed address parses again");
    }
    const size_t cut = in.find('\n');
    if (cut != std::string_view::npos)
        (void)rt::Url::resolve(in.substr(0, cut), in.substr(cut + 1));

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
