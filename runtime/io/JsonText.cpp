#include "runtime/io/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include <simdjson.h>

namespace rt {

namespace {

using Members = Json::object_t::Container;

// Finds an earlier member of the same key without a walk over all members, so an object of N keys
// builds in time linear in N. Small objects are scanned: that is cheaper than hashing. A larger
// one gets a flat table of member positions, one block for the whole object, not a node per key.
class MemberIndex {
public:
    // The value of an earlier member named `key`, or null.
    Json* find(Members& members, std::string_view key) {
        if (members.size() <= kScanned) {
            // Most keys of one object differ in length or first letter: those are told apart
            // without a call.
            for (auto& m : members)
                if (m.first.size() == key.size() && (key.empty() || m.first[0] == key[0]) &&
                    std::memcmp(m.first.data(), key.data(), key.size()) == 0)
                    return &m.second;
            return nullptr;
        }
        if (slots_.empty()) rebuild(members);
        for (size_t at = hash(key) & mask_;; at = (at + 1) & mask_) {
            const uint32_t slot = slots_[at];
            if (slot == 0) return nullptr;
            auto& m = members[slot - 1];
            if (m.first == key) return &m.second;
        }
    }
    // Appends a member (callers look for an earlier one first) of the given kind, empty, and
    // gives its value.
    Json& add(Members& members, std::string_view key, Json::value_t kind = Json::value_t::null) {
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(kind));
        if (!slots_.empty()) {
            // At most half full, so that a miss ends soon.
            if (members.size() * 2 > slots_.size())
                rebuild(members);
            else
                place(hash(key), members.size());
        }
        return members.back().second;
    }

private:
    static constexpr size_t kScanned = 8;
    static size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    // Slot values are member positions plus one; zero is an empty slot.
    void place(size_t h, size_t position) {
        size_t at = h & mask_;
        while (slots_[at] != 0) at = (at + 1) & mask_;
        slots_[at] = static_cast<uint32_t>(position);
    }
    void rebuild(const Members& members) {
        size_t size = 64;
        while (size < members.size() * 4) size *= 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
        for (size_t i = 0; i < members.size(); ++i) place(hash(members[i].first), i + 1);
    }
    std::vector<uint32_t> slots_;
    size_t mask_ = 0;
};

// The reference reader's tree builder: the tree nlohmann's own would build (a repeated key keeps
// its first place and takes its last value), with the members indexed and nesting past
// kMaxJsonDepth refused as it opens, so nothing deeper ever becomes a value.
class TreeBuilder {
public:
    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() { return put(Json()); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
    bool string(Json::string_t& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool key(Json::string_t& k) {
        Open& top = open_.back();
        auto& members = static_cast<Members&>(*top.value->get_ptr<Json::object_t*>());
        slot_ = top.index.find(members, k);
        if (!slot_) slot_ = &top.index.add(members, k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

private:
    struct Open {
        Json* value;
        MemberIndex index;
    };

    bool put(Json v) { return place(std::move(v)) != nullptr; }
    Json* place(Json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& top = *open_.back().value;
        if (top.is_array()) {
            auto& items = *top.get_ptr<Json::array_t*>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool open(Json::value_t kind) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        // A container's place stays put while it is open: its parent takes nothing new meanwhile.
        Json* at = place(Json(kind));
        open_.push_back(Open{at, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Open> open_;
    Json* slot_ = nullptr;
    bool tooDeep_ = false;
    std::string error_;
};

// Where a text first opens a level past kMaxJsonDepth, as a byte offset; brackets inside texts do
// not count.
size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The reference reader: every text the fast reader refuses or cannot build exactly comes here, so
// error messages and the rare inputs below are exactly nlohmann's. `skipped` is the length of the
// byte order mark taken off the front, so offsets name bytes of the text as it came.
std::optional<Json> parseChecked(std::string_view text, size_t skipped, std::string* error) {
    Json root;
    TreeBuilder builder(root);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
    if (error) {
        if (builder.tooDeep())
            *error = "JSON text nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels at byte " + std::to_string(skipped + tooDeepAt(text));
        else
            *error = builder.error();
    }
    return std::nullopt;
}

// nlohmann reads "-0" as a signed integer and every other whole number from 0 up as unsigned;
// simdjson gives both as the same 0. A text that may hold a bare "-0" is left to the reference
// reader, so the kinds stay exactly as they were. Dates and the like ("2026-01") do not count: the
// minus follows a digit there.
bool mayHoldNegativeZero(std::string_view text) {
    for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
        const char before = at == 0 ? ' ' : text[at - 1];
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r' && before != ':' &&
            before != ',' && before != '[')
            continue;
        const char after = at + 2 < text.size() ? text[at + 2] : ' ';
        if (after != '.' && after != 'e' && after != 'E') return true;
    }
    return false;
}

// The kind of JSON value an element becomes: whole numbers from 0 up unsigned, below 0 signed.
Json::value_t kindOf(simdjson::dom::element e) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::OBJECT:
            return Json::value_t::object;
        case Type::ARRAY:
            return Json::value_t::array;
        case Type::STRING:
            return Json::value_t::string;
        case Type::INT64:
            return int64_t(e) >= 0 ? Json::value_t::number_unsigned : Json::value_t::number_integer;
        case Type::UINT64:
            return Json::value_t::number_unsigned;
        case Type::DOUBLE:
            return Json::value_t::number_float;
        case Type::BOOL:
            return Json::value_t::boolean;
        case Type::NULL_VALUE:
            break;
    }
    return Json::value_t::null;
}

// Gives `j`, made empty of kindOf(e), the element's value. Every value is made in its place in
// its container: no value is built aside and moved in, so no emptied value is destroyed.
void fill(Json& j, simdjson::dom::element e) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::OBJECT: {
            simdjson::dom::object o(e);
            // The member list itself: the map's own insertion would copy each key once more.
            auto& members = static_cast<Members&>(*j.get_ptr<Json::object_t*>());
            members.reserve(o.size());
            MemberIndex index;
            for (auto field : o) {
                if (Json* same = index.find(members, field.key)) {
                    // A repeated key keeps its first place and takes the last value.
                    Json value(kindOf(field.value));
                    fill(value, field.value);
                    *same = std::move(value);
                } else {
                    fill(index.add(members, field.key, kindOf(field.value)), field.value);
                }
            }
            return;
        }
        case Type::ARRAY: {
            simdjson::dom::array a(e);
            auto& items = *j.get_ptr<Json::array_t*>();
            items.reserve(a.size());
            for (auto item : a) fill(items.emplace_back(kindOf(item)), item);
            return;
        }
        case Type::STRING:
            j.get_ptr<Json::string_t*>()->assign(std::string_view(e));
            return;
        case Type::INT64: {
            const int64_t v = int64_t(e);
            if (v >= 0)
                *j.get_ptr<Json::number_unsigned_t*>() = static_cast<uint64_t>(v);
            else
                *j.get_ptr<Json::number_integer_t*>() = v;
            return;
        }
        case Type::UINT64:
            *j.get_ptr<Json::number_unsigned_t*>() = uint64_t(e);
            return;
        case Type::DOUBLE:
            *j.get_ptr<Json::number_float_t*>() = double(e);
            return;
        case Type::BOOL:
            *j.get_ptr<Json::boolean_t*>() = bool(e);
            return;
        case Type::NULL_VALUE:
            return;
    }
}

// Builds the same tree nlohmann builds: members in text order, a repeated key keeping its first
// place and its last value, whole numbers from 0 up unsigned and below 0 signed. The fast reader
// refuses nesting past kMaxJsonDepth, so the recursion is bounded.
Json build(simdjson::dom::element e) {
    Json j(kindOf(e));
    fill(j, e);
    return j;
}

// One reader per thread keeps its buffers between packets; a file past kOwnReaderBytes gets a
// reader of its own. A text past the packet size grows the kept reader (by eight to ten times the
// text: a package's manifest of half a megabyte leaves five), so the next text of packet size
// gives it back to that size: one large read is not kept for the life of the thread, and a run of
// large reads still keeps its buffers from one to the next.
constexpr size_t kPacketReaderBytes = 64 * 1024;
constexpr size_t kOwnReaderBytes = 1 << 20;

std::optional<Json> parseFast(std::string_view text) {
    auto read = [&](simdjson::dom::parser& reader) -> std::optional<Json> {
        simdjson::dom::element root;
        if (reader.parse(text.data(), text.size()).get(root)) return std::nullopt;
        return build(root);
    };
    auto withDepth = [](simdjson::dom::parser& reader, size_t capacity) {
        return reader.allocate(capacity, kMaxJsonDepth) == simdjson::SUCCESS;
    };
    if (text.size() > kOwnReaderBytes) {
        simdjson::dom::parser reader;
        if (!withDepth(reader, text.size())) return std::nullopt;
        return read(reader);
    }
    thread_local std::optional<simdjson::dom::parser> kept;
    // The document's tape grows with the reader and only a new reader gives it back.
    if (!kept || (text.size() <= kPacketReaderBytes && kept->capacity() > kPacketReaderBytes)) {
        kept.emplace();
        if (!withDepth(*kept, kPacketReaderBytes)) {
            kept.reset();
            return std::nullopt;
        }
    }
    return read(*kept);
}

void releaseBelow(Json& j, int depth) {
    const bool deeper = depth < kMaxJsonDepth;
    if (auto* items = j.get_ptr<Json::array_t*>()) {
        if (deeper)
            for (auto& item : *items)
                if (item.is_structured()) releaseBelow(item, depth + 1);
        items->clear();
    } else if (auto* object = j.get_ptr<Json::object_t*>()) {
        auto& members = static_cast<Members&>(*object);
        if (deeper)
            for (auto& m : members)
                if (m.second.is_structured()) releaseBelow(m.second, depth + 1);
        members.clear();
    }
}

}  // namespace

void releaseTree(Json& tree) {
    releaseBelow(tree, 1);
}

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    size_t skipped = 0;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
        skipped = 3;
    }
    // Refused before any reader sees them: an empty text (an empty file or field hands over no
    // bytes at all), and a NUL byte anywhere, which nlohmann would take for the end of the text,
    // so "123" and a NUL would pass. JSON has no place for a raw NUL, in a text or out of one.
    if (text.empty()) {
        if (error) *error = "not JSON: the text is empty";
        return std::nullopt;
    }
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "not JSON: a NUL byte at byte " + std::to_string(skipped + nul);
        return std::nullopt;
    }
    // simdjson refuses nesting past kMaxJsonDepth, numbers past 64 bits, bad UTF-8 and trailing
    // content; each refusal is read again by the reference reader for its exact verdict and
    // message.
    if (!mayHoldNegativeZero(text)) {
        try {
            if (auto j = parseFast(text)) return j;
        } catch (const std::bad_alloc&) {
            // the reference reader decides
        }
    }
    return parseChecked(text, skipped, error);
}

