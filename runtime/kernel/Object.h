// Calls by name: the base object of everything that other modules reach by member name at run time.
// Each class binds its callable members and public fields once (a static `bindMembers`), into a
// class database that callers query with hasMethod/callMethod and getProperty/setProperty. Map and
// list fields come out as references to the member itself, so a caller's changes land in the
// object. A `const Json&` parameter reads the caller's JSON in place when the argument holds it as
// data or lends it (JsonLoan), and a `std::string_view` parameter views the caller's text; other
// parameters get their own copy. It does not own other objects and knows nothing of what the
// members do.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/kernel/Error.h"
#include "runtime/kernel/Value.h"

namespace rt {

class Object;

struct MethodBinding {
    size_t arity = 0;
    Args defaults;  // for the trailing parameters
    bool variadic = false;
    // A variadic member that only hands its arguments on within the call (to a member that
    // copies what it keeps): lent trees reach it as they are.
    bool passesOn = false;
    std::function<Value(Object&, const Args&)> invoke;
};

struct PropertyBinding {
    std::function<Value(const Object&)> get;
    std::function<void(Object&, const Value&)> set;  // empty for read-only members
};

namespace detail {
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;
}  // namespace detail

// One class's entry in the class database: its name, its base's entry, and its bound members.
// Once bound, every member the class has, its own and inherited, is found by one look-up.
class ClassInfo {
public:
    ClassInfo(std::string name, const ClassInfo* base) : name_(std::move(name)), base_(base) {}
    // The look-ups point into the entry's own maps: an entry is moved, never copied.
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;
    ClassInfo(ClassInfo&&) = default;

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool isA(const ClassInfo& other) const;

    const MethodBinding* findMethod(std::string_view name) const;
    const PropertyBinding* findProperty(std::string_view name) const;
    std::vector<std::string> methodNames() const;  // own and inherited, sorted

    void addMethod(std::string name, MethodBinding binding);
    void addProperty(std::string name, PropertyBinding binding);
    // Joins the base's members to the class's own for the look-ups; called once the class's
    // members are bound (its own override the base's).
    void sealMembers();

private:
    std::string name_;
    const ClassInfo* base_;
    detail::NameMap<MethodBinding> methods_;
    detail::NameMap<PropertyBinding> properties_;
    bool sealed_ = false;
    detail::NameMap<const MethodBinding*> allMethods_;
    detail::NameMap<const PropertyBinding*> allProperties_;
};

// ---- conversion between Value and typed C++ parameters -------------------------------------

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// Typed lists that travel as JSON arrays.
template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};
template <class E, class A>
struct IsList<std::deque<E, A>> : std::true_type {};

namespace detail {
// A typed list from a JSON array (null is the empty list); another shape or an item of another
// type throws the classic coercion error.
template <class L>
L listFromJson(const Json& j) {
    if (j.is_null()) return L();
    if (j.is_array()) {
        try {
            return j.get<L>();
        } catch (const Json::exception&) {
        }
    }
    throw Error(
        errors::kTypeCoercion, "TypeError",
        "Type Coercion failed: cannot convert " + std::string(j.type_name()) + " to a typed list.");
}
}  // namespace detail

// How a `const Json&` parameter is held while a call is converted: bound to the argument's own
// JSON when it has it in place (data, or a lent tree), to a copy otherwise. Cheap to copy.
class JsonParam {
public:
    explicit JsonParam(const Value& v) : tree_(v.jsonInPlace()) {
        if (!tree_) {
            copy_ = std::make_shared<const Json>(v.toJson());
            tree_ = copy_.get();
        }
    }
    operator const Json&() const { return *tree_; }

private:
    const Json* tree_;
    std::shared_ptr<const Json> copy_;
};

// How a `std::string_view` parameter is held while a call is converted: viewing the argument's
// own text when it holds one, a converted text (null as empty) otherwise. Cheap to copy.
class TextParam {
public:
    explicit TextParam(const Value& v) : text_(v.textInPlace()) {
        if (!text_ && !v.isNull()) own_ = v.toString();
    }
    operator std::string_view() const { return text_ ? std::string_view(*text_) : own_; }

private:
    const std::string* text_;
    std::string own_;
};

template <class T>
Value toValue(T&& v);
template <class F>
Value callWithArgs(const F& f, const Args& args);

