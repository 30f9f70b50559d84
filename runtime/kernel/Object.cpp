/*
 * Resolves calls and field accesses made by name, first against an object's run-time members or
 * its class entry, then runs the binding found. A class entry is filled through addMethod and
 * addProperty and then sealed, which flattens its base chain into one map per kind; a small
 * per-thread table in front of those maps remembers recent hits. A shared generation counter ties
 * the two together: a change to any class entry makes each remembered hit stale. Calls pass
 * through tryCallMethod, which sets the owner scope and reports throws, into invokeByName, which
 * fits the arguments to the binding.
 */
#include "runtime/kernel/Object.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <set>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/OwnerScope.h"

namespace rt {

// Entries are compared by address, not by name, so this relies on one entry per class. A class
// counts as its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        if (c == &other) return true;
    }
    return false;
}

namespace {
// Changes whenever a class's members change, so that remembered look-ups are dropped.
std::atomic<uint64_t> memberGeneration{0};

// The members found last, by class and name: a receiver is called (and its records read) by the
// same few names packet after packet, and the class maps are large enough to miss the processor's
// caches. Each thread remembers its own, methods and fields apart.
template <class Binding>
struct Found {
    // A null class marks an unused slot: it matches no receiver, so the null name beside it is not
    // read.
    const ClassInfo* cls = nullptr;
    const std::string* name = nullptr;  // the class map's own key
    const Binding* binding = nullptr;
    uint64_t generation = 0;
};
constexpr size_t kFoundSlots = 64;
thread_local std::array<Found<MethodBinding>, kFoundSlots> foundMethods;
thread_local std::array<Found<PropertyBinding>, kFoundSlots> foundProperties;

// Mixes the entry's address with the name's length and one or two of its characters, so the cost
// doesn't grow with the name. A 9-character name adds its last character and the one at index 1;
// one of 8 or fewer adds just the last. Names that collide merely evict each other, since a hit is
// checked in full.
size_t foundSlot(const ClassInfo* cls, std::string_view name) {
    size_t h = reinterpret_cast<uintptr_t>(cls) >> 4;
    h ^= name.size() * 0x9E3779B1u;
    if (!name.empty()) h ^= static_cast<unsigned char>(name.back()) * 131u;
    if (name.size() > 8) h ^= static_cast<unsigned char>(name[name.size() - 8]) * 7u;
    return (h ^ (h >> 7)) % kFoundSlots;
}

// A sealed class's member by name: remembered in `slots`, else looked up in `all` and remembered.
template <class Binding>
const Binding* findRemembered(const ClassInfo* cls, std::string_view name,
                              const detail::NameMap<const Binding*>& all,
                              std::array<Found<Binding>, kFoundSlots>& slots) {
    const uint64_t generation = memberGeneration.load(std::memory_order_relaxed);
    Found<Binding>& slot = slots[foundSlot(cls, name)];
    // The generation must be tested before the name is read: the name points at a key of the
    // flattened map, and sealing again clears that map and frees the key.
    if (slot.cls == cls && slot.generation == generation && *slot.name == name)
        return slot.binding;
    auto it = all.find(name);
    // Absent names are not remembered, so asking for one goes to the map each time.
    if (it == all.end()) return nullptr;
    slot = Found<Binding>{cls, &it->first, it->second, generation};
    return it->second;
}
}  // namespace

const MethodBinding* ClassInfo::findMethod(std::string_view name) const {
    if (sealed_) return findRemembered(this, name, allMethods_, foundMethods);
    // An unsealed class is searched from itself towards its root, so the nearest definition wins,
    // as it does after sealing.
    for (const ClassInfo* c = this; c; c = c->base_) {
        auto it = c->methods_.find(name);
        if (it != c->methods_.end()) return &it->second;
    }
    return nullptr;
}

const PropertyBinding* ClassInfo::findProperty(std::string_view name) const {
    if (sealed_) return findRemembered(this, name, allProperties_, foundProperties);
    for (const ClassInfo* c = this; c; c = c->base_) {
        auto it = c->properties_.find(name);
        if (it != c->properties_.end()) return &it->second;
    }
    return nullptr;
}

// The flattened maps hold pointers into the own maps of this class and its bases, so the bases
// must be bound first. The pointers survive a move of the entry, because moving an unordered_map
// keeps its nodes in place.
void ClassInfo::sealMembers() {
    memberGeneration.fetch_add(1, std::memory_order_relaxed);
    allMethods_.clear();
    allProperties_.clear();
    for (const ClassInfo* c = this; c; c = c->base_) {
        // emplace keeps the entry nearest the class: its own before its bases'.
        for (const auto& [n, b] : c->methods_) allMethods_.emplace(n, &b);
        for (const auto& [n, p] : c->properties_) allProperties_.emplace(n, &p);
    }
    sealed_ = true;
}

std::vector<std::string> ClassInfo::methodNames() const {
    // The set sorts the names and folds an override and its base method into one. Members added to
    // a single instance are not listed.
    std::set<std::string> names;
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (const auto& [n, b] : c->methods_) names.insert(n);
    }
    return {names.begin(), names.end()};
}

void ClassInfo::addMethod(std::string name, MethodBinding binding) {
    sealed_ = false;  // found by the walk again until sealed anew
    memberGeneration.fetch_add(1, std::memory_order_relaxed);
    // A second binding under the same name replaces the first.
    methods_[std::move(name)] = std::move(binding);
}

void ClassInfo::addProperty(std::string name, PropertyBinding binding) {
    sealed_ = false;
    memberGeneration.fetch_add(1, std::memory_order_relaxed);
    properties_[std::move(name)] = std::move(binding);
}

namespace detail {
// Null means that nothing is lent, or that there are no arguments, and the caller then passes the
// original list without a copy.
std::unique_ptr<Args> keepableArgs(const Args& args) {
    if (std::none_of(args.begin(), args.end(), [](const Value& v) { return v.isLent(); }))
        return nullptr;
    auto kept = std::make_unique<Args>();
    kept->reserve(args.size());
    for (const Value& v : args) kept->push_back(v.keepable());
    return kept;
}

void throwArgumentCount(std::string_view name, size_t expected, size_t given) {
    throw Error(1063, "ArgumentError",
                "Argument count mismatch on " + std::string(name) + ". Expected " +
                    std::to_string(expected) + ", got " + std::to_string(given) + ".");
}
}  // namespace detail

Object::~Object() = default;

const ClassInfo& Object::staticClassInfo() {
    // The root entry has no base, which ends each walk up the chain. It is not sealed and binds
    // nothing.
    static const ClassInfo info("Object", nullptr);
    return info;
}

bool Object::hasMethod(std::string_view name) const {
    if (dynamic_ && !dynamic_->methods.empty() && dynamic_->methods.count(name)) return true;
    return classInfo().findMethod(name) != nullptr;
}

const void* Object::callOwner() const {
    // Returning the current owner leaves the scope opened by tryCallMethod unchanged; an override
    // switches it for the length of the call.
    return currentOwner();
}

bool Object::tryCallMethod(std::string_view name, const Args& args, Value* result) {
    OwnerScope scope(callOwner());
    if (!watchesCallsByName()) return invokeByName(name, args, result);
    // The call may release the object itself before it throws.
    const std::weak_ptr<const void> alive = lifetime();
    try {
        return invokeByName(name, args, result);
    } catch (const std::exception& e) {
        // The hook is virtual and runs on this object, so it is skipped once the object is gone.
        // Only errors derived from std::exception reach it; others pass straight through.
        if (!alive.expired()) callByNameThrew(name, e);
        throw;
    }
}

bool Object::invokeByName(std::string_view name, const Args& args, Value* result) {
    // An object with run-time fields but no run-time methods hashes no name here.
    if (dynamic_ && !dynamic_->methods.empty()) {
        // Run-time methods are tried before the class's own, so one can replace a bound method on
        // a single instance. Fields go the other way round.
        auto it = dynamic_->methods.find(name);
        if (it != dynamic_->methods.end()) {
            Callback fn = it->second;  // the member may remove itself while it runs
            // A member that takes its arguments whole may keep them: lent trees go as copies.
            const auto kept = detail::keepableArgs(args);
            // An empty callback still counts as present: the result is null and the call reports
            // true.
            Value r = fn ? fn(kept ? *kept : args) : Value();
            if (result) *result = std::move(r);
            return true;
        }
    }
    const MethodBinding* b = classInfo().findMethod(name);
    if (!b) return false;
    Value r;
    if (b->variadic && b->passesOn) {
        r = b->invoke(*this, args);
    } else if (b->variadic) {
        const auto kept = detail::keepableArgs(args);
        r = b->invoke(*this, kept ? *kept : args);
    } else if (args.size() == b->arity) {
        r = b->invoke(*this, args);
    } else {
        // Clamped to zero because the unsigned subtraction would wrap when too many arguments are
        // given.
        size_t missing = b->arity > args.size() ? b->arity - args.size() : 0;
        if (args.size() > b->arity || missing > b->defaults.size()) {
            detail::throwArgumentCount(std::string(className()) + "/" + std::string(name), b->arity,
                                       args.size());
        }
        // Defaults belong to the last parameters, so only their tail is added. With arity 3 and
        // defaults {a, b}, two arguments gain b and one gains a and b; none at all leaves 3
        // missing against 2 defaults and throws.
        Args full = args;
        full.insert(full.end(), b->defaults.end() - static_cast<std::ptrdiff_t>(missing),
                    b->defaults.end());
        r = b->invoke(*this, full);
    }
    // Written only after the call returns, so a throwing member leaves the caller's result
    // untouched.
    if (result) *result = std::move(r);
    return true;
}

Value Object::callMethod(std::string_view name, const Args& args) {
    Value r;
    if (!tryCallMethod(name, args, &r)) {
        trace("callMethod: " + std::string(className()) + " has no member " + std::string(name));
        return Value();
    }
    return r;
}

bool Object::hasProperty(std::string_view name) const {
    if (dynamic_ && dynamic_->properties.count(name)) return true;
    return classInfo().findProperty(name) != nullptr;
}

Value Object::getProperty(std::string_view name) const {
    // A bound field hides a run-time field of the same name, for reading and writing alike.
    if (const PropertyBinding* p = classInfo().findProperty(name)) return p->get(*this);
    if (dynamic_) {
        auto it = dynamic_->properties.find(name);
        if (it != dynamic_->properties.end()) return it->second;
    }
    return Value();
}

bool Object::setProperty(std::string_view name, const Value& value) {
    if (const PropertyBinding* p = classInfo().findProperty(name)) {
        if (!p->set) {
            trace("setProperty: " + std::string(className()) + "." + std::string(name) +
                  " is read-only");
            return false;
        }
        p->set(*this, value);
        return true;
    }
    if (dynamic_) {
        auto it = dynamic_->properties.find(name);
        // Only an existing run-time field is overwritten. An unknown name gives false;
        // setDynamicProperty is what creates one.
        if (it != dynamic_->properties.end()) {
            it->second = value;
            return true;
        }
    }
    return false;
}

std::weak_ptr<const void> Object::lifetime() const {
    // Made on first request, so objects nobody refers to weakly pay no allocation. The object
    // holds the strong reference and callers get weak ones, which expire with it; the character
    // stored is never read.
    if (!lifetime_) lifetime_ = std::make_shared<const char>('\0');
    return lifetime_;
}

void Object::setDynamicMethod(std::string name, Callback fn) {
    if (!dynamic_) dynamic_ = std::make_unique<Dynamic>();
    dynamic_->methods[std::move(name)] = std::move(fn);
}

void Object::setDynamicProperty(std::string name, Value value) {
    if (!dynamic_) dynamic_ = std::make_unique<Dynamic>();
    dynamic_->properties[std::move(name)] = std::move(value);
}

void Object::removeDynamicMember(std::string_view name) {
    if (!dynamic_) return;
    // Erased through the iterator, since find accepts a string_view without building a string. A
    // name present both as method and as field loses both.
    if (auto it = dynamic_->methods.find(name); it != dynamic_->methods.end()) {
        dynamic_->methods.erase(it);
    }
    if (auto it = dynamic_->properties.find(name); it != dynamic_->properties.end()) {
        dynamic_->properties.erase(it);
    }
}

}  // namespace rt
