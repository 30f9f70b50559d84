// JSON text from outside (packets, settings, stored data) through the runtime's parse and the
// checked readers (the runtime's and the packet reader built on it), which read every member of
// an object as each kind the callers ask for. A parsed value written out must parse back to the
// same value; a packet read writes at most one line per field read and fails only by the
// rt::Error of a field that must decode.
#include <string>

#include "FuzzInput.h"
#include "OrbAPI/PacketReader.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Error.h"

namespace {

// Every accessor of the packet reader on `key`; each may write at most one line.
void ReadPacketField(OrbAPI::PacketReader& r, const std::string& key, const size_t& lines) {
    const auto once = [&](auto&& read) {
        const size_t before = lines;
        try {
            read();
        } catch (const rt::Error&) {
            // A field that must decode and does not: the caller's stop takes it.
        }
        fuzz::check(lines - before <= 1, "one debug line per field read");
    };
    once([&] { (void)r.Text(key); });
    once([&] { (void)r.Int(key); });
    once([&] { (void)r.Int32(key); });
    once([&] { (void)r.Number(key); });
    once([&] { (void)r.Flag(key); });
    once([&] { (void)r.Array(key); });
    once([&] { (void)r.Object(key); });
    once([&] { (void)r.OptText(key); });
    once([&] { (void)r.OptInt(key); });
    once([&] { (void)r.OptFlag(key); });
    once([&] { (void)r.Id(key); });
    once([&] { (void)r.JsonText(key); });
    once([&] { (void)r.NeedJsonText(key); });
    once([&] { (void)r.ReadResult(key); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<rt::Json> j = rt::parseJson(fuzz::text(data, size), &error);
    if (!j) return 0;
    std::optional<rt::Json> again = rt::parseJson(rt::dumpJson(*j));
    fuzz::check(again && *again == *j, "JSON written out parses back to the same value");
    (void)rt::dumpJson(*j, 2);
    // Freed leaves first, as a received packet is: an empty container of its kind is left.
    const auto kind = again->type();
    rt::releaseTree(*again);
    fuzz::check(again->type() == kind && (!again->is_structured() || again->empty()),
                "a released tree is left empty of its kind");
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
    size_t lines = 0;
    OrbAPI::PacketReader packet(*j, [&lines](const std::string&) { ++lines; });
    for (const auto& item : j->items()) ReadPacketField(packet, item.key(), lines);
    ReadPacketField(packet, "missing", lines);
    // The strict reader fails only with its error naming the field.
    for (const auto& item : j->items()) {
        try {
            auto strict = OrbAPI::PacketReader::Strict(*j, "fuzz");
            (void)strict.Text(item.key());
            (void)strict.Int(item.key());
            (void)strict.Flag(item.key());
        } catch (const rt::Error&) {
        }
    }
    return 0;
}