template <class T>
T fromValue(const Value& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return v.keepable();  // a callee may keep its argument; a lent tree is not its to keep
    } else if constexpr (std::is_same_v<U, JsonParam>) {
        return JsonParam(v);
    } else if constexpr (std::is_same_v<U, TextParam>) {
        return TextParam(v);
    } else if constexpr (std::is_same_v<U, bool>) {
        return v.toBool();
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<U>(v.toInt());
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<U>(v.toDouble());
    } else if constexpr (std::is_same_v<U, std::string>) {
        return v.isNull() ? std::string() : v.toString();
    } else if constexpr (std::is_same_v<U, Json>) {
        return v.toJson();
    } else if constexpr (std::is_same_v<U, Callback>) {
        return v.toCallback();
    } else if constexpr (IsStdFunction<U>::value) {
        // A typed function parameter wraps the dynamic callback; an absent one stays empty.
        Callback cb = v.toCallback();
        if (!cb) return U();
        return [cb](auto&&... a) {
            using R = typename U::result_type;
            Value r = cb(Args{toValue(std::forward<decltype(a)>(a))...});
            if constexpr (!std::is_void_v<R>) return fromValue<R>(r);
        };
    } else if constexpr (std::is_same_v<U, std::vector<uint8_t>>) {
        // Bytes come as the raw text a loader keeps, or as a list of numbers.
        if (v.isString()) {
            const std::string s = v.toString();
            return U(s.begin(), s.end());
        }
        return detail::listFromJson<U>(v.toJson());
    } else if constexpr (IsList<U>::value) {
        return detail::listFromJson<U>(v.toJson());
    } else if constexpr (IsSharedPtr<U>::value) {
        using E = typename U::element_type;
        static_assert(std::is_base_of_v<Object, E>, "shared_ptr parameters must point to Objects");
        return std::dynamic_pointer_cast<E>(v.toObject());
    } else if constexpr (std::is_pointer_v<U>) {
        using E = std::remove_pointer_t<U>;
        static_assert(std::is_base_of_v<Object, std::remove_cv_t<E>>,
                      "pointer parameters must point to Objects");
        return dynamic_cast<U>(v.objectPtr());
    } else {
        static_assert(sizeof(U) == 0, "no conversion from rt::Value to this type");
    }
}

template <class T>
Value toValue(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return v;
    } else if constexpr (std::is_same_v<U, bool>) {
        return Value(static_cast<bool>(v));
    } else if constexpr (std::is_enum_v<U>) {
        return Value(static_cast<int64_t>(v));
    } else if constexpr (std::is_integral_v<U>) {
        return Value(static_cast<int64_t>(v));
    } else if constexpr (std::is_floating_point_v<U>) {
        return Value(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<U, std::string_view>) {
        return Value(std::string_view(v));
    } else if constexpr (std::is_same_v<U, Json>) {
        return Value(Json(v));
    } else if constexpr (IsList<U>::value) {
        return Value(Json(v));
    } else if constexpr (std::is_same_v<U, Callback>) {
        return Value(Callback(v));
    } else if constexpr (IsStdFunction<U>::value) {
        if (!v) return Value();
        U f = v;
        return Value(Callback([f](const Args& a) -> Value { return callWithArgs(f, a); }));
    } else if constexpr (IsSharedPtr<U>::value) {
        return Value(std::static_pointer_cast<Object>(v));
    } else if constexpr (std::is_pointer_v<U>) {
        return Value::ref(const_cast<Object*>(static_cast<const Object*>(v)));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return Value();
    } else {
        static_assert(sizeof(U) == 0, "no conversion from this type to rt::Value");
    }
}

// How a parameter is held while a call is converted: a viewed text and a `const Json&` read the
// argument's own text or JSON in place where they can.
template <class A>
using ArgStorage = std::conditional_t<
    std::is_same_v<std::remove_cvref_t<A>, std::string_view>, TextParam,
    std::conditional_t<std::is_same_v<A, const Json&>, JsonParam, std::remove_cvref_t<A>>>;

namespace detail {

[[noreturn]] void throwArgumentCount(std::string_view name, size_t expected, size_t given);

template <class... A, size_t... I>
std::tuple<ArgStorage<A>...> convertArgs(const Args& args, std::index_sequence<I...>) {
    return std::tuple<ArgStorage<A>...>(fromValue<ArgStorage<A>>(args[I])...);
}

template <class F, class R, class... A>
Value callFunction(F& f, const Args& args) {
    auto converted = convertArgs<A...>(args, std::index_sequence_for<A...>{});
    if constexpr (std::is_void_v<R>) {
        std::apply(f, converted);
        return Value();
    } else {
        return toValue(std::apply(f, converted));
    }
}

template <class F, class R, class... A>
Value callStdFunction(const F& f, const Args& args, std::function<R(A...)>*) {
    auto fn = [&f](ArgStorage<A>... a) -> R { return f(std::move(a)...); };
    if (args.size() == sizeof...(A))
        return callFunction<decltype(fn), R, ArgStorage<A>...>(fn, args);
    Args padded = args;
    padded.resize(sizeof...(A));
    return callFunction<decltype(fn), R, ArgStorage<A>...>(fn, padded);
}

// The arguments as a member that takes them whole may keep them (lent trees copied); null when
// they can go as they are.
std::unique_ptr<Args> keepableArgs(const Args& args);

}  // namespace detail

