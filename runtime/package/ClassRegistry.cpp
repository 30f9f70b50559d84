/*
 * Holds one process-wide table from linkage name to factory and clip flag, which the static
 * methods read and change. Adding a name again replaces its entry, and looking up or removing an
 * unknown name does nothing worse than report a miss. The table has no lock, so callers must not
 * change it from one thread while another uses it.
 */
#include "runtime/package/ClassRegistry.h"

#include <algorithm>

namespace rt {

namespace {

struct Registered {
    ClassRegistry::Factory factory;
    bool clipClass = false;
};

// Built on first use, so registrations from other files' static initialisers find it ready.
// Hashed: every symbol a package instances asks it whether a class carries the name.
detail::NameMap<Registered>& table() {
    static detail::NameMap<Registered> t;
    return t;
}

}  // namespace

void ClassRegistry::add(std::string linkageName, Factory factory, bool clipClass) {
    table()[std::move(linkageName)] = Registered{std::move(factory), clipClass};
}

void ClassRegistry::remove(std::string_view linkageName) {
    auto it = table().find(linkageName);
    if (it != table().end()) table().erase(it);
}

bool ClassRegistry::has(std::string_view linkageName) {
    return table().find(linkageName) != table().end();
}

bool ClassRegistry::isClipClass(std::string_view linkageName) {
    auto it = table().find(linkageName);
    return it != table().end() && it->second.clipClass;
}

std::shared_ptr<Object> ClassRegistry::create(std::string_view linkageName) {
    auto it = table().find(linkageName);
    // An entry can hold an empty factory; calling that would throw, so it gives null like a free
    // name.
    if (it == table().end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::optional<ClassRegistry::Registration> ClassRegistry::find(std::string_view linkageName) {
    auto it = table().find(linkageName);
    if (it == table().end()) return std::nullopt;
    // The factory is copied out, so the result outlives a later remove or replacement.
    return Registration{it->second.factory, it->second.clipClass};
}

std::vector<std::string> ClassRegistry::names() {
    std::vector<std::string> out;
    out.reserve(table().size());
    for (const auto& [name, f] : table()) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
