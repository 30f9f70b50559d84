// C++ classes by linkage name: a clip class of the system registers itself under the name its
// symbol carries in the packages, so that instancing that symbol (or placing it on a timeline)
// gives an object of the class. The registry only makes objects; ApplicationDomain decides which
// names a loaded package can see.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Object.h"

namespace rt {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    // Registers (or replaces) the factory for a linkage name. `clipClass` says the class is a
    // MovieClip, which takes its symbol's timeline while it is constructed.
    static void add(std::string linkageName, Factory factory, bool clipClass = false);
    static void remove(std::string_view linkageName);
    static bool has(std::string_view linkageName);
    static bool isClipClass(std::string_view linkageName);
    // A new object of the registered class; null when none is registered.
    static std::shared_ptr<Object> create(std::string_view linkageName);
    // What is registered under a name (its factory and clip flag), so that code which replaces a
    // registration for a while can put it back; none when the name is free.
    struct Registration {
        Factory factory;
        bool clipClass = false;
    };
    static std::optional<Registration> find(std::string_view linkageName);
    static std::vector<std::string> names();  // sorted
};

// Registers T under a linkage name when constructed; declare one at namespace scope with
// RT_REGISTER_CLASS. (A registration in a static library needs its object file linked: keep it in
// the class's own .cpp, which the program uses anyway.)
template <class T>
struct ClassRegistration {
    explicit ClassRegistration(std::string linkageName) {
        ClassRegistry::add(
            std::move(linkageName), [] { return std::make_shared<T>(); },
            std::is_base_of_v<MovieClip, T>);
    }
};

}  // namespace rt

#define RT_REGISTER_CLASS_CAT2(a, b) a##b
#define RT_REGISTER_CLASS_CAT(a, b) RT_REGISTER_CLASS_CAT2(a, b)
#define RT_REGISTER_CLASS(LinkageName, Class)                                               \
    static const ::rt::ClassRegistration<Class> RT_REGISTER_CLASS_CAT(rtClassRegistration_, \
                                                                      __COUNTER__)(LinkageName)