// Calls a typed std::function with dynamic arguments (missing ones are null).
template <class F>
Value callWithArgs(const F& f, const Args& args) {
    return detail::callStdFunction(f, args, static_cast<F*>(nullptr));
}

// ---- the base object --------------------------------------------------------------------------

class Object {
public:
    virtual ~Object();

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
    std::string_view className() const { return classInfo().name(); }

    // calls by name
    bool hasMethod(std::string_view name) const;
    // An absent member gives null and a console line; a member that throws passes the error on.
    Value callMethod(std::string_view name, const Args& args = {});
    // Calls when present; false when the member is absent (nothing is written).
    bool tryCallMethod(std::string_view name, const Args& args = {}, Value* result = nullptr);
    // Whose code a call by name into this object runs as (see OwnerScope): the caller's, unless
    // the object's code belongs to an owner of its own (a module's, or nobody's for the shell).
    virtual const void* callOwner() const;

    // fields by name
    bool hasProperty(std::string_view name) const;
    Value getProperty(std::string_view name) const;  // absent: null
    // Absent or read-only: false (a read-only member also writes a console line).
    bool setProperty(std::string_view name, const Value& value);

    // Members added to one instance at run time (test doubles, objects built from data).
    void setDynamicMethod(std::string name, Callback fn);
    void setDynamicProperty(std::string name, Value value);
    void removeDynamicMember(std::string_view name);

    // Held weakly by references to this object's members: they fail once the object is gone.
    std::weak_ptr<const void> lifetime() const;

protected:
    // A call by name that throws out of the object: asked before each call whether the object
    // wants to hear of such a throw, and then told of it before the error goes on to the caller,
    // so it can take back what the call left half done. The error always goes on.
    virtual bool watchesCallsByName() const { return false; }
    virtual void callByNameThrew(std::string_view /*name*/, const std::exception& /*error*/) {}

private:
    bool invokeByName(std::string_view name, const Args& args, Value* result);

    mutable std::shared_ptr<const void> lifetime_;
    struct Dynamic {
        detail::NameMap<Callback> methods;
        detail::NameMap<Value> properties;
    };
    std::unique_ptr<Dynamic> dynamic_;
};

namespace detail {

// A map or list member of a live object, reached by a JSON reference. A typed list is read as a
// JSON array and written back whole; an item of another type throws and leaves the list as it was.
template <class C, class T>
class FieldLink final : public JsonLink {
public:
    FieldLink(std::weak_ptr<const void> alive, C* owner, T C::*field)
        : alive_(std::move(alive)), owner_(owner), field_(field) {}

    bool read(const std::function<void(const Json&)>& fn) const override {
        if (alive_.expired()) return false;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Json>) {
            fn(owner_->*field_);
        } else {
            fn(Json(owner_->*field_));
        }
        return true;
    }
    bool write(const std::function<void(Json&)>& fn) const override {
        if constexpr (std::is_const_v<T>) {
            return false;
        } else {
            if (alive_.expired()) return false;
            if constexpr (std::is_same_v<T, Json>) {
                fn(owner_->*field_);
            } else {
                Json j(owner_->*field_);
                fn(j);
                owner_->*field_ = listFromJson<T>(j);
            }
            return true;
        }
    }

private:
    std::weak_ptr<const void> alive_;
    C* owner_;
    T C::*field_;
};

}  // namespace detail

