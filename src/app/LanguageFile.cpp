#include "app/LanguageFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/io/Xml.h"

namespace app {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimmedView(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Sets `out` to `text` with the text conventions applied in one pass: every "&&" becomes a line
// break, then every "&gn" the game's name. Scanning left to right with "&&" tried first gives what
// the two rules applied one after the other give: a break holds no "&", so it makes no "&gn".
// The result is written in place into room for the longest it can be (the name for every "&"),
// then cut to what was written.
void AssignConventions(std::string& out, std::string_view text, std::string_view sGameName) {
    const char* at = static_cast<const char*>(std::memchr(text.data(), '&', text.size()));
    if (!at) {
        out.assign(text);
        return;
    }
    const char* const end = text.data() + text.size();
    size_t room = text.size();
    if (sGameName.size() > 3) {
        size_t amps = 0;
        for (const char* p = at; p; p = static_cast<const char*>(
                                        std::memchr(p + 1, '&', static_cast<size_t>(end - p - 1))))
            ++amps;
        room += amps * (sGameName.size() - 3);
    }
    out.resize(room);
    char* w = out.data();
    const char* from = text.data();
    for (; at;
         at = static_cast<const char*>(std::memchr(from, '&', static_cast<size_t>(end - from)))) {
        w = std::copy(from, at, w);
        if (end - at >= 2 && at[1] == '&') {
            *w++ = '\n';
            from = at + 2;
        } else if (end - at >= 3 && at[1] == 'g' && at[2] == 'n') {
            w = std::copy(sGameName.begin(), sGameName.end(), w);
            from = at + 3;
        } else {
            *w++ = '&';
            from = at + 1;
        }
    }
    w = std::copy(from, end, w);
    out.resize(static_cast<size_t>(w - out.data()));
}

// Sets `out` to the element's value: its own text (its text and CDATA children in order; comments
// and child elements are not part of it), trimmed, with the text conventions. The parse keeps the
// leading text as the element's value, so most entries have no child to visit.
void AssignValueOf(std::string& out, const pugi::xml_node& el, std::string_view sGameName) {
    std::string_view text = el.value();
    std::string own;
    bool joined = false;
    for (pugi::xml_node c = el.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) continue;
        if (!joined) own.assign(text);
        joined = true;
        own += c.value();
    }
    if (joined) text = own;
    AssignConventions(out, TrimmedView(text), sGameName);
}

// Keys are hashed with FNV-1a, the same way for the table's earlier keys and for the parser's
// names, whose length is found in the same pass.
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
uint64_t HashStep(uint64_t h, char c) {
    return (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
}
size_t HashEnd(uint64_t h) {
    return static_cast<size_t>(h ^ (h >> 29));
}
size_t HashOf(std::string_view key) {
    uint64_t h = kHashStart;
    for (char c : key) h = HashStep(h, c);
    return HashEnd(h);
}
// A parsed name as a view (it ends at its terminating NUL), with its hash.
std::string_view NameOf(const char* name, size_t& hash) {
    uint64_t h = kHashStart;
    size_t n = 0;
    for (; name[n]; ++n) h = HashStep(h, name[n]);
    hash = HashEnd(h);
    return {name, n};
}

// The positions of an object's keys by key, for a known number of keys: open addressing over
// the object's own list, so that building it allocates once. Each slot keeps some of its key's
// hash bits, so a probe reads a key from the list only when they match. Positions are 32-bit: a
// table that size would need more parsed nodes than memory holds.
class KeyIndex {
public:
    using Items = std::vector<rt::Json::object_t::value_type>;
    KeyIndex(const Items& items, size_t count) : items_(items), slots_(SlotsFor(count)) {}

    // The position of `key` (whose hash is `hash`), or the free slot where its position goes:
    // `found` says which.
    uint32_t& Find(std::string_view key, size_t hash, bool& found) {
        const size_t mask = slots_.size() - 1;
        const auto tag = static_cast<uint32_t>(hash >> 32);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            found = slot.at != kEmpty;
            if (!found) {
                slot.tag = tag;
                return slot.at;
            }
            if (slot.tag == tag && items_[slot.at].first == key) return slot.at;
        }
    }

private:
    static constexpr uint32_t kEmpty = static_cast<uint32_t>(-1);
    struct Slot {
        uint32_t at = kEmpty;
        uint32_t tag = 0;
    };
    static size_t SlotsFor(size_t count) {
        size_t n = 16;
        while (n < count * 2) n *= 2;
        return n;
    }
    const Items& items_;
    std::vector<Slot> slots_;
};

}  // namespace

bool ReadLanguageText(std::string text, std::string_view sGameName, rt::Json& table) {
    if (text.empty()) return false;
    pugi::xml_document doc;
    if (!rt::parseXmlInPlace(doc, text)) return false;
    pugi::xml_node root = doc.document_element();
    if (!root) return false;
    if (!table.is_object()) table = rt::Json::object();
    // The ordered object keeps its keys in a plain list, where a look-up by key is a search: the
    // keys go through an index of their own, so the table builds in time linear in its entries.
    // A key keeps its first place and takes the last value read, as assigning by key would.
    // One walk over the document finds the entries, so the list and the index are sized once
    // without a second walk to count them. It goes from the last entry back, where the parse
    // ended and the document is still in the cache; the entries are then read in their order.
    struct Entry {
        pugi::xml_node el;
        std::string_view key;
        size_t hash;
    };
    std::vector<Entry> entries;
    for (pugi::xml_node el = root.last_child(); el; el = el.previous_sibling()) {
        if (el.type() != pugi::node_element) continue;
        size_t hash = 0;
        const std::string_view key = NameOf(el.name(), hash);
        entries.push_back({el, key, hash});
    }
    KeyIndex::Items& list = table.get_ref<rt::Json::object_t&>();
    list.reserve(list.size() + entries.size());
    KeyIndex index(list, list.size() + entries.size());
    bool found = false;
    for (size_t i = 0; i < list.size(); ++i)
        index.Find(list[i].first, HashOf(list[i].first), found) = static_cast<uint32_t>(i);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        uint32_t& slot = index.Find(e.key, e.hash, found);
        if (!found) {
            slot = static_cast<uint32_t>(list.size());
            list.emplace_back(std::piecewise_construct, std::forward_as_tuple(e.key),
                              std::forward_as_tuple(rt::Json::value_t::string));
        } else if (!list[slot].second.is_string()) {
            list[slot].second = rt::Json(rt::Json::value_t::string);
        }
        // Each value is written into the table's own text, reusing a replaced value's room.
        AssignValueOf(list[slot].second.get_ref<std::string&>(), e.el, sGameName);
    }
    return true;
}

}  // namespace app