std::string dumpJson(const Json& value, int indent) {
    // Replacing keeps a cut multi-byte nickname from throwing out of a send; nlohmann already
    // writes NaN and the infinities as null.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonReader::JsonReader(const Json& object, std::string context, Numbers numbers)
    : obj_(object), context_(std::move(context)), numbers_(numbers) {
    if (!obj_.is_object()) errors_.push_back(context_ + ": not an object");
}

const Json* JsonReader::find(std::string_view key) const {
    if (!obj_.is_object()) return nullptr;
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
}

bool JsonReader::has(std::string_view key) const {
    return find(key) != nullptr;
}

void JsonReader::fail(std::string_view key, std::string_view what) {
    errors_.push_back(context_ + ": field \"" + std::string(key) + "\" " + std::string(what));
}

std::optional<int64_t> JsonReader::readInt(const Json& j) const {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (j.is_string() && numbers_ == Numbers::FromText) {
        const std::string& s = j.get_ref<const std::string&>();
        int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
    }
    return std::nullopt;
}

int64_t JsonReader::int64(std::string_view key, int64_t fallback) {
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), fallback;
    auto v = readInt(*j);
    if (!v) return fail(key, "is not a whole number"), fallback;
    return *v;
}

double JsonReader::number(std::string_view key, double fallback) {
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), fallback;
    if (j->is_number()) return j->get<double>();
    if (j->is_string() && numbers_ == Numbers::FromText) {
        const std::string& s = j->get_ref<const std::string&>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (!s.empty() && end == s.c_str() + s.size()) return d;
    }
    return fail(key, "is not a number"), fallback;
}

