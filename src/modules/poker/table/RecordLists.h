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

// A reader of entry `i` of `list` as the field "entry" of a record named "<what>[i]". The entry is
// read where it lies in the list: the record and its reader are made only for a read that needs
// them (a miss's line, a reader of the entry's own fields). `from` and `what` outlive the entry.
class ListEntry {
public:
    ListEntry(const OrbAPI::PacketReader& from, const rt::Json& list, size_t i,
              std::string_view what)
        : from_(from),
          entry_(list.is_array() && i < list.size() ? &list[i] : nullptr),
          what_(what),
          index_(i) {}

    ListEntry(const ListEntry&) = delete;
    ListEntry& operator=(const ListEntry&) = delete;
    // A decoded text is freed leaves first, without nlohmann's heap stack.
    ~ListEntry() { rt::releaseTree(decoded_); }

    // The entry's reader, for reads of the field "entry".
    OrbAPI::PacketReader& Reader() {
        if (!filled_ && entry_) record_["entry"] = *entry_;
        filled_ = true;
        return Named();
    }
    // A reader of a record of this entry (its object), named "<what>[i] <name>". The entry's own
    // reader is not made for it: the name is the one that reader's inner reader would have.
    OrbAPI::PacketReader Inner(const rt::Json& rec, std::string_view name) {
        if (reader_) return reader_->Inner(rec, name);
        const std::string at = std::to_string(index_);
        std::string named;
        named.reserve(what_.size() + at.size() + name.size() + 3);
        named.append(what_).append("[").append(at).append("] ").append(name);
        return from_.Inner(rec, named);
    }
    // The entry as the reader's Int("entry") reads it: a whole number within 64 bits is read in
    // place, anything else through the reader (with its line).
    int64_t Int() {
        if (entry_ && entry_->is_number_integer() &&
            !(entry_->is_number_unsigned() &&
              entry_->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
            return entry_->get<int64_t>();
        return Reader().Int("entry");
    }
    // The entry as an id, or nullopt (with the reader's line) when it is not a whole number.
    std::optional<int64_t> Id() {
        if (entry_ && entry_->is_number_integer()) {
            if (entry_->is_number_unsigned()) {
                const uint64_t u = entry_->get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                    return static_cast<int64_t>(u);
            } else if (const int64_t n = entry_->get<int64_t>();
                       n != std::numeric_limits<int64_t>::min()) {
                return n;
            }
        }
        return ReadEntryId(Reader(), "entry");
    }
    // The entry as an object, or as JSON text of one; null (with the reader's line) otherwise.
    // The object is the list's own, or the decoded text kept while the entry lives.
    const rt::Json* Object() {
        if (entry_ && entry_->is_object()) return entry_;
        if (entry_ && entry_->is_string()) {
            auto parsed = rt::parseJson(entry_->get_ref<const std::string&>());
            if (parsed && parsed->is_object()) {
                decoded_ = std::move(*parsed);
                return &decoded_;
            }
        }
        Reader().JsonText("entry");  // the one line that says what the entry is
        return nullptr;
    }
    std::string Text() {
        if (entry_ && entry_->is_string()) return entry_->get<std::string>();
        return Reader().Text("entry");
    }

private:
    // The reader named for the entry, over the record that holds the entry once it is filled.
    OrbAPI::PacketReader& Named() {
        if (!reader_) {
            if (!record_.is_object()) record_ = rt::Json::object();
            reader_.emplace(from_.Inner(record_, what_, index_));
        }
        return *reader_;
    }

    const OrbAPI::PacketReader& from_;
    const rt::Json* entry_;
    std::string_view what_;
    size_t index_;
    rt::Json record_;  // made an object only for a read that needs the record
    rt::Json decoded_;
    bool filled_ = false;
    std::optional<OrbAPI::PacketReader> reader_;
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