// Binds the members of class C into its class database entry.
template <class C>
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    template <class R, class... A>
    ClassBinder& method(std::string name, R (C::*m)(A...), Args defaults = {}) {
        return bindMethod<R, A...>(
            std::move(name), std::move(defaults),
            [m](C& self, ArgStorage<A>... a) -> R { return (self.*m)(std::move(a)...); });
    }
    template <class R, class... A>
    ClassBinder& method(std::string name, R (C::*m)(A...) const, Args defaults = {}) {
        return bindMethod<R, A...>(
            std::move(name), std::move(defaults),
            [m](C& self, ArgStorage<A>... a) -> R { return (self.*m)(std::move(a)...); });
    }
    // A member taking the dynamic arguments as they come (any count).
    ClassBinder& variadic(std::string name, std::function<Value(C&, const Args&)> fn) {
        MethodBinding b;
        b.variadic = true;
        b.invoke = [fn = std::move(fn)](Object& self, const Args& args) {
            return fn(static_cast<C&>(self), args);
        };
        info_.addMethod(std::move(name), std::move(b));
        return *this;
    }
    // As variadic, for a member that keeps none of its arguments past the call and hands them
    // only to calls that take their own copies: a lent tree is passed on as it is, not copied.
    ClassBinder& passOn(std::string name, std::function<Value(C&, const Args&)> fn) {
        MethodBinding b;
        b.variadic = true;
        b.passesOn = true;
        b.invoke = [fn = std::move(fn)](Object& self, const Args& args) {
            return fn(static_cast<C&>(self), args);
        };
        info_.addMethod(std::move(name), std::move(b));
        return *this;
    }

    // Maps and lists (JSON members, typed lists) come out as references to the member itself,
    // so every reader shares the object's own data; other fields come out as values.
    template <class T>
    ClassBinder& field(std::string name, T C::*f) {
        PropertyBinding p;
        using U = std::remove_const_t<T>;
        if constexpr (std::is_same_v<U, Json> || IsList<U>::value) {
            p.get = [f](const Object& self) {
                // A by-name read of a const object may still write: calls by name are dynamic.
                auto* owner = const_cast<C*>(&static_cast<const C&>(self));
                return Value::reference(
                    std::make_shared<const detail::FieldLink<C, T>>(self.lifetime(), owner, f));
            };
        } else {
            p.get = [f](const Object& self) { return toValue(static_cast<const C&>(self).*f); };
        }
        if constexpr (!std::is_const_v<T>) {
            p.set = [f](Object& self, const Value& v) {
                static_cast<C&>(self).*f = fromValue<T>(v);
            };
        }
        info_.addProperty(std::move(name), std::move(p));
        return *this;
    }
    template <class G, class S>
    ClassBinder& property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        PropertyBinding p;
        p.get = [getter](const Object& self) {
            return toValue((static_cast<const C&>(self).*getter)());
        };
        p.set = [setter](Object& self, const Value& v) {
            (static_cast<C&>(self).*setter)(fromValue<ArgStorage<S>>(v));
        };
        info_.addProperty(std::move(name), std::move(p));
        return *this;
    }
    template <class G>
    ClassBinder& property(std::string name, G (C::*getter)() const) {
        PropertyBinding p;
        p.get = [getter](const Object& self) {
            return toValue((static_cast<const C&>(self).*getter)());
        };
        info_.addProperty(std::move(name), std::move(p));
        return *this;
    }

    // A member read (and written, when `set` is given) through a conversion, such as a unit.
    ClassBinder& computed(std::string name, std::function<Value(const C&)> get,
                          std::function<void(C&, const Value&)> set = {}) {
        PropertyBinding p;
        p.get = [get = std::move(get)](const Object& self) {
            return get(static_cast<const C&>(self));
        };
        if (set) {
            p.set = [set = std::move(set)](Object& self, const Value& v) {
                set(static_cast<C&>(self), v);
            };
        }
        info_.addProperty(std::move(name), std::move(p));
        return *this;
    }
    // A read-only member of the class; maps and lists come as read-only references.
    ClassBinder& constant(std::string name, Json value) {
        PropertyBinding p;
        p.get = [v = Value::constant(std::move(value))](const Object&) { return v; };
        info_.addProperty(std::move(name), std::move(p));
        return *this;
    }

private:
    template <class R, class... A, class F>
    ClassBinder& bindMethod(std::string name, Args defaults, F fn) {
        MethodBinding b;
        b.arity = sizeof...(A);
        b.defaults = std::move(defaults);
        b.invoke = [fn = std::move(fn)](Object& self, const Args& args) -> Value {
            C& c = static_cast<C&>(self);
            auto bound = [&c, &fn](ArgStorage<A>... a) -> R { return fn(c, std::move(a)...); };
            return detail::callFunction<decltype(bound), R, ArgStorage<A>...>(bound, args);
        };
        info_.addMethod(std::move(name), std::move(b));
        return *this;
    }

    ClassInfo& info_;
};

template <class C>
ClassInfo makeClassInfo(std::string name, const ClassInfo* base) {
    ClassInfo info(std::move(name), base);
    if constexpr (requires(ClassBinder<C> & b) { C::bindMembers(b); }) {
        ClassBinder<C> binder(info);
        C::bindMembers(binder);
    }
    info.sealMembers();
    return info;
}

}  // namespace rt

// Declares a class's entry in the class database. A class that binds members declares
// `static void bindMembers(rt::ClassBinder<Class>& b)`.
#define RT_OBJECT(Class, Base)                                            \
public:                                                                   \
    using BaseClass = Base;                                               \
    static const ::rt::ClassInfo& staticClassInfo() {                     \
        static const ::rt::ClassInfo info =                               \
            ::rt::makeClassInfo<Class>(#Class, &Base::staticClassInfo()); \
        return info;                                                      \
    }                                                                     \
    const ::rt::ClassInfo& classInfo() const override {                   \
        return staticClassInfo();                                         \
    }                                                                     \
                                                                          \
private:
