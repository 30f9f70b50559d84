/*
 * Reads fields of a JSON packet through a runtime reader that records each miss in a growing list
 * and hands back an empty value. `reported_` marks how much of that list has been passed on, and
 * `Flush` moves it forward, sending a line to the sink or, in strict mode, throwing. Methods that
 * must tell a miss from a real empty value compare the list's length before and after the read.
 * Reads therefore flush before they return, so that a later call does not report an earlier
 * field's miss.
 */
#include "OrbAPI/PacketReader.h"

#include <limits>

#include "runtime/kernel/Error.h"

namespace OrbAPI {

namespace {

std::string PacketName(const rt::Json& pkt) {
    if (pkt.is_object()) {
        auto it = pkt.find("proto");
        if (it != pkt.end() && it->is_string()) return it->get<std::string>();
    }
    return "packet";
}

}  // namespace

PacketReader::PacketReader(const rt::Json& pkt, DebugSink sink, std::string context)
    : PacketReader(pkt, std::move(sink), std::move(context), false) {}

// The packet is kept by reference, so it must outlive the reader. `namedByProto_` is declared
// before `reader_` and so tests `context` before it is moved away; reordering the members would
// break that.
PacketReader::PacketReader(const rt::Json& pkt, DebugSink sink, std::string context, bool strict)
    : pkt_(pkt),
      namedByProto_(context.empty()),
      sink_(std::move(sink)),
      strict_(strict),
      reader_(pkt, std::move(context), rt::JsonReader::Numbers::FromText) {
    // Passes on anything the runtime reader recorded while it was built; a strict reader then
    // throws from its constructor.
    Flush();
}

PacketReader PacketReader::Strict(const rt::Json& record, std::string context) {
    // Strict misses throw before the sink is looked at, so none is needed. It also means that
    // `Head` skips surplus entries without a line here.
    return PacketReader(record, {}, std::move(context), true);
}

std::string PacketReader::Context() const {
    return namedByProto_ ? PacketName(pkt_) : reader_.context();
}

PacketReader PacketReader::Inner(const rt::Json& record, std::string_view what) const {
    std::string name = Context();
    name.reserve(name.size() + 1 + what.size());
    name.append(" ").append(what);
    return PacketReader(record, sink_, std::move(name), strict_);
}

PacketReader PacketReader::Inner(const rt::Json& record, std::string_view what,
                                 size_t index) const {
    // Entry 3 of `seats` in a packet named `deal` becomes "deal seats[3]"; the 3 extra characters
    // reserved are the space and the two brackets. The name is never empty, so the inner reader is
    // not named by its own "proto".
    std::string name = Context();
    const std::string at = std::to_string(index);
    name.reserve(name.size() + what.size() + at.size() + 3);
    name.append(" ").append(what).append("[").append(at).append("]");
    return PacketReader(record, sink_, std::move(name), strict_);
}

std::string PacketReader::Line(const std::string& error) const {
    return namedByProto_ ? PacketName(pkt_) + error : error;
}

void PacketReader::Flush(std::string_view suffix) {
    const auto& errors = reader_.errors();
    // The index moves on even without a sink, so a miss is handled once. A strict throw leaves it
    // in place, and the next flush of that reader throws the same miss again.
    for (; reported_ < errors.size(); ++reported_) {
        const std::string line = Line(errors[reported_]) + std::string(suffix);
        if (strict_) throw rt::Error(rt::errors::kTypeCoercion, "TypeError", line);
        if (sink_) sink_(line);
    }
}

void PacketReader::Throw(std::string_view key, std::string_view what) const {
    throw rt::Error(rt::errors::kTypeCoercion, "TypeError",
                    Context() + ": field \"" + std::string(key) + "\" " + std::string(what));
}

// For misses found here rather than by the runtime reader: they never enter its error list, so
// `Flush` does not see them.
void PacketReader::Miss(std::string_view key, std::string_view what) {
    if (strict_) Throw(key, what);
    if (sink_) sink_(Context() + ": field \"" + std::string(key) + "\" " + std::string(what));
}

bool PacketReader::Has(std::string_view key) const {
    return reader_.has(key);
}

std::string PacketReader::Text(std::string_view key) {
    if (pkt_.is_object()) {
        auto it = pkt_.find(key);
        // A fraction is written as the number's own text, not nlohmann's shortest form.
        if (it != pkt_.end() && it->is_number_float())
            return rt::Value(it->get<double>()).toString();
    }
    std::string s = reader_.text(key);
    Flush();
    return s;
}

int64_t PacketReader::Int(std::string_view key, int64_t fallback) {
    const int64_t n = reader_.int64(key, fallback);
    Flush();
    return n;
}

std::optional<int64_t> PacketReader::Amount(std::string_view key) {
    // A miss and a real 0 both read as 0, so only the grown error list tells them apart. In strict
    // mode `Flush` throws and nullopt is never returned.
    const size_t before = reader_.errors().size();
    const int64_t n = reader_.int64(key);
    if (reader_.errors().size() == before) return n;
    Flush();
    return std::nullopt;
}

int32_t PacketReader::Int32(std::string_view key) {
    const size_t before = reader_.errors().size();
    const int64_t n = reader_.int64(key);
    if (reader_.errors().size() != before) return Flush(), 0;
    // 2147483648 reads cleanly as 64 bits but does not fit, so it is reported through `Miss` and
    // becomes 0 instead of wrapping to a negative number.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return Miss(key, "is out of range"), 0;
    return static_cast<int32_t>(n);
}

double PacketReader::Number(std::string_view key) {
    const double d = reader_.number(key);
    Flush();
    return d;
}

bool PacketReader::Flag(std::string_view key) {
    if (pkt_.is_object()) {
        auto it = pkt_.find(key);
        if (it != pkt_.end() && it->is_number_integer()) {
            const int64_t n = it->get<int64_t>();
            // Other integers, such as 2, go on to the runtime reader's own check.
            if (n == 0 || n == 1) return n == 1;
        }
    }
    const bool b = reader_.flag(key);
    Flush();
    return b;
}

const rt::Json& PacketReader::Array(std::string_view key) {
    const rt::Json& a = reader_.array(key);
    Flush();
    return a;
}

std::span<const rt::Json> PacketReader::List(std::string_view key, size_t iMax) {
    return Head(Array(key), iMax, key);
}

std::span<const rt::Json> PacketReader::Head(const rt::Json& list, size_t iMax,
                                             std::string_view what) {
    if (!list.is_array()) return {};
    const auto& entries = list.get_ref<const rt::Json::array_t&>();
    // The span views the list's own storage without copying, so the list must outlive it. With
    // `iMax` 9, a list of 12 gives the first 9 entries and a line saying 3 were skipped.
    if (entries.size() <= iMax) return entries;
    // Outside the strict mode too: a long list is no bad field, only more than is used.
    if (sink_)
        sink_(Context() + ": list \"" + std::string(what) + "\" has " +
              std::to_string(entries.size()) + " entries, " +
              std::to_string(entries.size() - iMax) + " skipped");
    return {entries.data(), iMax};
}

const rt::Json& PacketReader::Object(std::string_view key) {
    const rt::Json& o = reader_.object(key);
    Flush();
    return o;
}

std::string PacketReader::OptText(std::string_view key, std::string fallback) {
    // `Has` must come first, because `at` throws for a missing key.
    if (!Has(key) || pkt_.at(std::string(key)).is_null()) return fallback;
    return Text(key);
}

int64_t PacketReader::OptInt(std::string_view key, int64_t fallback) {
    const int64_t n = reader_.optInt64(key, fallback);
    Flush();
    return n;
}

bool PacketReader::OptFlag(std::string_view key, bool fallback) {
    if (!Has(key) || pkt_.at(std::string(key)).is_null()) return fallback;
    return Flag(key);
}

std::optional<int64_t> PacketReader::Id(std::string_view key) {
    const size_t before = reader_.errors().size();
    const int64_t n = reader_.int64(key);
    if (reader_.errors().size() == before) return n;
    // Earlier reads have flushed their own misses, so the suffix lands on this id's line alone.
    Flush(", packet dropped");
    return std::nullopt;
}

rt::Json PacketReader::JsonText(std::string_view key) {
    rt::Json j = reader_.nested(key);
    Flush();
    return j;
}

rt::Json PacketReader::NeedJsonText(std::string_view key) {
    const size_t before = reader_.errors().size();
    rt::Json j = reader_.nested(key);
    if (reader_.errors().size() != before) {
        const std::string why = Line(reader_.errors().back());
        // The exception carries the message, so the miss is marked as reported; otherwise the next
        // `Flush` would report it a second time.
        reported_ = reader_.errors().size();
        throw rt::Error(rt::errors::kTypeCoercion, "SyntaxError", why);
    }
    return j;
}

rt::Json PacketReader::DecodeObject(std::string_view sText, std::string_view what) {
    auto j = rt::parseJson(sText);
    // Valid JSON of another kind, such as an array, is refused as well.
    if (!j || !j->is_object())
        throw rt::Error(rt::errors::kTypeCoercion, "SyntaxError",
                        std::string(what) + " is not JSON text of an object");
    return std::move(*j);
}

std::string PacketReader::TextForLang(const rt::Json& mTexts, std::string_view sLang) {
    if (!mTexts.is_object()) return {};
    auto it = mTexts.find(sLang);
    if (it == mTexts.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Null counts as no text; any other value is given as its JSON text, so the number 5 becomes
    // "5".
    return it->is_null() ? std::string() : it->dump();
}

std::string PacketReader::Result::ReasonText(std::string_view sLang) const {
    return TextForLang(mReason, sLang);
}

PacketReader::Result PacketReader::ReadResult(std::string_view key) {
    // `inner` has to stay a named local, because `fields` only refers to it.
    const rt::Json inner = NeedJsonText(key);
    // What a result text holds decides the reply, so a bad one ends it in any mode.
    PacketReader fields = Strict(inner, Context() + " " + std::string(key));
    Result r;
    r.iResult = fields.Int("result");
    // The reason is left undecoded on success, so a malformed one cannot turn a result of 0 into
    // an error.
    if (!r.ok() && fields.Has("reason")) r.mReason = fields.NeedJsonText("reason");
    return r;
}

}  // namespace OrbAPI