std::string JsonReader::text(std::string_view key, std::string fallback) {
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), fallback;
    if (j->is_string()) return j->get<std::string>();
    if (j->is_number() && numbers_ == Numbers::FromText) return dumpJson(*j);
    return fail(key, "is not a text"), fallback;
}

bool JsonReader::flag(std::string_view key, bool fallback) {
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), fallback;
    if (j->is_boolean()) return j->get<bool>();
    if (j->is_string() && numbers_ == Numbers::FromText) {
        if (*j == "true") return true;
        if (*j == "false") return false;
    }
    return fail(key, "is not a flag"), fallback;
}

const Json& JsonReader::object(std::string_view key) {
    static const Json empty = Json::object();
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), empty;
    if (!j->is_object()) return fail(key, "is not an object"), empty;
    return *j;
}

const Json& JsonReader::array(std::string_view key) {
    static const Json empty = Json::array();
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), empty;
    if (!j->is_array()) return fail(key, "is not an array"), empty;
    return *j;
}

Json JsonReader::nested(std::string_view key) {
    const Json* j = find(key);
    if (!j) return fail(key, "is missing"), Json::object();
    if (j->is_object()) return *j;
    if (j->is_string()) {
        std::string why;
        auto inner = parseJson(j->get_ref<const std::string&>(), &why);
        if (inner && inner->is_object()) {
            Json out;
            out.swap(*inner);  // the parsed tree itself, not a copy of it
            return out;
        }
        return fail(key, "does not hold a JSON object text"), Json::object();
    }
    return fail(key, "is not an object or a JSON text"), Json::object();
}

int64_t JsonReader::optInt64(std::string_view key, int64_t fallback) {
    const Json* j = find(key);
    if (!j || j->is_null()) return fallback;
    return int64(key, fallback);
}

std::string JsonReader::optText(std::string_view key, std::string fallback) {
    const Json* j = find(key);
    if (!j || j->is_null()) return fallback;
    return text(key, std::move(fallback));
}

bool JsonReader::optFlag(std::string_view key, bool fallback) {
    const Json* j = find(key);
    if (!j || j->is_null()) return fallback;
    return flag(key, fallback);
}

}  // namespace rt
