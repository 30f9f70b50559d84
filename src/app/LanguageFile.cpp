#include "app/LanguageFile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/Xml.h"

namespace app {

namespace {

constexpr std::string_view kSpace = " \t\r\n";

std::string_view TrimmedView(std::string_view s) {
    const size_t b = s.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

// Appends `text` with the text conventions applied in one pass: every "&&" becomes a line break,
// then every "&gn" the game's name. Scanning left to right with "&&" tried first gives what the
// two rules applied one after the other give: a break holds no "&", so it makes no "&gn".
void AppendConventions(std::string& out, std::string_view text, std::string_view sGameName) {
    size_t from = 0;
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', from)) {
        out.append(text, from, at - from);
        if (text.compare(at, 2, "&&") == 0) {
            out += '\n';
            from = at + 2;
        } else if (text.compare(at, 3, "&gn") == 0) {
            out.append(sGameName);
            from = at + 3;
        } else {
            out += '&';
            from = at + 1;
        }
    }
    out.append(text, from);
}

// The element's value: its own text (its text and CDATA children in order; comments and child
// elements are not part of it), trimmed, with the text conventions. The parse keeps the leading
// text as the element's value, so most entries have no child to visit.
std::string ValueOf(const pugi::xml_node& el, std::string_view sGameName) {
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
    text = TrimmedView(text);
    std::string out;
    out.reserve(text.size());
    AppendConventions(out, text, sGameName);
    return out;
}

// The positions of an object's keys by key, for a known number of keys: open addressing over
// the object's own list, so that building it allocates once.
class KeyIndex {
public:
    using Items = std::vector<rt::Json::object_t::value_type>;
    KeyIndex(const Items& items, size_t count) : items_(items), slots_(SlotsFor(count), kEmpty) {}

    // The position of `key`, or where it goes: `found` says which.
    size_t& Find(std::string_view key, bool& found) {
        const size_t mask = slots_.size() - 1;
        const size_t hash = std::hash<std::string_view>()(key);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            size_t& slot = slots_[i];
            found = slot != kEmpty;
            if (!found || items_[slot].first == key) return slot;
        }
    }

private:
    static constexpr size_t kEmpty = static_cast<size_t>(-1);
    static size_t SlotsFor(size_t count) {
        size_t n = 16;
        while (n < count * 2) n *= 2;
        return n;
    }
    const Items& items_;
    std::vector<size_t> slots_;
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
    size_t count = 0;
    for (pugi::xml_node el : root.children()) count += el.type() == pugi::node_element;
    KeyIndex::Items& list = table.get_ref<rt::Json::object_t&>();
    list.reserve(list.size() + count);
    KeyIndex index(list, list.size() + count);
    bool found = false;
    for (size_t i = 0; i < list.size(); ++i) index.Find(list[i].first, found) = i;
    for (pugi::xml_node el : root.children()) {
        if (el.type() != pugi::node_element) continue;
        const std::string_view key = el.name();
        size_t& slot = index.Find(key, found);
        if (found) {
            list[slot].second = ValueOf(el, sGameName);
        } else {
            slot = list.size();
            list.emplace_back(std::string(key), ValueOf(el, sGameName));
        }
    }
    return true;
}

}  // namespace app
