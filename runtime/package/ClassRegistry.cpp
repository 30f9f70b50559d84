#include "runtime/package/ClassRegistry.h"

#include <algorithm>
#include <map>

namespace rt {

namespace {

struct Registered {
    ClassRegistry::Factory factory;
    bool clipClass = false;
};

// Built on first use, so registrations from other files' static initialisers find it ready.
std::map<std::string, Registered, std::less<>>& table() {
    static std::map<std::string, Registered, std::less<>> t;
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

ClassRegistry::Factory ClassRegistry::factoryOf(std::string_view linkageName) {
    auto it = table().find(linkageName);
    return it == table().end() ? Factory() : it->second.factory;
}

std::shared_ptr<Object> ClassRegistry::create(std::string_view linkageName) {
    auto it = table().find(linkageName);
    if (it == table().end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::vector<std::string> ClassRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : table()) out.push_back(name);
    return out;
}

}  // namespace rt
