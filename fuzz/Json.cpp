// JSON text from outside (packets, settings, stored data) through the runtime's parse and the
// checked reader, which reads every member of an object as each kind the callers ask for. A
// parsed value written out must parse back to the same value.
#include <string>

#include "FuzzInput.h"
#include "runtime/io/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<rt::Json> j = rt::parseJson(fuzz::text(data, size), &error);
    if (!j) return 0;
    std::optional<rt::Json> again = rt::parseJson(rt::dumpJson(*j));
    fuzz::check(again && *again == *j, "JSON written out parses back to the same value");
    (void)rt::dumpJson(*j, 2);
    if (!j->is_object()) return 0;
    for (auto numbers : {rt::JsonReader::Numbers::Strict, rt::JsonReader::Numbers::FromText}) {
        rt::JsonReader r(*j, "fuzz", numbers);
        for (const auto& item : j->items()) {
            const std::string& key = item.key();
            (void)r.has(key);
            (void)r.int64(key);
            (void)r.number(key);
            (void)r.text(key);
            (void)r.flag(key);
            (void)r.object(key);
            (void)r.array(key);
            (void)r.nested(key);
            (void)r.optInt64(key);
            (void)r.optText(key);
            (void)r.optFlag(key);
        }
        (void)r.int64("missing");
        (void)r.error();
    }
    return 0;
}
