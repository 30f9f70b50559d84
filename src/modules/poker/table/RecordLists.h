// Reading the lists inside the table's packets: each entry goes through the checked reader like a
// field, so a missing or mistyped entry is one debug line naming the list and its index, and an
// entry is only ever read where the list has one. Amounts add up without wrapping.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/PacketReader.h"

namespace modules::poker {

// The id in `key` of an entry's record, or nullopt (with the reader's one line) when it is missing
// or no whole number: the entry is then left out, not taken as player 0.
inline std::optional<int64_t> ReadEntryId(OrbAPI::PacketReader& r, std::string_view key) {
    constexpr int64_t kNoId = std::numeric_limits<int64_t>::min();
    const int64_t n = r.Int(key, kNoId);
    if (n == kNoId) return std::nullopt;
    return n;
}

// A reader of entry `i` of `list` as the field "entry" of a record named "<what>[i]".
class ListEntry {
public:
    ListEntry(const OrbAPI::PacketReader& from, const rt::Json& list, size_t i,
              std::string_view what)
        : record_(Wrap(list, i)),
          reader_(from.Inner(record_, std::string(what) + "[" + std::to_string(i) + "]")) {}

    ListEntry(const ListEntry&) = delete;
    ListEntry& operator=(const ListEntry&) = delete;

    OrbAPI::PacketReader& Reader() { return reader_; }
    // The entry as an id, or nullopt (with the reader's line) when it is not a whole number.
    std::optional<int64_t> Id() { return ReadEntryId(reader_, "entry"); }
    // The entry as an object, or as JSON text of one; nullopt (with the reader's line) otherwise.
    std::optional<rt::Json> Object() {
        const rt::Json& e = record_["entry"];
        if (e.is_object()) return e;
        if (e.is_string()) {
            auto parsed = rt::parseJson(e.get<std::string>());
            if (parsed && parsed->is_object()) return std::move(*parsed);
        }
        reader_.JsonText("entry");  // the one line that says what the entry is
        return std::nullopt;
    }
    std::string Text() { return reader_.Text("entry"); }

private:
    static rt::Json Wrap(const rt::Json& list, size_t i) {
        rt::Json rec = rt::Json::object();
        if (list.is_array() && i < list.size()) rec["entry"] = list[i];
        return rec;
    }
    rt::Json record_;
    OrbAPI::PacketReader reader_;
};

// The first `iMax` entries of the list in `key` as a list of its own, for the operations that
// take a list: a table seats at most so many, and a longer list is cut with the reader's one line.
inline rt::Json ListHead(OrbAPI::PacketReader& r, std::string_view key, size_t iMax) {
    rt::Json out = rt::Json::array();
    for (const rt::Json& e : r.List(key, iMax)) out.push_back(e);
    return out;
}

// The whole-number entries of a list of ids, read up to its first `iMax` entries; the others are
// left out with a line each.
inline std::vector<int64_t> ReadIdList(const OrbAPI::PacketReader& from, const rt::Json& list,
                                       std::string_view what,
                                       size_t iMax = std::numeric_limits<size_t>::max()) {
    std::vector<int64_t> ids;
    if (!list.is_array()) return ids;
    const size_t n = std::min(list.size(), iMax);
    for (size_t i = 0; i < n; ++i) {
        if (auto id = ListEntry(from, list, i, what).Id()) ids.push_back(*id);
    }
    return ids;
}

// The text entries of a list of card codes (a number is taken as its text).
inline std::vector<std::string> ReadTextList(const OrbAPI::PacketReader& from, const rt::Json& list,
                                             std::string_view what) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(ListEntry(from, list, i, what).Text());
    return out;
}

// a + b, held at the ends of the 64-bit range instead of wrapping.
inline int64_t AddAmounts(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

// a - b, held at the ends of the 64-bit range instead of wrapping.
inline int64_t SubtractAmounts(int64_t a, int64_t b) {
    int64_t diff = 0;
    if (__builtin_sub_overflow(a, b, &diff))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return diff;
}

}  // namespace modules::poker
