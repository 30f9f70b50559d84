#include "runtime/io/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <simdjson.h>

namespace rt {

namespace {

struct TooDeep {};

// The reference reader: every text the fast reader refuses or cannot build exactly comes here, so
// error messages and the rare inputs below are exactly nlohmann's.
std::optional<Json> parseChecked(std::string_view text, std::string* error) {
    // Copying, writing and destroying a value recurse once per level, so a deep text is refused
    // here, before it becomes a value anything else can recurse into.
    Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    } catch (const TooDeep&) {
        if (error)
            *error = "JSON text nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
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

// Builds the same tree nlohmann builds: members in text order, a repeated key keeping its first
// place and its last value, whole numbers from 0 up unsigned and below 0 signed.
Json build(simdjson::dom::element e) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::OBJECT: {
            simdjson::dom::object o(e);
            Json j(Json::value_t::object);
            // The member list itself: the map's own insertion would copy each key once more.
            auto& members = static_cast<Json::object_t::Container&>(*j.get_ptr<Json::object_t*>());
            members.reserve(o.size());
            for (auto field : o) {
                auto same = std::find_if(members.begin(), members.end(),
                                         [&](const auto& m) { return m.first == field.key; });
                if (same != members.end()) {
                    same->second = build(field.value);
                } else {
                    members.emplace_back(std::string(field.key), build(field.value));
                }
            }
            return j;
        }
        case Type::ARRAY: {
            simdjson::dom::array a(e);
            Json j(Json::value_t::array);
            auto& items = *j.get_ptr<Json::array_t*>();
            items.reserve(a.size());
            for (auto item : a) items.emplace_back(build(item));
            return j;
        }
        case Type::STRING:
            return Json(std::string(std::string_view(e)));
        case Type::INT64: {
            const int64_t v = int64_t(e);
            if (v >= 0) return Json(static_cast<uint64_t>(v));
            return Json(v);
        }
        case Type::UINT64:
            return Json(uint64_t(e));
        case Type::DOUBLE:
            return Json(double(e));
        case Type::BOOL:
            return Json(bool(e));
        case Type::NULL_VALUE:
            break;
    }
    return Json();
}

// One reader per thread keeps its buffers between packets; a large file gets its own, so the
// buffers of one big read are not kept for the life of the thread.
constexpr size_t kKeptReaderBytes = 1 << 20;

std::optional<Json> parseFast(std::string_view text) {
    auto read = [&](simdjson::dom::parser& reader) -> std::optional<Json> {
        simdjson::dom::element root;
        if (reader.parse(text.data(), text.size()).get(root)) return std::nullopt;
        return build(root);
    };
    auto withDepth = [](simdjson::dom::parser& reader, size_t capacity) {
        return reader.allocate(capacity, kMaxJsonDepth) == simdjson::SUCCESS;
    };
    if (text.size() > kKeptReaderBytes) {
        simdjson::dom::parser reader;
        if (!withDepth(reader, text.size())) return std::nullopt;
        return read(reader);
    }
    thread_local simdjson::dom::parser reader;
    thread_local bool ready = false;
    if (!ready) ready = withDepth(reader, 64 * 1024);
    if (!ready) return std::nullopt;
    return read(reader);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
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
    return parseChecked(text, error);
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
        if (inner && inner->is_object()) return *inner;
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
